/*
 * Passes requests on rather than doing the work itself. Creation, lookup and deletion go to the
 * root with m_QuadTrees as the list to work on, while Update and Render fire events on the
 * manager, which is itself the event manager holding the trees' entries. Initialize registers the
 * creator that CreateQuadTree asks for by name, so it comes before the first tree. The counters
 * are shared with the statistics page, which reads them when it prints.
 */
#include "engine/spt/SPTManager/SPTManager.h"

#include <memory>
#include <utility>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/spt/QuadTree/QuadTree.h"
#include "engine/spt/QuadTree/QuadTreeDesc.h"

namespace Tamber::SPT {

tbSPTManager::tbSPTManager() = default;

tbSPTManager::~tbSPTManager() = default;

int tbSPTManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(
        std::make_unique<tbSPTStatistics>(m_Counters));
    ::Tamber::Tamber::GetInstance()->RegisterCreator(L"tbQuadTree",
                                                     std::make_unique<tbProcessCreator<tbQuadTree>>());
    return 1;
}

int tbSPTManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbSPTManager::Render(std::uintptr_t) {
    // Runs just the entries an earlier Update made active; a render armed after that Update waits
    // for the next one.
    Fire(Events::kRender);
    return 1;
}

int tbSPTManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    DeleteQuadTrees(::Tamber::Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

int tbSPTManager::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    // The trees go first: each withdraws its entries from this event manager.
    DeleteQuadTrees({}, 0);
    tbEventManager::Clear();
    ReleaseEvents();
    return 1;
}

int tbSPTManager::Shutdown() {
    Fire(Events::kShutdown);
    DeleteQuadTrees({}, 0);
    return 1;
}

void tbSPTManager::DeleteQuadTrees(std::wstring_view context, int deferred) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // An immediate deletion takes the tree out of m_QuadTrees, so the loop walks a snapshot
    // instead of the list being changed.
    for (tbIProcess* tree : m_QuadTrees.Snapshot()) {
        if (context.empty() || context == tree->GetContext()) {
            root->DeleteProcess(tree, deferred, &m_QuadTrees);
        }
    }
}

tbIQuadTree* tbSPTManager::FindQuadTree(std::wstring_view name) const {
    // Casting null yields null, so an unknown name needs no check of its own.
    return dynamic_cast<tbIQuadTree*>(::Tamber::Tamber::GetInstance()->FindProcess(name, &m_QuadTrees));
}

tbIQuadTree* tbSPTManager::CreateQuadTree(std::wstring name, int levels, int width, int depth,
                                          const float* origin, int deferred, tbIEventManager* eventManager) {
    tbDescQuadTree desc(std::move(name));
    desc.levels = levels;
    desc.width = width;
    desc.depth = depth;
    if (origin != nullptr) {
        desc.origin = {origin[0], origin[1]};
    }
    return dynamic_cast<tbIQuadTree*>(::Tamber::Tamber::GetInstance()->CreateProcess(
        L"tbQuadTree", desc, deferred, eventManager, &m_QuadTrees));
}

int tbSPTManager::DeleteQuadTree(tbIQuadTree* tree, int deferred) {
    // Casts across from one interface to the other through the object's dynamic type; null stays
    // null.
    return ::Tamber::Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(tree), deferred,
                                                          &m_QuadTrees);
}

}  // namespace Tamber::SPT

namespace Tamber {

tbISPTManager* tbISPTManager::GetInstance() {
    return SPT::tbSPTManager::GetInstance();
}

}  // namespace Tamber
