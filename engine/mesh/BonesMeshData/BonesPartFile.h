#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/BonesMeshData/BonesSkeleton.h"
#include "engine/mesh/BonesMeshData/SkinnedVertex.h"

namespace Tamber::Mesh {

// The contents of a skinned part file.
struct tbBonesPartFile {
    std::vector<tbSkinnedVertex> vertices;
    std::vector<std::uint16_t> indices;
    // Names and offset matrices; the frames are bound by BindBonesToFrames.
    std::vector<tbBoneRecord> bones;
    std::vector<std::int32_t> boneMap;
    tbBonesSkeleton skeleton;
};

// The skinned part file, little-endian: int32 bone count B, int32 vertex
// count V, V vertices of fourteen floats (position, normal, u, v, three blend
// indices, three blend weights), int32 index count I, I / 3 triangles of
// three uint16 indices, B bones (a 256-byte name, then the 16 floats of the
// offset matrix), B int32 bone-map entries, then the frame hierarchy: frame
// records (256-byte name, int32 has-child, int32 has-sibling, 16 floats)
// depth first, each frame's children after it, each announced by the
// has-sibling of the one before. The root's own has-sibling is ignored.
inline constexpr std::size_t kBonesFileVertexSize = 56;
inline constexpr std::size_t kBonesFileBoneSize = 320;
inline constexpr std::size_t kBonesFileFrameSize = 328;

// Reads a whole part file. The file is untrusted: the counts must be
// non-negative and fit the bytes left, at most kMaxIndexedVertices vertices,
// every index below V, every number finite, every blend index a whole number
// below max(B, 1), every name ended within its field, every bone-map entry
// within -1 ... B - 1 and at most kBonePaletteSize of them mapped (not -1),
// the skeleton nested at most kMaxBonesFrameDepth deep, and nothing after it.
// Vertex w, tangents and binormals are 0. On failure returns false, leaves
// `out` untouched and sets `error` to what is wrong and at which offset.
bool ReadBonesPartFile(std::span<const std::uint8_t> bytes, tbBonesPartFile& out, std::string& error);

// Points every bone at the first frame of its name (FindBonesFrame from the
// root). False, with `missing` set to the first bone that has none, when one
// is missing.
bool BindBonesToFrames(tbBonesPartFile& file, std::string& missing);

// The bytes of a part file holding `file` (the tool's writer and the tests');
// the inverse of ReadBonesPartFile. Frames are written from the root
// through the child and sibling links.
std::vector<std::uint8_t> WriteBonesPartFile(const tbBonesPartFile& file);

// The tangent frame of a skinned vertex from its normal n alone: with n.x or
// n.z not 0, T = (h.z, 0, -h.x) for h = normalize(n.x, 0, n.z), else
// T = (1, 0, 0); binormal = T and tangent = n x T.
void ComputeSkinnedTangentFrame(tbSkinnedVertex& vertex);

}  // namespace Tamber::Mesh
