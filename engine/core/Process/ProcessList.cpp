/*
 * Keeps owned processes in a linked list, with two hash indexes of iterators into it: one by
 * address, one by the name read at append. Append and Remove change all three together, and the
 * lookups rely on that agreement. List iterators stay valid while other items come and go, so the
 * indexes need no repair.
 */
#include "engine/core/Process/ProcessList.h"

#include <utility>

namespace Tamber {

tbProcessList::~tbProcessList() {
    Clear();
}

tbIProcess* tbProcessList::Find(std::wstring_view name) const {
    const auto [first, last] = m_ByName.equal_range(name);
    const Item* found = nullptr;
    // Equal names have no promised order in the multimap, so the smallest order wins: of 7 and 3,
    // the item with 3 is returned.
    for (auto it = first; it != last; ++it) {
        if (found == nullptr || it->second->order < found->order) {
            found = &*it->second;
        }
    }
    return found != nullptr ? found->process.get() : nullptr;
}

bool tbProcessList::Contains(const tbIProcess* process) const {
    return m_ByIdentity.contains(process);
}

void tbProcessList::Append(std::unique_ptr<tbIProcess> process) {
    if (process == nullptr || Contains(process.get())) {
        return;
    }
    // Name and address are read before the move below empties `process`.
    std::wstring name = process->GetName();
    const tbIProcess* raw = process.get();
    m_Items.push_back(Item{std::move(process), name, m_NextOrder++});
    const auto it = std::prev(m_Items.end());
    m_ByIdentity.emplace(raw, it);
    m_ByName.emplace(std::move(name), it);
}

std::unique_ptr<tbIProcess> tbProcessList::Remove(const tbIProcess* process) {
    const auto found = m_ByIdentity.find(process);
    if (found == m_ByIdentity.end()) {
        return nullptr;
    }
    const Items::iterator item = found->second;
    m_ByIdentity.erase(found);
    // The name stored at append is the key, whatever GetName returns now; several items may share
    // it, so only this item's entry goes.
    const auto [first, last] = m_ByName.equal_range(item->name);
    for (auto it = first; it != last; ++it) {
        if (it->second == item) {
            m_ByName.erase(it);
            break;
        }
    }
    std::unique_ptr<tbIProcess> taken = std::move(item->process);
    m_Items.erase(item);
    return taken;
}

std::vector<tbIProcess*> tbProcessList::Snapshot() const {
    std::vector<tbIProcess*> processes;
    processes.reserve(m_Items.size());
    for (const Item& item : m_Items) {
        processes.push_back(item.process.get());
    }
    return processes;
}

tbIProcess* tbProcessList::At(std::size_t index) const {
    if (index >= m_Items.size()) {
        return nullptr;
    }
    auto it = m_Items.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it->process.get();
}

void tbProcessList::Clear() {
    // A destructor may delete other processes of this list through the root,
    // so each process leaves the list before it is deleted.
    while (!m_Items.empty()) {
        // The back is read afresh each round, as the previous destructor may have removed items.
        std::unique_ptr<tbIProcess> last = Remove(m_Items.back().process.get());
        last.reset();
    }
}

}  // namespace Tamber
