/*
 * Shows an int or float variable of its creator as a row of textured glyphs. The constructor makes
 * the backing picture or mesh, and CreateInstance subscribes each new instance to its update
 * event. On an update, OnInstanceUpdate has LayoutDigits read the variable afresh, turn it into
 * glyph cells and place one element for each. SetValue and SetSpacing just store, so their effect
 * appears at the next layout. An int source, when set, takes precedence over the float one.
 */
#include "engine/gui/Number/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Number/NumberDesc.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"

namespace Tamber::GUI {

namespace {

// A cell of the 4 x 4 glyph texture.
struct tbCell {
    int column;
    int row;
};
constexpr tbCell kDecimalPoint{3, 3};
constexpr tbCell kMinus{2, 3};
constexpr float kCellSize = 0.25f;

// Digit 7 lies in column 3, row 1.
tbCell DigitCell(std::int64_t digit) {
    return {static_cast<int>(digit % 4), static_cast<int>(digit / 4)};
}

// A float as the int range holds it: NaN is 0, the rest clamped, so that
// truncating it is defined.
double ClampToInt(float value) {
    // NaN must be caught here, because std::clamp would pass it through.
    if (std::isnan(value)) {
        return 0.0;
    }
    // The limits are compared as doubles because a float cannot hold the largest int: it would
    // round up to 2147483648, which no longer fits an int.
    return std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                      static_cast<double>(std::numeric_limits<int>::max()));
}

// The glyphs of a value, the rightmost first: for a float one decimal
// (truncated) and the point, then the digits of the magnitude, then a minus
// sign when the value is negative.
std::vector<tbCell> GlyphCells(const int* intSource, const float* floatSource) {
    // For the float -12.5 the cells are 5, the point, 2, 1 and the minus sign.
    std::vector<tbCell> cells;
    bool negative = false;
    std::int64_t whole = 0;
    if (intSource != nullptr) {
        negative = *intSource < 0;
        // Widening before taking the magnitude lets the smallest int, -2147483648, be negated
        // without overflow.
        whole = std::llabs(static_cast<std::int64_t>(*intSource));
    } else {
        const double value = ClampToInt(*floatSource);
        // The sign is taken before the decimals are cut, so -0.04 shows as -0.0.
        negative = value < 0.0;
        const double magnitude = std::fabs(value);
        whole = static_cast<std::int64_t>(std::trunc(magnitude));
        const float fraction = static_cast<float>(magnitude) - std::trunc(static_cast<float>(magnitude));
        cells.push_back(DigitCell(
            std::clamp(static_cast<std::int64_t>(fraction * 10.0f), std::int64_t{0}, std::int64_t{9})));
        cells.push_back(kDecimalPoint);
    }
    // The body runs at least once, so a zero whole part still gets its digit.
    do {
        cells.push_back(DigitCell(whole % 10));
        whole /= 10;
    } while (whole > 0);
    if (negative) {
        cells.push_back(kMinus);
    }
    return cells;
}

}  // namespace

tbNumber::tbNumber(const tbIParameters* desc)
    : tbNumber(RequireDesc<tbDescNumber>(desc, L"Number constructor error")) {}

// The source pointers are kept, not the values, so the variable must outlive this object. Without
// an int source the float source must not be null, as it is then read unchecked.
tbNumber::tbNumber(const tbDescNumber& desc)
    : tbBackedMesh(desc),
      m_MaterialName(desc.materialName),
      m_IntSource(desc.intSource),
      m_FloatSource(desc.floatSource),
      m_UsePlane(desc.usePlane) {
    if (m_UsePlane != 0) {
        SetBacking(tbGUIManager::GetInstance()->CreatePicture(GetName(), m_MaterialName, 0, nullptr));
    } else {
        SetBacking(tbIMeshManager::GetInstance()->CreateStaticMesh(GetName(), L"Models\\number.x",
                                                                   m_MaterialName, nullptr, 0, nullptr));
    }
}

tbInstance* tbNumber::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                     const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                                     int elementCount) {
    tbInstance* instance = GetBacking()->CreateInstance(name, position, scale, rotation, elementCount);
    // The instance's address travels as the event argument, and OnInstanceUpdate casts it back to
    // tbInstance.
    instance->Subscribe(Events::kUpdate, MakeDelegate(this, &tbNumber::OnInstanceUpdate), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);
    return instance;
}

int tbNumber::SetSpacing(float spacing) {
    m_Spacing = spacing;
    return 1;
}

float tbNumber::GetValue() const {
    // Ints beyond 16777216 may lose their last digits here; the display reads the int directly and
    // keeps them.
    return m_IntSource != nullptr ? static_cast<float>(*m_IntSource) : *m_FloatSource;
}

int tbNumber::SetValue(float value) {
    // An int source turns -3.7 into -3, while a float source takes the value as it is, NaN
    // included.
    if (m_IntSource != nullptr) {
        *m_IntSource = static_cast<int>(std::trunc(ClampToInt(value)));
    } else {
        *m_FloatSource = value;
    }
    return 1;
}

int tbNumber::OnInstanceUpdate(std::uintptr_t instance) {
    Fire(Events::kApplyQueuedAndUpdate);
    LayoutDigits(*reinterpret_cast<tbInstance*>(instance));
    return 1;
}

void tbNumber::LayoutDigits(tbInstance& instance) {
    const std::vector<tbCell> cells = GlyphCells(m_IntSource, m_FloatSource);
    const auto count = static_cast<int>(cells.size());
    tbGroup* group = FirstGroupWithElements(instance, *GetBacking(), count);
    // Without a suitable group the elements keep their earlier placement.
    if (group == nullptr) {
        return;
    }
    const float advance = m_Spacing * instance.GetScale().x;
    // The cells come rightmost first, so placement starts at the far right and steps left. Three
    // glyphs at scale 10 and spacing 0.8 get the offsets 24, 16 and 8.
    float x = advance * static_cast<float>(count);
    // The row offset runs in opposite directions on the two backings: digit 7 gets 0.75 for its
    // column on both, but -0.25 for its row on a picture and 0.25 on a mesh.
    const float rowSign = m_UsePlane != 0 ? -1.0f : 1.0f;
    for (int k = 0; k < count; ++k) {
        tbElement* element = group->GetElement(k);
        const tbCell& cell = cells[static_cast<std::size_t>(k)];
        element->SetOffset({x, 0.0f, 0.0f});
        element->SetParam3(kCellSize);
        element->SetParam1(static_cast<float>(cell.column) * kCellSize);
        element->SetParam2(rowSign * static_cast<float>(cell.row) * kCellSize);
        x -= advance;
    }
}

}  // namespace Tamber::GUI
