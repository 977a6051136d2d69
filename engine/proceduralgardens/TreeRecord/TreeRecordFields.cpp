/*
 * Ties byte offsets in the branch and leaf record images to the members that hold the values, so
 * one table can serve both reading and writing. The tables are constants handed out as spans, and
 * the type of each member pointer tells whether the bytes are an integer, a float or three floats.
 * CorrectFlags works apart from them, on a record already filled.
 */
#include "engine/proceduralgardens/TreeRecord/TreeRecordFields.h"

#include <array>

namespace Tamber::ProceduralGardens {
namespace {

using B = tbBranchRecord;
using L = tbLeafRecord;

// Scalars take 4 bytes and the two tip offsets 12, so 116 runs to 128 and 128 to 140. The words at
// 152, 156 and 160 have no entry because they announce following records. Max comes before Min in
// some pairs and after it in others, so take each offset from its own row.
constexpr std::array<tbRecordField<B>, 53> kBranchFields = {{
    {"Length", 108, &B::Length},
    {"TipOffsetMax", 116, &B::TipOffsetMax},
    {"TipOffsetMin", 128, &B::TipOffsetMin},
    {"RadiusRatio", 140, &B::RadiusRatio},
    {"CountMin", 144, &B::CountMin},
    {"CountMax", 148, &B::CountMax},
    {"SegmentFractionMax", 164, &B::SegmentFractionMax},
    {"SegmentFractionMin", 168, &B::SegmentFractionMin},
    {"StartMin", 172, &B::StartMin},
    {"StartMax", 176, &B::StartMax},
    {"SpacingMin", 180, &B::SpacingMin},
    {"SpacingMax", 184, &B::SpacingMax},
    {"ShortenTowardTip", 188, &B::ShortenTowardTip},
    {"LengthFactorMin", 192, &B::LengthFactorMin},
    {"LengthFactorMax", 196, &B::LengthFactorMax},
    {"SpreadInWhorl", 224, &B::SpreadInWhorl},
    {"WhorlStep", 228, &B::WhorlStep},
    {"AzimuthMax", 232, &B::AzimuthMax},
    {"AzimuthMin", 236, &B::AzimuthMin},
    {"TiltMax", 240, &B::TiltMax},
    {"TiltMin", 244, &B::TiltMin},
    {"StartTurnMax", 248, &B::StartTurnMax},
    {"StartTurnMin", 252, &B::StartTurnMin},
    {"StartBendMax", 256, &B::StartBendMax},
    {"StartBendMin", 260, &B::StartBendMin},
    {"EndTurnMax", 264, &B::EndTurnMax},
    {"EndTurnMin", 268, &B::EndTurnMin},
    {"EndBendMax", 272, &B::EndBendMax},
    {"EndBendMin", 276, &B::EndBendMin},
    {"StartFrameMode", 280, &B::StartFrameMode},
    {"RandomAzimuth", 284, &B::RandomAzimuth},
    {"BarePeriod", 288, &B::BarePeriod},
    {"Samples", 292, &B::Samples},
    {"OrientByNode", 296, &B::OrientByNode},
    {"Sides", 300, &B::Sides},
    {"Taper", 304, &B::Taper},
    {"TexU0", 308, &B::TexU0},
    {"TexV0", 312, &B::TexV0},
    {"TexU1", 316, &B::TexU1},
    {"TexV1", 320, &B::TexV1},
    {"TexUPerLength", 324, &B::TexUPerLength},
    {"TexURange", 328, &B::TexURange},
    {"RandomTexOffset", 332, &B::RandomTexOffset},
    {"TexRepeatLength", 336, &B::TexRepeatLength},
    {"Flat", 340, &B::Flat},
    {"FlatAngle", 344, &B::FlatAngle},
    {"FlatArc", 348, &B::FlatArc},
    {"LengthStep", 352, &B::LengthStep},
    {"TiltStep", 356, &B::TiltStep},
    {"AzimuthStepMin", 360, &B::AzimuthStepMin},
    {"AzimuthStepMax", 364, &B::AzimuthStepMax},
    {"SwayFactor", 368, &B::SwayFactor},
    {"BendFactor", 372, &B::BendFactor},
}};

// The same offset differs in meaning between record kinds: 116 is StepMin here but TipOffsetMax in
// a branch.
constexpr std::array<tbRecordField<L>, 8> kLeafFields = {{
    {"FirstMin", 108, &L::FirstMin},
    {"FirstMax", 112, &L::FirstMax},
    {"StepMin", 116, &L::StepMin},
    {"StepMax", 120, &L::StepMax},
    {"PerStepMin", 124, &L::PerStepMin},
    {"PerStepMax", 128, &L::PerStepMax},
    {"SizeMin", 164, &L::SizeMin},
    {"SizeMax", 168, &L::SizeMax},
}};

}  // namespace

std::span<const tbRecordField<tbBranchRecord>> BranchRecordFields() {
    return kBranchFields;
}

std::span<const tbRecordField<tbLeafRecord>> LeafRecordFields() {
    return kLeafFields;
}

tbBranchRecord::tbBranchRecord() = default;
// Releases leaf, next and child, each of which releases its own, so the call depth follows the
// nesting.
tbBranchRecord::~tbBranchRecord() = default;

tbCorrectedFlags CorrectFlags(const tbBranchRecord& record) {
    tbCorrectedFlags flags{record.Flat, record.TexURange, record.RandomTexOffset};
    // Only the value 1 is corrected: Flat 1 with 3 sides becomes 0, while any other value passes
    // through.
    if (flags.Flat == 1 && record.Sides < 4) {
        flags.Flat = 0;
    }
    // A range of 0 to 0.5 turns the flag on, and so does a default record, whose TexU1 is 0.
    if (flags.TexURange == 0 && (record.TexU0 != 0.0f || record.TexU1 != 1.0f)) {
        flags.TexURange = 1;
    }
    if (flags.RandomTexOffset == 1 && record.TexRepeatLength == 0.0f) {
        flags.RandomTexOffset = 0;
    }
    return flags;
}

}  // namespace Tamber::ProceduralGardens
