#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::ProceduralGardens {

// An orientation: forward along the member, side and up across it.
struct tbBranchFrame {
    platform::math::Vec3 forward{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 side{1.0f, 0.0f, 0.0f};
    platform::math::Vec3 up{0.0f, 1.0f, 0.0f};
};

// One point of a member's curve.
struct tbCurveSample {
    platform::math::Vec3 position;
    tbBranchFrame frame;
    // Arc length from the member's start.
    float distance = 0.0f;
};

// One vertex of the wood: its ring direction, texture coordinates, offset in
// the ring's plane and copy index.
struct tbBranchVertex {
    platform::math::Vec3 direction;
    float u = 0.0f;
    float v = 0.0f;
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
    float copyIndex = 0.0f;
};

// The start or the end of one member. A member's curve samples, vertices
// and indices belong to its start node.
struct tbBranchNode {
    int curveKind = 2;
    int sampleCount = 100;
    platform::math::Vec3 position;
    platform::math::Vec3 straightEnd;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    tbBranchFrame frame;
    tbBranchFrame straightFrame;
    int orientByNode = 0;
    platform::math::Vec3 outgoingControl;
    float outgoingTangent = 0.0f;
    platform::math::Vec3 incomingControl;
    float incomingTangent = 0.0f;
    std::vector<tbCurveSample> samples;
    int sides = 0;
    std::vector<tbBranchVertex> vertices;
    // (sides + 1) x (samples + 1) for a member with wood, else 0.
    int vertexCount = 0;
    int triangleCount = 0;
    // Numbered over the part's members with wood; 32 bits, since a large
    // tree's part passes what 16 bits reach.
    std::vector<std::uint32_t> indices;
    float radius = 0.0f;
    int sampleStride = 1;
    float texRepeatLength = 0.0f;
    int winding = 0;
    int endFlag = 0;
    float segmentLength = 0.0f;
    float curveLength = 0.0f;
    // The curve length over the segment fraction: the length of the whole
    // branch this segment begins.
    float nominalLength = 0.0f;
    // The start node of the member this one grows from; -1 for the trunk.
    int parentIndex = -1;
    float whorlAngle = 0.0f;
    float azimuth = 0.0f;
    float tilt = 0.0f;
    float turn = 0.0f;
    float bend = 0.0f;
    float positionOnParent = 0.0f;
    float relativePosition = 0.0f;
    int startFrameMode = 0;
    int hasWood = 1;
    // Set by the wind animation; zero while growing.
    float swayA = 0.0f;
    float swayB = 0.0f;
    float swayOffset = 0.0f;
    platform::math::Vec3 bendAxis;
    platform::math::Vec3 secondAxis;
    float bendAngle = 0.0f;
    float secondAngle = 0.0f;
    int cachedSampleIndex = -1;
    int textureRestart = 0;
    float textureStartOffset = 0.0f;
    float texU0 = 0.0f;
    float texV0 = 0.0f;
    float texU1 = 0.0f;
    float texV1 = 0.0f;
    float texUPerLength = 0.0f;
    int texURange = 0;
    int flat = 0;
    float flatAngle = 0.0f;
    float flatArc = 0.0f;
    float swayFactor = 0.0f;
    float bendFactor = 0.0f;
};

// One cluster of leaves on a member.
struct tbLeafCluster {
    platform::math::Vec3 position;
    float size = 0.0f;
    float distance = 0.0f;
    float relativePosition = 0.0f;
    // The start node of its member.
    int node = 0;
    float heightScale = 1.0f;
    // One of 5 to 8.
    int textureVariant = 5;
    // 0, or the distance from which the cluster is thinned out.
    float thinningDistance = 0.0f;
};

}  // namespace Tamber::ProceduralGardens
