#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/BackedMesh/BackedMesh.h"
#include "engine/gui/Number/INumber.h"

namespace Tamber::GUI {

struct tbDescNumber;

class tbNumber : public tbBackedMesh<tbINumber> {
public:
    // Makes (or finds) the backing entity: a picture named after the number
    // in plane mode, else a static mesh of "Models\\number.x". A null Desc,
    // or one of another kind, is the fatal "Number constructor error".
    explicit tbNumber(const tbIParameters* desc);

    // The instance on the backing entity; its update (Events::kUpdate) runs
    // OnInstanceUpdate.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int elementCount) override;
    int SetSpacing(float spacing) override;
    float GetValue() const override;
    int SetValue(float value) override;

    // Fires Events::kApplyQueuedAndUpdate on the number, then lays the
    // instance's digits out; returns 1.
    int OnInstanceUpdate(std::uintptr_t instance);
    // One element of group 0 per glyph, the rightmost first: the glyphs stand
    // spacing x scale x apart, the rightmost spacing x scale x n from the
    // instance's position (n glyphs). A float number shows one decimal,
    // truncated; a negative value a minus sign before the digits of its
    // magnitude; NaN shows as 0 and values beyond the int range as its ends.
    void LayoutDigits(tbInstance& instance);

private:
    explicit tbNumber(const tbDescNumber& desc);

    std::wstring m_MaterialName;
    int* m_IntSource;
    float* m_FloatSource;
    int m_UsePlane;
    float m_Spacing = 0.8f;
};

}  // namespace Tamber::GUI
