/*
 * Registers the creators of the spline classes with the root and keeps one list for each kind of
 * object the manager makes: splines, spline sets and follow splines. Creating, finding by name and
 * deleting go through the root, which is handed the list concerned. Initialize has to run before
 * anything is created, because the root picks the creator by its registered name. Unloading, reset
 * and shutdown first fire their event and then clear the lists through ClearProcesses.
 */
#include "engine/spline/SplineManager/SplineManager.h"

#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/spline/FollowSpline/FollowSpline.h"
#include "engine/spline/Spline/Spline.h"
#include "engine/spline/SplineNode/SplineNode.h"
#include "engine/spline/SplineSet/SplineSet.h"
#include "engine/spline/SplineStep/SegmentBuilders.h"

namespace Tamber {

tbSplineManager::tbSplineStatistics::tbSplineStatistics()
    : tbHeadingStatistics(L"******************** Spline Statistics ********************") {}

tbSplineManager::tbSplineManager() : m_BezierBasis(kBezierBasis) {}

tbSplineManager::~tbSplineManager() = default;

int tbSplineManager::Initialize() {
    // The statistics manager takes ownership of the page, as the root does of the creators below.
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbSplineStatistics>());
    Tamber* root = Tamber::GetInstance();
    // These names must match the ones passed to CreateProcess. This one is used by
    // tbSpline::AddNode, which keeps its nodes in the spline's own list and not in the manager.
    root->RegisterCreator(L"tbSplineNode", std::make_unique<tbProcessCreator<tbSplineNode>>());
    root->RegisterCreator(L"tbSpline", std::make_unique<tbProcessCreator<tbSpline>>());
    root->RegisterCreator(L"tbSplineSet", std::make_unique<tbProcessCreator<tbSplineSet>>());
    root->RegisterCreator(L"tbFollowSpline", std::make_unique<tbProcessCreator<tbFollowSpline>>());
    return 1;
}

int tbSplineManager::Update() {
    // The manager does not walk its lists here: the work is done by whatever handles the event.
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbSplineManager::Render() {
    Fire(Events::kRender);
    return 1;
}

int tbSplineManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    // Only queued, so the objects stay in the lists until the root carries out the deletion.
    ClearProcesses(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

int tbSplineManager::Reset() {
    // The order matters: the event needs its handlers, so it must go out before the event manager
    // is cleared, and the objects are deleted at once in between, while that event manager is
    // still intact.
    Fire(Events::kReset);
    ClearProcesses({}, 0);
    tbEventManager::Clear();
    ReleaseEvents();
    return 1;
}

int tbSplineManager::Shutdown() {
    // Handlers run while the objects still exist. Unlike Reset, this leaves the event manager's
    // subscriptions alone.
    Fire(Events::kShutdown);
    ClearProcesses({}, 0);
    return 1;
}

void tbSplineManager::ClearProcesses(std::wstring_view context, int deferred) {
    Tamber* root = Tamber::GetInstance();
    for (tbProcessList* list : {&m_Splines, &m_SplineSets, &m_FollowSplines}) {
        // Walks a snapshot because DeleteProcess is given the same list and may remove entries
        // from it during the loop.
        for (tbIProcess* process : list->Snapshot()) {
            if (!context.empty() && context != process->GetContext()) {
                continue;
            }
            root->DeleteProcess(process, deferred, list);
        }
    }
}

tbISpline* tbSplineManager::FindSpline(std::wstring_view name) const {
    // The root returns a general process, so it is cast to the spline interface; a null result
    // stays null through the cast. The other lookups work the same way.
    return dynamic_cast<tbISpline*>(Tamber::GetInstance()->FindProcess(name, &m_Splines));
}

tbISpline* tbSplineManager::CreateSpline(std::wstring name, const platform::math::Vec3& position,
                                         const platform::math::Vec3& rotation, int deferred,
                                         tbIEventManager* eventManager) {
    tbDescSpline desc(std::move(name));
    desc.position = position;
    desc.rotation = rotation;
    // A deferred creation yields null here, so the caller has to look the spline up by name after
    // the root's next update.
    return dynamic_cast<tbISpline*>(
        Tamber::GetInstance()->CreateProcess(L"tbSpline", desc, deferred, eventManager, &m_Splines));
}

int tbSplineManager::DeleteSpline(tbISpline* spline, int deferred) {
    // The list must be the one the object was created into, which is why each kind has its own
    // delete method.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(spline), deferred, &m_Splines);
}

tbISplineSet* tbSplineManager::FindSplineSet(std::wstring_view name) const {
    return dynamic_cast<tbISplineSet*>(Tamber::GetInstance()->FindProcess(name, &m_SplineSets));
}

tbISplineSet* tbSplineManager::GetSplineSet(int index) const {
    // Negative indices are turned away before the cast, which would make -1 the largest unsigned
    // value.
    return index < 0 ? nullptr
                     : dynamic_cast<tbISplineSet*>(m_SplineSets.At(static_cast<std::size_t>(index)));
}

tbISplineSet* tbSplineManager::CreateSplineSet(std::wstring name, int deferred,
                                               tbIEventManager* eventManager) {
    const tbDescSplineSet desc(std::move(name));
    return dynamic_cast<tbISplineSet*>(
        Tamber::GetInstance()->CreateProcess(L"tbSplineSet", desc, deferred, eventManager, &m_SplineSets));
}

int tbSplineManager::DeleteSplineSet(tbISplineSet* set, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(set), deferred, &m_SplineSets);
}

tbIFollowSpline* tbSplineManager::FindFollowSpline(std::wstring_view name) const {
    return dynamic_cast<tbIFollowSpline*>(Tamber::GetInstance()->FindProcess(name, &m_FollowSplines));
}

tbIFollowSpline* tbSplineManager::CreateFollowSpline(std::wstring name,
                                                     const std::vector<tbISpline*>& splines,
                                                     const std::vector<tbFollowSplineInstance*>& followers,
                                                     int startSplineIndex, float startDistance, float speed,
                                                     int deferred, tbIEventManager* eventManager) {
    tbDescFollowSpline desc(std::move(name));
    // Copies the pointers, not the splines, so the caller may change its own vector afterwards but
    // must keep the splines alive.
    desc.splines = splines;
    desc.followers = followers;
    desc.startSplineIndex = startSplineIndex;
    desc.startDistance = startDistance;
    desc.speed = speed;
    return dynamic_cast<tbIFollowSpline*>(Tamber::GetInstance()->CreateProcess(
        L"tbFollowSpline", desc, deferred, eventManager, &m_FollowSplines));
}

int tbSplineManager::DeleteFollowSpline(tbIFollowSpline* followSpline, int deferred) {
    // Removes the follow spline alone; the splines and followers it was given are not touched.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(followSpline), deferred,
                                                &m_FollowSplines);
}

}  // namespace Tamber

namespace Tamber {

tbISplineManager* tbISplineManager::GetInstance() {
    // Lets other modules reach the manager through the interface header alone. The call has to
    // name the derived class, whose using declaration selects the singleton's function; an
    // unqualified call would come back here without end.
    return tbSplineManager::GetInstance();
}

}  // namespace Tamber
