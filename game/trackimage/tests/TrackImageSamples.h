/*
 * Builds a small track image with fixed values in memory for tests. MakeSampleImage is the top of
 * the chain: it joins a preset piece, a free-form piece and a support. The free-form piece starts
 * out as a preset piece and then gets its steps, and both kinds take their end nodes from
 * MakeNode. The functions share no state, so each call gives a fresh value.
 */
#pragma once

#include "engine/spline/SplineStep/SplineStep.h"
#include "game/trackimage/TrackImageFile/TrackImageFile.h"

namespace trackimage_test {

namespace pm = platform::math;

inline Tamber::tbTrackNode MakeNode(const pm::Vec3& position) {
    Tamber::tbTrackNode node;
    node.position = position;
    node.rotation = {0.0f, 0.1f, 0.0f};
    node.stepCount = 100;
    node.inTangentLength = 50.0f;
    node.outTangentLength = 50.0f;
    return node;
}

inline Tamber::tbTrackImagePiece MakePresetPiece(int presetIndex, float z) {
    Tamber::tbTrackImagePiece piece;
    piece.startNode = MakeNode({0.0f, 5.0f, z});
    // The 84 lets pieces be laid end to end: a piece at z = 0 ends at 84, which is where
    // MakeSampleImage starts the second one.
    piece.endNode = MakeNode({0.0f, 5.0f, z + 84.0f});
    piece.presetIndex = presetIndex;
    piece.styleIndex = 3;
    return piece;
}

// A free-form piece of 100 steps, one foot apart along z.
inline Tamber::tbTrackImagePiece MakeFreeFormPiece(float z, bool shown) {
    Tamber::tbTrackImagePiece piece = MakePresetPiece(Tamber::kFreeFormPreset, z);
    for (int index = 0; index < 100; ++index) {
        Tamber::tbSplineStep step;
        step.position = {0.0f, 5.0f, z + static_cast<float>(index)};
        step.forward = {0.0f, 0.0f, 1.0f};
        step.side = {1.0f, 0.0f, 0.0f};
        step.up = {0.0f, 1.0f, 0.0f};
        step.distance = static_cast<float>(index);
        // Comes after the position and axes are filled in, since the call gets nothing but the
        // step to work from.
        Tamber::UpdateFrameMatrix(step);
        piece.steps.push_back(step);
    }
    piece.shown = shown;
    return piece;
}

// A leg, a brace attached to the leg's end, and a free foot.
inline Tamber::tbTrackImageSupport MakeSupport() {
    Tamber::tbTrackImageSupport support;
    support.type = 7;
    support.position = {10.0f, 20.0f, 30.0f};
    support.rotation = {0.5f, 0.0f, 0.0f};
    support.up = {0.0f, 1.0f, 0.0f};
    support.followSplineIndex = 1;
    support.followDistance = 12.5f;
    for (int index = 0; index < 3; ++index) {
        Tamber::Mesh::tbCylinderDesc cylinder;
        cylinder.radius = 0.5f;
        // Lengths come out as 4, 5 and 6 and centres at y = 0, -2 and -4, so no two cylinders are
        // alike.
        cylinder.length = 4.0f + static_cast<float>(index);
        cylinder.segments = 8;
        cylinder.centre = {0.0f, -2.0f * static_cast<float>(index), 0.0f};
        cylinder.direction = {0.0f, -1.0f, 0.0f};
        cylinder.extendToHit = index == 0 ? 1 : 0;
        cylinder.startJoinIndex = -1;
        cylinder.endJoinIndex = -1;
        cylinder.startPoint = {10.0f, 18.0f, 30.0f};
        cylinder.endPoint = {10.0f, 0.0f, 30.0f};
        support.cylinders.push_back(cylinder);
    }
    // Index 1 exists only once the loop has added its cylinders. The other two keep -1 in both
    // join indices.
    support.cylinders[1].startJoin = Tamber::Mesh::tbCylinderDesc::kAttach;
    support.cylinders[1].startJoinIndex = 0;
    return support;
}

// A preset-0 piece, a hidden free-form piece, the circuit closed and one
// support of three cylinders.
inline Tamber::tbTrackImage MakeSampleImage() {
    Tamber::tbTrackImage image;
    image.pieces.push_back(MakePresetPiece(0, 0.0f));
    image.pieces.push_back(MakeFreeFormPiece(84.0f, false));
    image.circuitClosed = true;
    image.stationLinked = true;
    image.cursorSplineIndex = 1;
    image.cursorDistance = 40.0f;
    image.supports.push_back(MakeSupport());
    return image;
}

}  // namespace trackimage_test
