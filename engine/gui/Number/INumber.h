#pragma once

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::GUI {

// A row of digit glyphs cut from a 4 x 4 glyph texture (digit d in column
// d mod 4, row d div 4; the decimal point at (3, 3), the minus sign at
// (2, 3)) showing the current value of an int or float variable of its
// creator. Its instances live on a backing picture (plane mode) or static
// mesh and lay their digits out again at every update that reaches them.
class tbINumber : public tbIMesh {
public:
    // The advance between glyphs as a fraction of the glyph width (0.8 at
    // construction); returns 1.
    virtual int SetSpacing(float spacing) = 0;
    // The variable, as a float.
    virtual float GetValue() const = 0;
    // Writes the variable: an int one takes the value truncated toward zero
    // (clamped to the int range, NaN as 0). Returns 1.
    virtual int SetValue(float value) = 0;
};

}  // namespace Tamber::GUI
