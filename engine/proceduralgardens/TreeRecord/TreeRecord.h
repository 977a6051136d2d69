#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tamber::ProceduralGardens {

// The clusters of leaves along every member of the branch record that
// carries it. `image` is the record as read (244 bytes); the named fields are
// parsed from it and written back over it, every other byte kept.
struct tbLeafRecord {
    static constexpr std::size_t kSize = 244;

    std::array<std::uint8_t, kSize> image = {};
    float FirstMin = 0.0f;
    float FirstMax = 0.0f;
    float StepMin = 0.0f;
    float StepMax = 0.0f;
    std::int32_t PerStepMin = 0;
    std::int32_t PerStepMax = 0;
    float SizeMin = 0.0f;
    float SizeMax = 0.0f;
};

// One level of branching: the trunk (the root), the side branches grown along
// a member of the level above (a child) or the next segment of the same
// branch (a next). A value drawn from ...Min to ...Max is Min at r = 0 and
// Max at r = 1. `image` is the record as read (432 bytes); the flag words at
// 152, 156 and 160 are kept there as read, the records they announce hang
// off `child`, `next` and `leaf`.
struct tbBranchRecord {
    static constexpr std::size_t kSize = 432;
    using Vec3 = std::array<float, 3>;

    tbBranchRecord();
    ~tbBranchRecord();
    tbBranchRecord(const tbBranchRecord&) = delete;
    tbBranchRecord& operator=(const tbBranchRecord&) = delete;

    std::array<std::uint8_t, kSize> image = {};
    float Length = 0.0f;
    Vec3 TipOffsetMax = {};
    Vec3 TipOffsetMin = {};
    float RadiusRatio = 0.0f;
    std::int32_t CountMin = 0;
    std::int32_t CountMax = 0;
    float SegmentFractionMax = 0.0f;
    float SegmentFractionMin = 0.0f;
    float StartMin = 0.0f;
    float StartMax = 0.0f;
    float SpacingMin = 0.0f;
    float SpacingMax = 0.0f;
    std::int32_t ShortenTowardTip = 0;
    float LengthFactorMin = 0.0f;
    float LengthFactorMax = 0.0f;
    std::int32_t SpreadInWhorl = 0;
    float WhorlStep = 0.0f;
    float AzimuthMax = 0.0f;
    float AzimuthMin = 0.0f;
    float TiltMax = 0.0f;
    float TiltMin = 0.0f;
    float StartTurnMax = 0.0f;
    float StartTurnMin = 0.0f;
    float StartBendMax = 0.0f;
    float StartBendMin = 0.0f;
    float EndTurnMax = 0.0f;
    float EndTurnMin = 0.0f;
    float EndBendMax = 0.0f;
    float EndBendMin = 0.0f;
    std::int32_t StartFrameMode = 0;
    std::int32_t RandomAzimuth = 0;
    std::int32_t BarePeriod = 0;
    std::int32_t Samples = 1;
    std::int32_t OrientByNode = 0;
    std::int32_t Sides = 1;
    std::int32_t Taper = 0;
    float TexU0 = 0.0f;
    float TexV0 = 0.0f;
    float TexU1 = 0.0f;
    float TexV1 = 0.0f;
    float TexUPerLength = 0.0f;
    std::int32_t TexURange = 0;
    std::int32_t RandomTexOffset = 0;
    float TexRepeatLength = 0.0f;
    std::int32_t Flat = 0;
    float FlatAngle = 0.0f;
    float FlatArc = 0.0f;
    float LengthStep = 0.0f;
    float TiltStep = 0.0f;
    float AzimuthStepMin = 0.0f;
    float AzimuthStepMax = 0.0f;
    float SwayFactor = 0.0f;
    float BendFactor = 0.0f;

    std::unique_ptr<tbBranchRecord> child;
    std::unique_ptr<tbBranchRecord> next;
    std::unique_ptr<tbLeafRecord> leaf;
};

// The head of one tree: its record (208 bytes, kept as read) and the root
// branch record.
struct tbTreeRecord {
    static constexpr std::size_t kSize = 208;

    std::array<std::uint8_t, kSize> image = {};
    std::unique_ptr<tbBranchRecord> root;
};

// The three flags the generation reads of a branch record, made consistent:
// a flat section needs four sides, a texture range other than 0 to 1 needs
// `TexURange`, a random texture offset needs a repeat length. The record
// itself stays as read.
struct tbCorrectedFlags {
    std::int32_t Flat = 0;
    std::int32_t TexURange = 0;
    std::int32_t RandomTexOffset = 0;
};
tbCorrectedFlags CorrectFlags(const tbBranchRecord& record);

}  // namespace Tamber::ProceduralGardens
