#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Process/IProcess.h"

namespace Tamber {

// A list of processes, owning, in the order they were added. The root's four
// lists and every manager's own lists are of this kind; the root's
// CreateProcess appends to one and DeleteProcess removes from it. A process's
// name is read once, when it is appended: lookups by name find the first
// process, in list order, whose name was that.
class tbProcessList {
public:
    tbProcessList() = default;
    ~tbProcessList();
    tbProcessList(const tbProcessList&) = delete;
    tbProcessList& operator=(const tbProcessList&) = delete;

    // The first process of that name (exact, case-sensitive), or null.
    tbIProcess* Find(std::wstring_view name) const;
    bool Contains(const tbIProcess* process) const;
    void Append(std::unique_ptr<tbIProcess> process);
    // Takes the process out of the list and hands it back; null when it is
    // not in the list.
    std::unique_ptr<tbIProcess> Remove(const tbIProcess* process);
    // The processes in list order (a copy, so the list may change while the
    // caller walks it).
    std::vector<tbIProcess*> Snapshot() const;
    // The process at `index` in list order; null past the end.
    tbIProcess* At(std::size_t index) const;
    std::size_t Size() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    // Deletes every process, last first.
    void Clear();

private:
    struct Item {
        std::unique_ptr<tbIProcess> process;
        std::wstring name;
        std::uint64_t order;
    };
    using Items = std::list<Item>;

    Items m_Items;
    std::unordered_map<const tbIProcess*, Items::iterator> m_ByIdentity;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>{}(name); }
    };

    std::unordered_multimap<std::wstring, Items::iterator, NameHash, std::equal_to<>> m_ByName;
    std::uint64_t m_NextOrder = 0;
};

}  // namespace Tamber
