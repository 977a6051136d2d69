#pragma once

#include <string>
#include <string_view>

#include "engine/gui/BackedMesh/BackedMesh.h"
#include "engine/gui/Font/FontData.h"
#include "engine/gui/Font/IFont.h"

namespace Tamber::GUI {

struct tbDescFont;

class tbFont : public tbBackedMesh<tbIFont> {
public:
    // Makes (or finds) the backing entity, a picture named after the text
    // element in plane mode, else a static mesh of "Models\\Plane.x", then
    // reads the font data file (see ReadFontData). The scroll starts at 0,
    // or at -1 (nothing laid out) for an empty text. A null Desc, or one of
    // another kind, is the fatal "Font constructor error".
    explicit tbFont(const tbIParameters* desc);

    // The instance on the backing entity, laid out.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int elementCount) override;
    const std::wstring& GetText() const override { return m_Text; }
    int SetText(std::wstring_view text) override;
    float GetScroll() const override { return m_Scroll; }
    int SetScroll(float scroll) override;
    int CountLines() const override;
    int GetMaxLines() const override { return m_MaxLines; }
    int Rebuild() override;
    int SetMaxPerLine(int maxPerLine) override;

    // One element of group 0 per shown glyph (nothing while the scroll is
    // negative): glyph c shows cell (c mod 16, c div 16) of the glyph
    // texture, codes outside 0 to 255 showing '?'; each advances by its
    // width, lines stand one glyph height apart from the first shown one, and
    // a centred line starts at -(sx / 2) x (W - 1) - 20.800001, W being the
    // sum of its widths in cells.
    void LayoutText(tbInstance& instance);

private:
    explicit tbFont(const tbDescFont& desc);
    void ClampScroll();

    std::wstring m_Text;
    std::wstring m_MaterialName;
    std::wstring m_FontDataFile;
    int m_UsePlane;
    tbFontWidths m_Widths{};
    int m_Centre;
    int m_MaxPerLine;
    int m_MaxLines;
    float m_Scroll;
};

}  // namespace Tamber::GUI
