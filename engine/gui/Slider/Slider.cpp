/*
 * Turns held menu inputs into a value from 0 to 1 and moves the dials along a line to show it.
 * OnUpdate calls UpdateDials only while the slider is highlighted, then runs the events of the
 * current state. SetValue also ends in UpdateDials, which is where the range is enforced.
 */
#include "engine/gui/Slider/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Control/ControlDesc.h"
#include "engine/gui/MenuProcess/MenuInput.h"

namespace Tamber::GUI {

tbSlider::tbSlider(const tbIParameters* desc)
    : tbSlider(RequireDesc<tbDescSlider>(desc, L"Slider constructor error")) {}

tbSlider::tbSlider(const tbDescSlider& desc) : tbProcess(&desc), m_Width(desc.width), m_Height(desc.height) {}

tbSlider::~tbSlider() {
    Fire(Events::kShutdown);
    m_HighlightedEvents.Fire(Events::kShutdown);
    m_SelectedEvents.Fire(Events::kShutdown);
}

int tbSlider::SetState(int state) {
    m_State.Set(state);
    return 1;
}

int tbSlider::SetValue(float value) {
    m_Value = value;
    return UpdateDials();
}

int tbSlider::AddDial(tbInstance* instance) {
    const platform::math::Vec3 rest = instance->GetPosition();
    // The instance's position at this moment stands for value 0, so add a dial before anything
    // shifts its instance.
    m_Dials.push_back({instance, rest.x, rest.y});
    return 1;
}

int tbSlider::UpdateDials() {
    // A slow frame of 0.1 s counts as 1/30 s, so a held input moves the value by at most 0.5 / 30,
    // about 0.017, per call.
    const float step = std::min(Tamber::GetInstance()->GetFrameDelta(), kMaxFrameStep);
    if (MenuInput::Down(MenuInput::kRight)) {
        m_Value = std::min(m_Value + kSpeed * step, 1.0f);
    }
    if (MenuInput::Down(MenuInput::kLeft)) {
        m_Value = std::max(m_Value - kSpeed * step, 0.0f);
    }
    // std::clamp would let a NaN through and the dials would get NaN positions, so NaN becomes 0
    // first.
    m_Value = std::isnan(m_Value) ? 0.0f : std::clamp(m_Value, 0.0f, 1.0f);
    for (const tbDial& dial : m_Dials) {
        // With a width of 200 and a rest x of 10, a value of 0.25 puts the dial at x = 60.
        dial.instance->SetRestPosition({m_Value * m_Width + dial.x, m_Value * m_Height + dial.y, kDialDepth});
    }
    return 1;
}

int tbSlider::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbSlider::OnUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbSlider::OnRender), this);
    return 1;
}

tbEventManager* tbSlider::CurrentEvents() {
    return EventsOfState(m_State.current, this, &m_HighlightedEvents, &m_HighlightedEvents);
}

int tbSlider::OnUpdate(std::uintptr_t) {
    if (m_State.current == kHighlighted) {
        UpdateDials();
    }
    if (tbEventManager* events = CurrentEvents()) {
        events->Fire(Events::kApplyQueuedAndUpdate);
    }
    return 1;
}

int tbSlider::OnRender(std::uintptr_t) {
    if (tbEventManager* events = CurrentEvents()) {
        events->Fire(Events::kRender);
    }
    return 1;
}

}  // namespace Tamber::GUI
