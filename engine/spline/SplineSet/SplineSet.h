#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/spline/SplineSet/ISplineSet.h"

namespace Tamber {

// Asks for a "tbSplineSet": the name only.
struct tbDescSplineSet : tbDesc<tbDescSplineSet> {
    using tbDesc::tbDesc;
};

// The spline-set process, made by the "tbSplineSet" creator. Not a scene node.
class tbSplineSet : public tbISplineSet, public tbProcess, public tbEventManager {
public:
    class tbSplineGroup : public tbISplineGroup {
    public:
        tbSplineGroup(tbISpline* spline, float value) : m_Spline(spline), m_Value(value) {}
        tbISpline* GetSpline() const override { return m_Spline; }
        float GetValue() const override { return m_Value; }

    private:
        tbISpline* m_Spline;
        float m_Value;
    };

    // A null Desc, or one of another kind, is fatal: "SplineSet constructor error".
    explicit tbSplineSet(const tbIParameters* desc);
    // Fires Events::kShutdown on the set's own event manager and deletes the
    // entries (not their splines).
    ~tbSplineSet() override;

    int GetSplineCount() const override { return static_cast<int>(m_Groups.size()); }
    int AddSpline(tbISpline* spline, float value) override;
    tbISplineGroup* GetSplineGroup(int index) const override;
    tbIEventManager* GetEventManager() { return this; }

private:
    std::vector<std::unique_ptr<tbSplineGroup>> m_Groups;
};

}  // namespace Tamber
