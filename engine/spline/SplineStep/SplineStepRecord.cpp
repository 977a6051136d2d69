/*
 * Packs a spline step into its fixed 120-byte record and unpacks it again, one float at a time, so
 * the layout depends on neither struct padding nor the host's byte order. The writer and the
 * reader take their positions from the same constants, so a field moved in one has to move in the
 * other.
 */
#include "engine/spline/SplineStep/SplineStepRecord.h"

#include "platform/os/LittleEndian.h"

namespace Tamber {

namespace {

// The four vectors of 12 bytes fill bytes 4 to 51, so the distance starts at 52 and the matrix at
// 56; its sixteen floats end at 120, the record size.
constexpr std::size_t kVectorsOffset = 4;
constexpr std::size_t kDistanceOffset = 52;
constexpr std::size_t kMatrixOffset = 56;

void PutVector(std::uint8_t* out, const Vec3& v) {
    platform::os::PutFloat(out, v.x);
    platform::os::PutFloat(out + 4, v.y);
    platform::os::PutFloat(out + 8, v.z);
}

Vec3 GetVector(const std::uint8_t* in) {
    return {platform::os::GetFloat(in), platform::os::GetFloat(in + 4), platform::os::GetFloat(in + 8)};
}

}  // namespace

void WriteSplineStepRecord(const tbSplineStep& step, std::span<std::uint8_t, kSplineStepRecordSize> out) {
    std::uint8_t* bytes = out.data();
    platform::os::PutU32(bytes, 0);
    PutVector(bytes + kVectorsOffset, step.position);
    PutVector(bytes + kVectorsOffset + 12, step.forward);
    PutVector(bytes + kVectorsOffset + 24, step.side);
    PutVector(bytes + kVectorsOffset + 36, step.up);
    platform::os::PutFloat(bytes + kDistanceOffset, step.distance);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Entry [row][column] goes to 56 + 16 x row + 4 x column: m[3][0] at byte 104, m[3][3]
            // at 116.
            platform::os::PutFloat(
                bytes + kMatrixOffset + std::ptrdiff_t{16} * row + std::ptrdiff_t{4} * column,
                step.matrix.m[row][column]);
        }
    }
}

tbSplineStep ReadSplineStepRecord(std::span<const std::uint8_t, kSplineStepRecordSize> in) {
    const std::uint8_t* bytes = in.data();
    tbSplineStep step;
    step.position = GetVector(bytes + kVectorsOffset);
    step.forward = GetVector(bytes + kVectorsOffset + 12);
    step.side = GetVector(bytes + kVectorsOffset + 24);
    step.up = GetVector(bytes + kVectorsOffset + 36);
    step.distance = platform::os::GetFloat(bytes + kDistanceOffset);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            step.matrix.m[row][column] = platform::os::GetFloat(
                bytes + kMatrixOffset + std::ptrdiff_t{16} * row + std::ptrdiff_t{4} * column);
        }
    }
    return step;
}

}  // namespace Tamber
