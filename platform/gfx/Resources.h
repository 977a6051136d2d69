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
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual Format SurfaceFormat() const = 0;
    // Samples per pixel; 0 for a surface without multisampling.
    virtual int Samples() const = 0;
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
class Texture {
public:
    virtual ~Texture() = default;
    virtual TextureType Type() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int Depth() const = 0;  // 1 for 2-D and cube textures
    virtual int Levels() const = 0;
    virtual Format TextureFormat() const = 0;
    virtual Usage TextureUsage() const = 0;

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
