#pragma once

#include <cstddef>
#include <string>

#include "platform/gfx/Types.h"

// Device resources. The device creates them and hands out ownership
// (std::unique_ptr); every resource must go before the device that made it,
// and a resource destroyed while bound is unbound first. Resources of one
// device are never used with another.

namespace platform::gfx {

// A vertex buffer locked and unlocked whole. The contents survive between
// locks, so a lock can also read what was written before.
class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    virtual std::size_t ByteSize() const = 0;
    // The whole buffer for writing and reading until Unlock; null when it is
    // already locked. Writes reach the device at Unlock.
    virtual void* Lock() = 0;
    virtual void Unlock() = 0;
};

// An index buffer of 16- or 32-bit indices, locked and unlocked whole.
class IndexBuffer {
public:
    virtual ~IndexBuffer() = default;
    virtual std::size_t ByteSize() const = 0;
    virtual IndexFormat IndexType() const = 0;
    virtual void* Lock() = 0;
    virtual void Unlock() = 0;
};

// The layout of the vertices of up to two streams.
class VertexDeclaration {
public:
    virtual ~VertexDeclaration() = default;
    // True when the positions are already transformed (DeclUsage::PositionTransformed).
    virtual bool IsPreTransformed() const = 0;
};

// A 2-D image that can be drawn into, copied or read: one level (and face)
// of a texture, a depth surface, or the back buffer. A texture's surfaces
// belong to the texture.
class Surface {
public:
    virtual ~Surface() = default;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format SurfaceFormat() const { return m_format; }
    // Samples per pixel; 0 for a surface without multisampling.
    int Samples() const { return m_samples; }

protected:
    Surface(int width, int height, Format format, int samples)
        : m_width(width), m_height(height), m_format(format), m_samples(samples) {}

private:
    int m_width;
    int m_height;
    Format m_format;
    int m_samples;
};

// A locked level: texels in Direct3D's layout, rows from the top, rows of
// 4x4 blocks for compressed formats; volume slices one after another.
struct LockedRegion {
    void* bits = nullptr;  // null when the lock failed
    int rowPitch = 0;
    int slicePitch = 0;
};

// A 2-D, cube or volume texture with its mip levels. Texture coordinate v = 0
// is the first row in memory (the top of an image file, and the top row of a
// render target), as in Direct3D.
struct TextureShape {
    TextureType type = TextureType::Texture2D;
    int width = 0;
    int height = 0;
    int depth = 1;  // 1 for 2-D and cube textures
    int levels = 1;
    Format format = Format::Unknown;
    Usage usage = Usage::Default;
};

class Texture {
public:
    virtual ~Texture() = default;
    TextureType Type() const { return m_shape.type; }
    int Width() const { return m_shape.width; }
    int Height() const { return m_shape.height; }
    int Depth() const { return m_shape.depth; }
    int Levels() const { return m_shape.levels; }
    Format TextureFormat() const { return m_shape.format; }
    Usage TextureUsage() const { return m_shape.usage; }

    // Replaces a whole level (of one face, for cube textures) with `data`,
    // rows `rowPitch` bytes apart and slices `slicePitch` apart. Returns false
    // for a level or face out of range.
    virtual bool Upload(int level, CubeFace face, const void* data, int rowPitch, int slicePitch) = 0;

    // Locks a whole level (of one face) for reading and writing; its current
    // contents are in the region. One lock at a time: a second lock fails
    // (null bits) until Unlock, which sends the level to the device.
    virtual LockedRegion Lock(int level, CubeFace face = CubeFace::PositiveX) = 0;
    virtual void Unlock() = 0;

    // Fills levels 1 and below from level 0 with a box filter. Not for
    // compressed formats (returns false).
    virtual bool GenerateMipLevels() = 0;

    // The surface of one level (and face) of a 2-D or cube texture, owned by
    // the texture; null for volume textures and out-of-range arguments.
    virtual Surface* Level(int level, CubeFace face = CubeFace::PositiveX) = 0;

protected:
    explicit Texture(const TextureShape& shape) : m_shape(shape) {}
    int FaceCount() const { return m_shape.type == TextureType::Cube ? 6 : 1; }
    bool HasLevel(int level, CubeFace face) const {
        const int f = static_cast<int>(face);
        return level >= 0 && level < m_shape.levels && f >= 0 && f < FaceCount();
    }
    // One level's extents, and the bytes of its rows and slices as Lock hands
    // them out (rows of 4x4 blocks for compressed formats).
    struct LevelLayout {
        int width;
        int height;
        int depth;
        int rowPitch;
        int rows;
        int slicePitch;
    };
    LevelLayout LayoutOf(int level) const {
        const int width = MipExtent(m_shape.width, level);
        const int height = MipExtent(m_shape.height, level);
        const int rowPitch = RowPitch(m_shape.format, width);
        const int rows = RowCount(m_shape.format, height);
        return {width, height, MipExtent(m_shape.depth, level), rowPitch, rows, rowPitch * rows};
    }
    // Where the level of the face lies among all faces' levels, face by face.
    int LevelIndex(int level, CubeFace face) const { return static_cast<int>(face) * m_shape.levels + level; }

private:
    TextureShape m_shape;
};

// A vertex or pixel shader. A shader that failed to compile or load still
// exists: it reports IsFallback() and draws with the fixed-function stand-in,
// and the device counts each draw made with it.
class VertexShader {
public:
    virtual ~VertexShader() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsFallback() const = 0;
};

class PixelShader {
public:
    virtual ~PixelShader() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsFallback() const = 0;
};

}  // namespace platform::gfx
