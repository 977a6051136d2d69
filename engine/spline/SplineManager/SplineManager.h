#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/spline/SplineManager/ISplineManager.h"

namespace Tamber {

// The spline manager singleton, "SplineManager". It joins the application's
// initialisation, reset and shutdown lists and subscribes to no event.
class tbSplineManager : public tbISplineManager,
                        public tbProcess,
                        public tbEventManager,
                        public tbSingleton<tbSplineManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbSplineManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbSplineManager>::GetInstance;
    tbSplineManager();
    // The manager's page: the heading only.
    class tbSplineStatistics : public tbHeadingStatistics {
    public:
        tbSplineStatistics();
    };

    // Frees the three lists (the root has already been asked to delete what
    // they held where the lifecycle said so).
    ~tbSplineManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update() override;
    int Render() override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;

    int GetSplineCount() const override { return static_cast<int>(m_Splines.Size()); }
    tbISpline* FindSpline(std::wstring_view name) const override;
    tbISpline* CreateSpline(std::wstring name, const platform::math::Vec3& position,
                            const platform::math::Vec3& rotation, int deferred,
                            tbIEventManager* eventManager) override;
    int DeleteSpline(tbISpline* spline, int deferred) override;
    int LoadSplineFile(std::wstring_view prefix, std::wstring_view path) override;

    int GetSplineSetCount() const override { return static_cast<int>(m_SplineSets.Size()); }
    tbISplineSet* FindSplineSet(std::wstring_view name) const override;
    tbISplineSet* GetSplineSet(int index) const override;
    tbISplineSet* CreateSplineSet(std::wstring name, int deferred, tbIEventManager* eventManager) override;
    int DeleteSplineSet(tbISplineSet* set, int deferred) override;

    tbIFollowSpline* FindFollowSpline(std::wstring_view name) const override;
    tbIFollowSpline* CreateFollowSpline(std::wstring name, const std::vector<tbISpline*>& splines,
                                        const std::vector<tbFollowSplineInstance*>& followers,
                                        int startSplineIndex, float startDistance, float speed, int deferred,
                                        tbIEventManager* eventManager) override;
    int DeleteFollowSpline(tbIFollowSpline* followSpline, int deferred) override;

    // The cubic Bezier basis every Bezier segment uses.
    const platform::math::Matrix& GetBezierBasis() const { return m_BezierBasis; }
    // Why the latest LoadSplineFile refused its file; empty after a success.
    const std::string& GetLastLoadError() const { return m_LastLoadError; }

private:
    // Deletes (or, `deferred`, queues the deletion of) every spline, set and
    // follow spline stamped with `context`; an empty context matches all.
    void ClearProcesses(std::wstring_view context, int deferred);
    // Reads the whole file into `bytes`; false with m_LastLoadError set when
    // it cannot be opened or read.
    bool ReadFileBytes(std::wstring_view path, const std::string& fileName, std::vector<std::uint8_t>& bytes);

    std::wstring m_Name = L"SplineManager";
    tbProcessList m_Splines;
    tbProcessList m_SplineSets;
    platform::math::Matrix m_BezierBasis;
    tbProcessList m_FollowSplines;
    std::string m_LastLoadError;
};

}  // namespace Tamber
