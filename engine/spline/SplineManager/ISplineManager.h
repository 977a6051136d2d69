#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

class tbIEventManager;
class tbIFollowSpline;
class tbISpline;
class tbISplineSet;
struct tbFollowSplineInstance;

// The manager of splines, spline sets and follow splines: it creates them
// through the root's factory into lists of its own, deletes them by context,
// and reads spline files. "deferred" 1 queues a creation or deletion for the
// root's next update (a deferred creation returns null); a name already in
// its list gives the existing object. Main thread only.
class tbISplineManager {
public:
    virtual ~tbISplineManager() = default;

    // The registered spline manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbISplineManager* GetInstance();
    // "SplineManager".
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page and registers the creators of "tbSplineNode",
    // "tbSpline", "tbSplineSet" and "tbFollowSpline"; returns 1.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager;
    // returns 1.
    virtual int Update() = 0;
    // Fires Events::kRender on the manager's own event manager; returns 1.
    virtual int Render() = 0;
    // Fires Events::kUnloadContext on its own event manager, then queues the
    // deletion of everything it made in the root's current context; returns 1.
    virtual int UnloadContext() = 0;
    // Fires Events::kReset on its own event manager, deletes everything it
    // made, clears its event manager and releases its own handlers; returns 1.
    virtual int Reset() = 0;
    // Fires Events::kShutdown on its own event manager and deletes everything
    // it made; returns 1. The owner destroys the manager.
    virtual int Shutdown() = 0;

    virtual int GetSplineCount() const = 0;
    // The spline of that name, or null.
    virtual tbISpline* FindSpline(std::wstring_view name) const = 0;
    virtual tbISpline* CreateSpline(std::wstring name, const platform::math::Vec3& position,
                                    const platform::math::Vec3& rotation, int deferred,
                                    tbIEventManager* eventManager) = 0;
    virtual int DeleteSpline(tbISpline* spline, int deferred) = 0;
    // Reads a spline file (a data name or an absolute path) and makes, for
    // set s and its spline m (both counted from 1), the set
    // "<prefix> Spline Set <s>" and the spline "<prefix> Spline <s> <m>" with
    // one node per knot ("0", "1", ...; 10 steps each) and its Bezier steps.
    // Returns 1; a file that cannot be read or is malformed creates nothing,
    // is reported with its name, and returns 0.
    virtual int LoadSplineFile(std::wstring_view prefix, std::wstring_view path) = 0;

    virtual int GetSplineSetCount() const = 0;
    virtual tbISplineSet* FindSplineSet(std::wstring_view name) const = 0;
    // Set `index` in creation order; null past the end.
    virtual tbISplineSet* GetSplineSet(int index) const = 0;
    virtual tbISplineSet* CreateSplineSet(std::wstring name, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteSplineSet(tbISplineSet* set, int deferred) = 0;

    virtual tbIFollowSpline* FindFollowSpline(std::wstring_view name) const = 0;
    // Both lists are copied; their members are not owned and must outlive
    // the follow spline.
    virtual tbIFollowSpline* CreateFollowSpline(std::wstring name, const std::vector<tbISpline*>& splines,
                                                const std::vector<tbFollowSplineInstance*>& followers,
                                                int startSplineIndex, float startDistance, float speed,
                                                int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteFollowSpline(tbIFollowSpline* followSpline, int deferred) = 0;
};

}  // namespace Tamber
