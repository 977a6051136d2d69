#pragma once

#include <string>
#include <string_view>

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::GUI {

// A block of text in a bitmap font: a 16 x 16 glyph texture in character
// code order and a font data file of 256 advances. Every glyph is an element
// of an instance of a backing picture (plane mode) or static mesh. The text
// is broken into lines of at most maxPerLine characters; maxLines lines from
// the scroll position are shown (0: every line), each optionally centred.
// An instance is laid out when it is created and by SetText, SetScroll,
// SetMaxPerLine and Rebuild, never per frame.
class tbIFont : public tbIMesh {
public:
    virtual const std::wstring& GetText() const = 0;
    // Stores the text, clamps the scroll and rebuilds; returns 1.
    virtual int SetText(std::wstring_view text) = 0;
    virtual float GetScroll() const = 0;
    // Stores the scroll, clamps it to at most CountLines() - maxLines and at
    // least 0, and rebuilds; returns 1.
    virtual int SetScroll(float scroll) = 0;
    // The line breaks of the broken text.
    virtual int CountLines() const = 0;
    virtual int GetMaxLines() const = 0;
    // Lays every instance out again, in index order; returns 1.
    virtual int Rebuild() = 0;
    // Stores the line length (at least 1) and rebuilds, without clamping the
    // scroll; returns 1.
    virtual int SetMaxPerLine(int maxPerLine) = 0;
};

}  // namespace Tamber::GUI
