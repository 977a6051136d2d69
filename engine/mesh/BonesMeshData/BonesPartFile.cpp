/*
 * Converts skinned part files between bytes and geometry, bones and skeleton. ReadBonesPartFile
 * takes the sections in file order through one reader that remembers a failure, so later sections
 * are skipped and the result is handed over only when the whole file passed. Bones come out of it
 * without frames; BindBonesToFrames links them afterwards by name. ComputeSkinnedTangentFrame
 * fills the two vertex fields the file does not store.
 */
#include "engine/mesh/BonesMeshData/BonesPartFile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/mesh/BonesMeshData/BonesFields.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {
namespace {

using platform::math::Vec3;

bool ReadVertex(tbBonesFieldReader& reader, tbSkinnedVertex& vertex, int boneCount) {
    // The order is that of the file, which has no tangent or binormal between uv and the blend
    // indices, so the struct cannot be read as one block.
    float* fields[] = {&vertex.position.x,     &vertex.position.y,     &vertex.position.z,
                       &vertex.normal.x,       &vertex.normal.y,       &vertex.normal.z,
                       &vertex.uv.x,           &vertex.uv.y,           &vertex.blendIndices.x,
                       &vertex.blendIndices.y, &vertex.blendIndices.z, &vertex.blendWeights.x,
                       &vertex.blendWeights.y, &vertex.blendWeights.z};
    const std::size_t start = reader.Offset();
    for (float* field : fields) {
        reader.ReadFloat(*field, "vertex");
    }
    if (!reader.Ok()) {
        return false;
    }
    // With no bones the limit is 1, so index 0 still passes. With 3 bones 0, 1 and 2 pass, while 3
    // and 1.5 are refused.
    const float limit = static_cast<float>(std::max(boneCount, 1));
    for (float index : {vertex.blendIndices.x, vertex.blendIndices.y, vertex.blendIndices.z}) {
        if (index < 0.0f || index >= limit || std::floor(index) != index) {
            // The eight floats before the blend indices take 32 bytes; the offset reported is that
            // of the first index, whichever of the three failed.
            return reader.Fail(start + 32,
                               fmt::format("blend index {} is not a bone below {}", index, limit));
        }
    }
    return true;
}

// One frame record into `frame`, then its children's subtrees: each child is
// made from the has-child of its parent or the has-sibling of the child
// before it.
bool ReadBonesFrame(tbBonesFieldReader& reader, tbBonesSkeleton& skeleton, tbBonesFrame& frame, int depth) {
    const std::size_t start = reader.Offset();
    // Tested before anything is read or any further call is made. The root is depth 1, so 256
    // levels pass and a frame on level 257 is refused.
    if (depth > kMaxBonesFrameDepth) {
        return reader.Fail(start, fmt::format("frames nested deeper than {}", kMaxBonesFrameDepth));
    }
    std::int32_t hasChild = 0;
    std::int32_t hasSibling = 0;
    reader.ReadName(frame.name, "frame name");
    reader.ReadI32(hasChild, "frame's has-child");
    reader.ReadI32(hasSibling, "frame's has-sibling");
    reader.ReadMatrix(frame.fileMatrix, "frame matrix");
    if (!reader.Ok()) {
        return false;
    }
    frame.localPose = frame.fileMatrix;
    platform::math::Decompose(frame.fileMatrix, frame.restScale, frame.restRotation, frame.restTranslation);
    frame.ResetToRest();
    // The vector holds pointers to the frames, so a returned address stays good when the vector
    // grows.
    auto makeFrame = [&skeleton] {
        skeleton.frames.push_back(std::make_unique<tbBonesFrame>());
        return skeleton.frames.back().get();
    };
    // Only 1 means yes; other values give no link. Both frames are still empty here: the child is
    // filled by the loop below, a sibling by the same loop in the parent's call. The sibling is
    // pushed first although the child's record comes first in the file.
    frame.nextSibling = hasSibling == 1 ? makeFrame() : nullptr;
    frame.firstChild = hasChild == 1 ? makeFrame() : nullptr;
    // The sibling list grows while it is walked: reading a child sets its nextSibling, which the
    // loop step then follows.
    for (tbBonesFrame* child = frame.firstChild; child != nullptr; child = child->nextSibling) {
        if (!ReadBonesFrame(reader, skeleton, *child, depth + 1)) {
            return false;
        }
    }
    return true;
}

// `sibling` is false for the root alone, so its has-sibling is written as 0 whatever its link
// holds.
void WriteFrame(tbBonesFieldWriter& writer, const tbBonesFrame& frame, bool sibling) {
    writer.PutName(frame.name);
    writer.PutI32(frame.firstChild != nullptr ? 1 : 0);
    writer.PutI32(sibling && frame.nextSibling != nullptr ? 1 : 0);
    writer.PutMatrix(frame.fileMatrix);
    for (const tbBonesFrame* child = frame.firstChild; child != nullptr; child = child->nextSibling) {
        WriteFrame(writer, *child, true);
    }
}

}  // namespace

bool ReadBonesPartFile(std::span<const std::uint8_t> bytes, tbBonesPartFile& out, std::string& error) {
    tbBonesFieldReader reader(bytes);
    tbBonesPartFile file;
    std::size_t boneCount = 0;
    std::size_t vertexCount = 0;
    // Each bone takes 320 bytes for name and matrix plus 4 for its bone-map entry, 324 in all,
    // though the two lie in separate sections.
    reader.ReadCount(boneCount, kBonesFileBoneSize + 4, "bone count");
    const std::size_t vertexAt = reader.Offset();
    reader.ReadCount(vertexCount, kBonesFileVertexSize, "vertex count");
    if (reader.Ok() && vertexCount > static_cast<std::size_t>(kMaxIndexedVertices)) {
        reader.Fail(vertexAt, fmt::format("{} vertices, more than 16-bit indices address", vertexCount));
    }
    const int bones = static_cast<int>(boneCount);
    // After a failure the size is 0, so this loop and the similar ones below do nothing.
    file.vertices.resize(reader.Ok() ? vertexCount : 0);
    for (tbSkinnedVertex& vertex : file.vertices) {
        if (!ReadVertex(reader, vertex, bones)) {
            break;
        }
    }
    std::size_t indexCount = 0;
    reader.ReadCount(indexCount, 2, "index count");
    // Rounds down to whole triangles: a count of 8 gives 8 / 3 * 3 = 6, and the bones are read
    // from right after the sixth index.
    file.indices.resize(reader.Ok() ? indexCount / 3 * 3 : 0);
    for (std::uint16_t& index : file.indices) {
        const std::size_t at = reader.Offset();
        if (reader.ReadU16(index, "indices") && index >= vertexCount) {
            reader.Fail(at, fmt::format("index {} past the {} vertices", index, vertexCount));
        }
        if (!reader.Ok()) {
            break;
        }
    }
    // The count was first held against the bytes before the vertices and indices were taken; now
    // it must fit what is left, before the bones are allocated. With 1000 bytes left, 1000 / 324
    // allows 3.
    if (reader.Ok() && boneCount > reader.Remaining() / (kBonesFileBoneSize + 4)) {
        reader.Fail(reader.Offset(), fmt::format("{} bones need {} bytes, {} are left", boneCount,
                                                 boneCount * (kBonesFileBoneSize + 4), reader.Remaining()));
    }
    file.bones.resize(reader.Ok() ? boneCount : 0);
    for (tbBoneRecord& bone : file.bones) {
        reader.ReadName(bone.name, "bone name");
        reader.ReadMatrix(bone.offset, "bone offset matrix");
    }
    file.boneMap.resize(reader.Ok() ? boneCount : 0);
    int mapped = 0;
    for (std::int32_t& entry : file.boneMap) {
        const std::size_t at = reader.Offset();
        if (!reader.ReadI32(entry, "bone map")) {
            break;
        }
        if (entry < -1 || entry >= bones) {
            reader.Fail(at, fmt::format("bone-map entry {} outside -1 to {}", entry, bones - 1));
            break;
        }
        // Entries of -1 take no place in the palette count: 30 entries with five of them -1 give
        // 25, which passes.
        mapped += entry != -1 ? 1 : 0;
    }
    if (reader.Ok() && mapped > kBonePaletteSize) {
        reader.Fail(reader.Offset(), fmt::format("{} mapped bones, more than the {} of the bone palette",
                                                 mapped, kBonePaletteSize));
    }
    if (reader.Ok()) {
        file.skeleton.frames.push_back(std::make_unique<tbBonesFrame>());
        // The result can be ignored because a failure stays in the reader and comes out through
        // ExpectEnd below.
        ReadBonesFrame(reader, file.skeleton, *file.skeleton.Root(), 1);
    }
    if (!reader.ExpectEnd("frame hierarchy")) {
        error = reader.Error();
        return false;
    }
    // Moving the skeleton moves the pointers to its frames, not the frames, so the child and
    // sibling links still hold.
    out = std::move(file);
    return true;
}

bool BindBonesToFrames(tbBonesPartFile& file, std::string& missing) {
    // Stops at the first bone without a frame; the bones before it stay bound and those after it
    // are not touched.
    for (tbBoneRecord& bone : file.bones) {
        bone.frame = FindBonesFrame(file.skeleton.Root(), bone.name);
        if (bone.frame == nullptr) {
            missing = bone.name;
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> WriteBonesPartFile(const tbBonesPartFile& file) {
    tbBonesFieldWriter writer;
    writer.PutI32(static_cast<std::int32_t>(file.bones.size()));
    writer.PutI32(static_cast<std::int32_t>(file.vertices.size()));
    for (const tbSkinnedVertex& v : file.vertices) {
        for (float field : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                            v.uv.x, v.uv.y, v.blendIndices.x, v.blendIndices.y, v.blendIndices.z,
                            v.blendWeights.x, v.blendWeights.y, v.blendWeights.z}) {
            writer.PutFloat(field);
        }
    }
    writer.PutI32(static_cast<std::int32_t>(file.indices.size()));
    for (std::uint16_t index : file.indices) {
        writer.PutU16(index);
    }
    for (const tbBoneRecord& bone : file.bones) {
        writer.PutName(bone.name);
        writer.PutMatrix(bone.offset);
    }
    // The map's length is not written, so it must equal the bone count for the file to read back.
    for (std::int32_t entry : file.boneMap) {
        writer.PutI32(entry);
    }
    if (const tbBonesFrame* root = file.skeleton.Root()) {
        WriteFrame(writer, *root, false);
    }
    return writer.Take();
}

// Lays the normal flat in the xz plane and turns it a quarter round the y axis to get the
// binormal, then crosses the two. For n = (0, 0, 1), h is the same, the binormal is (1, 0, 0) and
// the tangent (0, 1, 0).
void ComputeSkinnedTangentFrame(tbSkinnedVertex& vertex) {
    const Vec3& n = vertex.normal;
    Vec3 t{1.0f, 0.0f, 0.0f};
    // A normal straight up or down has no direction in the xz plane to normalize, so the x axis
    // stands in: n = (0, 1, 0) gives the tangent (0, 0, -1).
    if (n.x != 0.0f || n.z != 0.0f) {
        const Vec3 h = platform::math::Normalize(Vec3{n.x, 0.0f, n.z});
        t = {h.z, 0.0f, -h.x};
    }
    vertex.binormal = t;
    vertex.tangent = platform::math::Cross(n, t);
}

}  // namespace Tamber::Mesh
