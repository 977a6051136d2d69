/*
 * Lays text out as one textured element per character on the instances of a backing picture or
 * static mesh. The constructor makes the backing and loads the widths; after that each setter
 * stores its value and runs Rebuild, which sends every instance through LayoutText. Layout breaks
 * the text anew each time and keeps no result, so the stored text never contains the inserted
 * breaks.
 */
#include "engine/gui/Font/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/Font/FontDesc.h"
#include "engine/gui/Font/LineBreak.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"

namespace Tamber::GUI {

namespace {

// One sixteenth: the glyph texture is 16 cells wide and 16 high.
constexpr float kCellSize = 0.0625f;
// The glyphs' cells start a little left of the cell, so that the neighbour's
// last texel columns stay out of view.
constexpr float kCellShift = 0.002f;
// A centred line's start, in pixels.
constexpr float kCentreShift = 20.800001f;
// Font data widths are in 26ths of a cell, so a stored 13 advances half a cell.
constexpr float kWidthUnits = 26.0f;

// The glyph a character shows: codes outside the width table and the glyph
// texture show '?'.
std::size_t GlyphCode(wchar_t c) {
    return c >= 0 && c < static_cast<wchar_t>(kFontDataSize) ? static_cast<std::size_t>(c)
                                                             : static_cast<std::size_t>(L'?');
}

}  // namespace

tbFont::tbFont(const tbIParameters* desc)
    : tbFont(RequireDesc<tbDescFont>(desc, L"Font constructor error")) {}

// The base is built first, which gives GetName() its value for naming the backing. SetBacking must
// run before an instance operation, since those go straight through the backing pointer.
tbFont::tbFont(const tbDescFont& desc)
    : tbBackedMesh(desc),
      m_Text(desc.text),
      m_MaterialName(desc.materialName),
      m_FontDataFile(desc.fontDataFile),
      m_UsePlane(desc.usePlane),
      m_Centre(desc.centre),
      m_MaxPerLine(std::max(desc.maxPerLine, 1)),
      m_MaxLines(desc.maxLines),
      m_Scroll(desc.text.empty() ? -1.0f : 0.0f) {
    if (m_UsePlane != 0) {
        SetBacking(tbGUIManager::GetInstance()->CreatePicture(GetName(), m_MaterialName, 0, nullptr));
    } else {
        SetBacking(tbIMeshManager::GetInstance()->CreateStaticMesh(GetName(), L"Models\\Plane.x",
                                                                   m_MaterialName, nullptr, 0, nullptr));
    }
    m_Widths = ReadFontData(m_FontDataFile);
}

tbInstance* tbFont::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                   const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                                   int elementCount) {
    tbInstance* instance = GetBacking()->CreateInstance(name, position, scale, rotation, elementCount);
    // The layout replaces the elements the backing made whenever elementCount differs from the
    // number of shown glyphs.
    LayoutText(*instance);
    return instance;
}

int tbFont::SetText(std::wstring_view text) {
    m_Text = text;
    // Besides fitting the scroll to the new text, this lifts the -1 of a font created empty to 0,
    // without which LayoutText would go on returning early.
    ClampScroll();
    return Rebuild();
}

int tbFont::SetScroll(float scroll) {
    m_Scroll = scroll;
    ClampScroll();
    return Rebuild();
}

void tbFont::ClampScroll() {
    const auto largest = static_cast<float>(CountLines() - m_MaxLines);
    if (largest < m_Scroll) {
        m_Scroll = largest;
    }
    // Must follow the upper limit, which is negative for short texts: 2 breaks and 5 lines to show
    // give -3, raised here to 0.
    if (m_Scroll < 0.0f) {
        m_Scroll = 0.0f;
    }
}

int tbFont::CountLines() const {
    return CountBreaks(BreakLines(m_Text, m_MaxPerLine));
}

int tbFont::Rebuild() {
    for (int i = 0; i < GetInstanceCount(); ++i) {
        LayoutText(*GetInstance(i));
    }
    return 1;
}

int tbFont::SetMaxPerLine(int maxPerLine) {
    m_MaxPerLine = std::max(maxPerLine, 1);
    return Rebuild();
}

void tbFont::LayoutText(tbInstance& instance) {
    if (m_Scroll < 0.0f) {
        return;
    }
    const std::wstring lines = BreakLines(m_Text, m_MaxPerLine);
    const int first = static_cast<int>(std::trunc(m_Scroll));
    const int last = first + m_MaxLines;

    int glyphs = 0;
    int line = 0;
    // Counts the glyphs, spaces included. The second loop must skip and stop under the same
    // conditions, or its element index would not match the group's size.
    for (wchar_t c : lines) {
        if (c == L'\n') {
            if (++line == last) {
                break;
            }
        } else if (line >= first) {
            ++glyphs;
        }
    }
    // Elements may be reused from an earlier layout, so the loop below sets the offset and the
    // three parameters of each one.
    tbGroup* group = FirstGroupWithElements(instance, *GetBacking(), glyphs);
    if (group == nullptr) {
        return;
    }

    const float sx = instance.GetScale().x;
    const float sy = instance.GetScale().y;
    // The two backings take opposite signs for the step to the next line and for the texture row.
    const float lineStep = m_UsePlane != 0 ? sy : -sy;
    const float rowSign = m_UsePlane != 0 ? -1.0f : 1.0f;
    auto width = [this](wchar_t c) { return static_cast<float>(m_Widths[GlyphCode(c)]) / kWidthUnits; };
    float x = 0.0f;
    float y = 0.0f;
    int g = 0;
    bool lineStart = true;
    line = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const wchar_t c = lines[i];
        if (c == L'\n') {
            if (++line == last) {
                break;
            }
            lineStart = true;
            // The first shown line stays at y 0. The step is taken at the break, so an empty line
            // still uses its height.
            if (line > first) {
                y += lineStep;
            }
            continue;
        }
        if (line < first) {
            continue;
        }
        if (lineStart) {
            lineStart = false;
            x = 0.0f;
            if (m_Centre != 0) {
                for (std::size_t j = i; j < lines.size() && lines[j] != L'\n'; ++j) {
                    // The first glyph counts one cell less, which yields the W - 1 of the formula.
                    // With sx 32 and three glyphs half a cell wide, x goes 8, 0, -8, and the shift
                    // makes it -28.8.
                    x -= 0.5f * sx * (j == i ? width(lines[j]) - 1.0f : width(lines[j]));
                }
                x -= kCentreShift;
            }
        }
        // 'A' is code 65: column 1 and row 4, so parameter 1 is 0.0605 and parameter 2 is 0.25,
        // negative in plane mode.
        const std::size_t code = GlyphCode(c);
        const std::size_t row = code / 16;
        tbElement* element = group->GetElement(g);
        element->SetOffset({x, y, 0.0f});
        element->SetParam3(kCellSize);
        element->SetParam1(static_cast<float>(code % 16) * kCellSize - kCellShift);
        element->SetParam2(rowSign * static_cast<float>(row) * kCellSize);
        x += sx * width(c);
        ++g;
    }
}

}  // namespace Tamber::GUI
