/*
 * Builds a point light from its description record and copies its colour and position out as plain
 * floats. The record is checked on its way to the base class, so the constructor body can cast it
 * untested.
 */
#include "engine/light/Point/Point.h"

#include <algorithm>

#include "engine/core/Node/RequireDesc.h"
#include "engine/light/Light/LightDescs.h"

namespace Tamber::Light {

namespace {

const tbIParameters* CheckedPointDesc(const tbIParameters* desc) {
    RequireDesc<tbDescPoint>(desc, L"Point constructor error");
    return desc;
}

}  // namespace

tbPoint::tbPoint(const tbIParameters* desc) : tbProcess(CheckedPointDesc(desc)) {
    const auto& record = static_cast<const tbDescPoint&>(*desc);
    m_Color = record.color;
    m_Position = record.position;
}

tbPoint::~tbPoint() {
    // Fired in the destructor body because the event manager base is still alive here.
    Fire(Events::kShutdown);
}

int tbPoint::GetColor(float* rgba) const {
    std::copy(m_Color.begin(), m_Color.end(), rgba);
    return 1;
}

int tbPoint::SetColor(float red, float green, float blue, float alpha) {
    m_Color = {red, green, blue, alpha};
    return 1;
}

int tbPoint::GetPosition(float* xyz) const {
    std::copy(m_Position.begin(), m_Position.end(), xyz);
    return 1;
}

}  // namespace Tamber::Light
