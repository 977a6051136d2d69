#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/mesh/Bones/BonesClipSource.h"
#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPart.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Math.h"

namespace bones_test {

using platform::math::Matrix;
using platform::math::Quat;
using platform::math::Vec3;

// A root without a device, shut down after each test.
class RootTest : public ::testing::Test {
protected:
    void SetUp() override { Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0); }
    void TearDown() override { Tamber::Tamber::GetInstance()->Shutdown(); }

    Tamber::Testing::tbTestManagers m_Managers;
};

inline constexpr float kPi = 3.14159265358979323846f;

// The key that gives the rotation `angle` about z once the rig negates w.
inline Quat StoredZRotation(float angle) {
    return {0.0f, 0.0f, std::sin(angle / 2.0f), -std::cos(angle / 2.0f)};
}

// The fixed transform the rig puts above every skeleton.
inline Matrix RigRoot() {
    return platform::math::RotationAxis({0.0f, 1.0f, 0.0f}, kPi) *
           platform::math::Translation(0.0f, 3.33f, 0.0f);
}

// Sequences and clips for a rig under test: sequence i plays `sequences[i]`.
class TestClipSource : public Tamber::Mesh::tbIBonesClipSource {
public:
    struct Sequence {
        std::vector<int> slots;
        int continueStep = 0;
        float startTime = 0.0f;
        int mode = 0;
    };

    std::optional<Tamber::Mesh::tbBonesSequence> GetSequence(int index) const override {
        if (index < 0 || index >= static_cast<int>(sequences.size()) || sequences[index].slots.empty()) {
            return std::nullopt;
        }
        const Sequence& s = sequences[index];
        return Tamber::Mesh::tbBonesSequence{s.slots, s.continueStep, s.startTime, s.mode};
    }
    Tamber::Mesh::tbBonesAnimation* GetClip(int index) const override {
        return index >= 0 && index < static_cast<int>(clips.size()) ? clips[index].get() : nullptr;
    }

    // Appends a clip made from `data` and returns its index.
    int AddClip(Tamber::Mesh::tbBonesClipData data) {
        clips.push_back(std::make_unique<Tamber::Mesh::tbBonesAnimation>(
            Tamber::tbDescBonesAnimation(L"Clip " + std::to_wstring(clips.size()), L"clip.bon"),
            std::move(data)));
        return static_cast<int>(clips.size()) - 1;
    }

    std::vector<Sequence> sequences;
    std::vector<std::unique_ptr<Tamber::Mesh::tbBonesAnimation>> clips;
};

// A frame of a skeleton built in code, with its file matrix decomposed as the
// part reader does.
inline Tamber::Mesh::tbBonesFrame* AddFrame(Tamber::Mesh::tbBonesSkeleton& skeleton, std::string name,
                                            const Matrix& matrix, Tamber::Mesh::tbBonesFrame* parent) {
    skeleton.frames.push_back(std::make_unique<Tamber::Mesh::tbBonesFrame>());
    Tamber::Mesh::tbBonesFrame* frame = skeleton.frames.back().get();
    frame->name = std::move(name);
    frame->fileMatrix = matrix;
    frame->localPose = matrix;
    platform::math::Decompose(matrix, frame->restScale, frame->restRotation, frame->restTranslation);
    frame->ResetToRest();
    if (parent != nullptr) {
        Tamber::Mesh::tbBonesFrame** link = &parent->firstChild;
        while (*link != nullptr) {
            link = &(*link)->nextSibling;
        }
        *link = frame;
    }
    return frame;
}

// The two-bone test skin: "Root" (identity) holds "Lower" at the origin,
// which holds "Upper" 2 above it. Bone 0 is "Lower", bone 1 "Upper", each
// with the offset that makes its rest skinning matrix the identity under the
// rig's root transform; the bone map shows bone s in palette entry s. In
// mesh space (after the root transform) the elbow, Upper's origin, lies at
// (0, 5.33, 0). Vertices: 0 at (0, 4.33, 0) on Lower, 1 at (0, 6.33, 0) on
// Upper, 2 at the elbow half on each.
inline Tamber::Mesh::tbBonesPartFile TwoBoneSkin() {
    using Tamber::Mesh::tbSkinnedVertex;
    Tamber::Mesh::tbBonesPartFile file;
    Tamber::Mesh::tbBonesFrame* root = AddFrame(file.skeleton, "Root", platform::math::Identity(), nullptr);
    Tamber::Mesh::tbBonesFrame* lower = AddFrame(file.skeleton, "Lower", platform::math::Identity(), root);
    AddFrame(file.skeleton, "Upper", platform::math::Translation(0.0f, 2.0f, 0.0f), lower);
    const Matrix lowerRest = RigRoot();
    const Matrix upperRest = platform::math::Translation(0.0f, 2.0f, 0.0f) * RigRoot();
    Matrix lowerOffset;
    Matrix upperOffset;
    platform::math::Inverse(lowerRest, lowerOffset);
    platform::math::Inverse(upperRest, upperOffset);
    file.bones = {{"Lower", lowerOffset, nullptr}, {"Upper", upperOffset, nullptr}};
    file.boneMap = {0, 1};
    auto vertex = [](Vec3 p, Vec3 indices, Vec3 weights) {
        tbSkinnedVertex v;
        v.position = {p.x, p.y, p.z, 0.0f};
        v.normal = {0.0f, 0.0f, -1.0f};
        v.blendIndices = indices;
        v.blendWeights = weights;
        return v;
    };
    file.vertices = {vertex({0.0f, 4.33f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}),
                     vertex({0.0f, 6.33f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}),
                     vertex({0.0f, 5.33f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.0f})};
    file.indices = {0, 1, 2};
    return file;
}

// A clip turning "Upper" about its z axis: 0 degrees at tick 0, 90 at 240,
// back to 0 at 480; length 480.
inline Tamber::Mesh::tbBonesClipData BendClip() {
    Tamber::Mesh::tbBonesClipData clip;
    clip.length = 480.0f;
    Tamber::Mesh::tbBonesChannel upper;
    upper.boneName = "Upper";
    upper.rotationKeys = {
        {0, StoredZRotation(0.0f)}, {240, StoredZRotation(kPi / 2.0f)}, {480, StoredZRotation(0.0f)}};
    clip.channels.push_back(std::move(upper));
    return clip;
}

// A box from (-0.5, -0.5, 0.25) to (0.5, 0.25, 0.75) whose four lower corners
// hang from "Lower" and four upper corners from "Upper", a frame 0.75 above
// it, with offsets that make the rest pose the identity. Its faces are wound
// clockwise seen from outside.
inline Tamber::Mesh::tbBonesPartFile SkinnedBox() {
    using Tamber::Mesh::tbSkinnedVertex;
    Tamber::Mesh::tbBonesPartFile file;
    Tamber::Mesh::tbBonesFrame* root = AddFrame(file.skeleton, "Root", platform::math::Identity(), nullptr);
    Tamber::Mesh::tbBonesFrame* lower = AddFrame(file.skeleton, "Lower", platform::math::Identity(), root);
    AddFrame(file.skeleton, "Upper", platform::math::Translation(0.0f, 0.75f, 0.0f), lower);
    Matrix lowerOffset;
    Matrix upperOffset;
    platform::math::Inverse(RigRoot(), lowerOffset);
    platform::math::Inverse(platform::math::Translation(0.0f, 0.75f, 0.0f) * RigRoot(), upperOffset);
    file.bones = {{"Lower", lowerOffset, nullptr}, {"Upper", upperOffset, nullptr}};
    file.boneMap = {0, 1};
    for (int corner = 0; corner < 8; ++corner) {
        const bool top = (corner & 2) != 0;
        tbSkinnedVertex v;
        v.position = {(corner & 1) != 0 ? 0.5f : -0.5f, top ? 0.25f : -0.5f,
                      (corner & 4) != 0 ? 0.75f : 0.25f, 0.0f};
        v.normal = {0.0f, 0.0f, -1.0f};
        v.blendIndices = {top ? 1.0f : 0.0f, 0.0f, 0.0f};
        v.blendWeights = {1.0f, 0.0f, 0.0f};
        file.vertices.push_back(v);
    }
    // Corner bits: 1 = +x, 2 = top, 4 = back. Each face as a clockwise quad.
    const int faces[6][4] = {{2, 3, 1, 0}, {7, 6, 4, 5}, {6, 2, 0, 4},
                             {3, 7, 5, 1}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    for (const auto& f : faces) {
        for (int i : {0, 1, 2, 0, 2, 3}) {
            file.indices.push_back(static_cast<std::uint16_t>(f[i]));
        }
    }
    return file;
}

// A clip that lifts "Upper" from its rest 0.75 to 1.25 at tick 240 and back
// at 480: the box's top rises by 0.25 at tick 120 and by 0.5 at tick 240.
inline Tamber::Mesh::tbBonesClipData StretchClip() {
    Tamber::Mesh::tbBonesClipData clip;
    clip.length = 480.0f;
    Tamber::Mesh::tbBonesChannel upper;
    upper.boneName = "Upper";
    upper.positionKeys = {{0, {0.0f, 0.75f, 0.0f}}, {240, {0.0f, 1.25f, 0.0f}}, {480, {0.0f, 0.75f, 0.0f}}};
    clip.channels.push_back(std::move(upper));
    return clip;
}

// A skin of `bones` bones in a chain, all mapped, and one triangle on bone 0.
inline Tamber::Mesh::tbBonesPartFile ChainSkin(int bones) {
    Tamber::Mesh::tbBonesPartFile file;
    Tamber::Mesh::tbBonesFrame* parent = AddFrame(file.skeleton, "Root", platform::math::Identity(), nullptr);
    for (int i = 0; i < bones; ++i) {
        const std::string name = "Bone" + std::to_string(i);
        parent = AddFrame(file.skeleton, name, platform::math::Identity(), parent);
        file.bones.push_back({name, platform::math::Identity(), nullptr});
        file.boneMap.push_back(i);
    }
    for (int i = 0; i < 3; ++i) {
        Tamber::Mesh::tbSkinnedVertex v;
        v.position = {static_cast<float>(i), 0.0f, 0.0f, 0.0f};
        v.normal = {0.0f, 1.0f, 0.0f};
        v.blendWeights = {1.0f, 0.0f, 0.0f};
        file.vertices.push_back(v);
        file.indices.push_back(static_cast<std::uint16_t>(i));
    }
    return file;
}

// Moves a part file's contents into a part record, as the loader does.
inline void FillPart(Tamber::Mesh::tbBonesMeshDataBasePart& part, Tamber::Mesh::tbBonesPartFile file) {
    std::string missing;
    EXPECT_TRUE(Tamber::Mesh::BindBonesToFrames(file, missing)) << missing;
    part.boneCount = static_cast<int>(file.bones.size());
    part.vertexCount = static_cast<int>(file.vertices.size());
    part.triangleCount = static_cast<int>(file.indices.size() / 3);
    part.vertices = std::move(file.vertices);
    part.indices = std::move(file.indices);
    part.bones = std::move(file.bones);
    part.boneMap = std::move(file.boneMap);
    part.skeleton = std::move(file.skeleton);
}

// The elements of a matrix and of a quaternion, to compare exactly and print
// when they differ.
inline std::array<float, 16> Elements(const Matrix& matrix) {
    std::array<float, 16> elements{};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i] = matrix.m[i / 4][i % 4];
    }
    return elements;
}
inline std::array<float, 4> Elements(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace bones_test
