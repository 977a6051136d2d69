#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"

namespace platform::gfx::testing {

// A vertex of the test draws: clip-space (or pixel) position and a colour.
struct ColourVertex {
    float x, y, z, w;
    Color32 colour;
};

inline constexpr VertexElement kColourElements[] = {
    {0, 0, DeclType::Float4, DeclUsage::Position, 0},
    {0, 16, DeclType::Color, DeclUsage::Color, 0},
};

inline constexpr VertexElement kPreTransformedElements[] = {
    {0, 0, DeclType::Float4, DeclUsage::PositionTransformed, 0},
    {0, 16, DeclType::Color, DeclUsage::Color, 0},
};

// Passes clip-space positions and vertex colours through.
inline constexpr char kPassThroughVertex[] =
    "void main() {\n"
    "    gl_Position = a_Position;\n"
    "    v_Color0 = a_Color0;\n"
    "}\n";

inline constexpr char kVertexColourPixel[] =
    "void main() {\n"
    "    o_Color = v_Color0;\n"
    "}\n";

// Draws vertices from memory with the given declaration.
inline bool DrawColoured(Device& device, VertexDeclaration& declaration,
                         const std::vector<ColourVertex>& vertices,
                         PrimitiveType type = PrimitiveType::TriangleList) {
    device.SetVertexDeclaration(&declaration);
    const int count = static_cast<int>(vertices.size());
    const int primitives = type == PrimitiveType::TriangleStrip ? count - 2 : count / 3;
    return device.DrawPrimitiveFromMemory(type, primitives, vertices.data(), sizeof(ColourVertex));
}

// Two triangles covering the pixel rectangle [left, right) x [top, bottom)
// as pre-transformed vertices.
inline std::vector<ColourVertex> PixelRectangle(float left, float top, float right, float bottom,
                                                Color32 colour, float z = 0.5f) {
    return {{left, top, z, 1.0f, colour}, {right, top, z, 1.0f, colour},    {right, bottom, z, 1.0f, colour},
            {left, top, z, 1.0f, colour}, {right, bottom, z, 1.0f, colour}, {left, bottom, z, 1.0f, colour}};
}

// A full-target quad in clip space at depth z, clockwise on screen.
inline std::vector<ColourVertex> ClipQuad(float left, float top, float right, float bottom, float z,
                                          Color32 colour) {
    return {{left, top, z, 1.0f, colour}, {right, top, z, 1.0f, colour},    {right, bottom, z, 1.0f, colour},
            {left, top, z, 1.0f, colour}, {right, bottom, z, 1.0f, colour}, {left, bottom, z, 1.0f, colour}};
}

inline constexpr Color32 kRed = 0xFFFF0000u;
inline constexpr Color32 kGreen = 0xFF00FF00u;
inline constexpr Color32 kBlue = 0xFF0000FFu;
inline constexpr Color32 kBlack = 0xFF000000u;

}  // namespace platform::gfx::testing
