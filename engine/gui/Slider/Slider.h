#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/Control/ControlState.h"
#include "engine/gui/Slider/ISlider.h"

namespace Tamber {
class tbIParameters;
class tbInstance;
}  // namespace Tamber

namespace Tamber::GUI {

struct tbDescSlider;

// A slider, "tbSlider": default entities on its own event manager, the
// highlighted ones (shown while highlighted or selected) on its highlighted
// events; its selected events are never run.
class tbSlider : public tbISlider, public tbProcess, public tbEventManager {
public:
    // Half the range per second while right or left is held.
    static constexpr float kSpeed = 0.5f;
    // The longest frame step the slider moves by.
    static constexpr float kMaxFrameStep = 1.0f / 30.0f;
    // The depth of every dial.
    static constexpr float kDialDepth = -51.0f;

    // A missing Desc is the fatal "Slider constructor error".
    explicit tbSlider(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbSlider() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetState() const override { return m_State.current; }
    int GetPreviousState() const override { return m_State.previous; }
    int SetState(int state) override;
    float GetValue() const override { return m_Value; }
    int SetValue(float value) override;
    tbEventManager* GetHighlightedEvents() { return &m_HighlightedEvents; }
    tbEventManager* GetSelectedEvents() { return &m_SelectedEvents; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }

    // A dial on `instance`, resting where the instance stands now.
    int AddDial(tbInstance* instance);
    // Moves the value by the held right and left inputs, clamps it and
    // places the dials.
    int UpdateDials();

    int RegisterEvents(tbIEventManager* eventManager) override;
    int OnUpdate(std::uintptr_t argument);
    int OnRender(std::uintptr_t argument);

private:
    struct tbDial {
        tbInstance* instance;
        float x;
        float y;
    };

    explicit tbSlider(const tbDescSlider& desc);
    tbEventManager* CurrentEvents();

    float m_Width;
    float m_Height;
    tbEventManager m_HighlightedEvents;
    tbEventManager m_SelectedEvents;
    tbControlState m_State;
    std::vector<tbDial> m_Dials;
    float m_Value = 0.5f;
};

}  // namespace Tamber::GUI
