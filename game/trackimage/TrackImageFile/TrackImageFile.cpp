/*
 * Turns the little-endian bytes of a track image into a tbTrackImage and back. Reading walks the
 * bytes once from front to back, checks values as they come and stops at the first broken rule
 * with the file name, the byte offset and the rule. Writing puts out the same fields in the same
 * order but checks nothing. The two sides share no layout table, so a field added to one must be
 * added to the other and to the size constants. Counts are held against the bytes left before a
 * list is sized, so a wrong count cannot cause a huge allocation.
 */
#include "game/trackimage/TrackImageFile/TrackImageFile.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <utility>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescCheck.h"
#include "engine/spline/SplineStep/SplineStepRecord.h"
#include "game/track/TrackPresets/TrackPresetValues.h"
#include "platform/math/Vector.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Text.h"

namespace Tamber {

namespace {

namespace pm = platform::math;

constexpr std::size_t kHeaderSize = 8;
// A node image: a 4-byte pointer slot, position, rotation, step count, the
// two tangent lengths and the two bank eases.
constexpr std::size_t kNodeSize = 48;
// Two nodes, the preset and the style.
constexpr std::size_t kPieceSize = 2 * kNodeSize + 8;
constexpr std::size_t kTrackStateSize = 20;
// Type, P, R, U, the follower's spline index and distance, D.
constexpr std::size_t kSupportHeadSize = 52;
// Radius, length and side count take 12 bytes, centre and direction 24, the ground flag 1, the
// four join values 16 and the two end points 24: 77 in all, with no padding after the single byte.
constexpr std::size_t kCylinderSize = 77;
// The least a support can take: its head, one description with one cylinder.
constexpr std::size_t kMinSupportSize = kSupportHeadSize + 4 + kCylinderSize;
// The parser accepts no other count and the writer always puts this one.
constexpr int kSupportDescriptionCount = 1;
// Wide bounds around unit length: rounding in a stored vector passes, a zero vector does not. A
// vector that passes is therefore not necessarily normalised.
constexpr float kMinDirectionLength = 0.5f;
constexpr float kMaxDirectionLength = 2.0f;

bool Finite(const pm::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The limit is inclusive and holds for x and z only; the height y just has to be finite.
bool InWorld(const pm::Vec3& v) {
    return Finite(v) && std::fabs(v.x) <= kTrackImageWorldLimit && std::fabs(v.z) <= kTrackImageWorldLimit;
}

bool IsDirection(const pm::Vec3& v) {
    if (!Finite(v)) {
        return false;
    }
    const float length = pm::Length(v);
    return length >= kMinDirectionLength && length <= kMaxDirectionLength;
}

// The matrix only has to be finite. It is not compared with the position and the vectors stored
// beside it, so agreement between them is not promised.
bool StepIsSound(const tbSplineStep& step) {
    for (const auto& row : step.matrix.m) {
        for (const float value : row) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return InWorld(step.position) && IsDirection(step.forward) && IsDirection(step.side) &&
           IsDirection(step.up) && std::isfinite(step.distance);
}

// Reads one image field by field; the first value that breaks a rule stops it
// with the offset where that value starts.
class TrackImageParser {
public:
    // The parser keeps the name as a view and the error as a reference, so both must outlive it.
    // The error is written only on failure.
    TrackImageParser(std::span<const std::uint8_t> bytes, std::string_view fileName, std::string& error)
        : m_Reader(bytes), m_FileName(fileName), m_Error(error) {}

    // May leave the image partly filled when it returns false, which is why ReadTrackImage hands
    // in a local one.
    bool Parse(tbTrackImage& image) {
        std::int32_t version = 0;
        std::int32_t pieceCount = 0;
        if (!Int(version, "the version")) {
            return false;
        }
        // Only an exact match is read, so a layout change needs a new version number for older
        // images to be refused.
        if (version != kTrackImageVersion) {
            return Fail(m_FieldStart, fmt::format("version {} is not {}", version, kTrackImageVersion));
        }
        if (!Int(pieceCount, "the piece count")) {
            return false;
        }
        // The count includes two pieces that have no record: 5 means 3 stored records, and 2 or
        // less means none.
        if (pieceCount > kMaxTrackImagePieceCount) {
            return Fail(m_FieldStart,
                        fmt::format("piece count {} is above {}", pieceCount, kMaxTrackImagePieceCount));
        }
        // The level lays the first two pieces itself.
        const std::size_t storedPieces = pieceCount > 2 ? static_cast<std::size_t>(pieceCount) - 2 : 0;
        // Must come before the resize. A piece takes at least 104 bytes, two nodes of 48 and two
        // integers; a free-form piece takes more, and its own reads check that.
        if (!Fits(storedPieces, kPieceSize, "piece records")) {
            return false;
        }
        image.pieces.resize(storedPieces);
        for (tbTrackImagePiece& piece : image.pieces) {
            if (!Piece(piece)) {
                return false;
            }
        }
        // One spline for each stored piece. This number bounds the cursor's index here and the
        // index of each support later.
        const int splineCount = static_cast<int>(storedPieces);
        std::int32_t circuitClosed = 0;
        std::int32_t stationLinked = 0;
        std::int32_t supportCount = 0;
        // The chain stops at the first failure, and the order of its operands is the order of the
        // fields in the file.
        if (!Int(circuitClosed, "the circuit flag") || !Int(stationLinked, "the station flag") ||
            !SplineIndex(image.cursorSplineIndex, splineCount, "the placement cursor's spline index") ||
            !FiniteFloat(image.cursorDistance, "the placement cursor's distance") ||
            !Int(supportCount, "the support count")) {
            return false;
        }
        image.circuitClosed = circuitClosed != 0;
        image.stationLinked = stationLinked != 0;
        // Has to come before the casts below, where -1 would turn into an enormous unsigned count.
        if (supportCount < 0) {
            return Fail(m_FieldStart, fmt::format("support count {} is negative", supportCount));
        }
        if (!Fits(static_cast<std::size_t>(supportCount), kMinSupportSize, "support records")) {
            return false;
        }
        image.supports.resize(static_cast<std::size_t>(supportCount));
        for (tbTrackImageSupport& support : image.supports) {
            if (!Support(support, splineCount)) {
                return false;
            }
        }
        return true;
    }

private:
    // The constant false lets callers write a check as "condition || Fail(...)" and return the
    // result directly.
    bool Fail(std::size_t offset, std::string_view rule) {
        m_Error = fmt::format("{}: byte {}: {}", m_FileName, offset, rule);
        return false;
    }

    // Reports where the field starts, not where the bytes ran out, so m_FieldStart must be set
    // before the read.
    bool Truncated(std::string_view field) {
        return Fail(m_FieldStart, fmt::format("the image ends inside {}", field));
    }

    // Whether `count` records of at least `size` bytes each can follow.
    bool Fits(std::size_t count, std::size_t size, std::string_view what) {
        // Dividing the bytes left avoids a product that could overflow. With 250 bytes left and
        // 104 a piece, 250 / 104 = 2, so a count of 3 is refused.
        if (count > m_Reader.Remaining() / size) {
            return Fail(m_FieldStart, fmt::format("{} {} need at least {} bytes, {} are left", count, what,
                                                  count * size, m_Reader.Remaining()));
        }
        return true;
    }

    // Leaves m_FieldStart on this integer, so a caller that finds the value out of range can still
    // name the right byte, provided it does so before the next read.
    bool Int(std::int32_t& value, std::string_view field) {
        m_FieldStart = m_Reader.Offset();
        return m_Reader.ReadI32(value) || Truncated(field);
    }

    // Both bounds are inclusive, and the target is written only once the value has passed.
    bool IntInRange(int& value, int first, int last, std::string_view field) {
        std::int32_t read = 0;
        if (!Int(read, field)) {
            return false;
        }
        if (read < first || read > last) {
            return Fail(m_FieldStart, fmt::format("{} {} is not {} to {}", field, read, first, last));
        }
        value = read;
        return true;
    }

    // An index into the splines of the image's pieces (0 when it has none).
    bool SplineIndex(int& value, int splineCount, std::string_view field) {
        // Five splines allow 0 to 4. Without any, 0 is still accepted, so the index alone does not
        // prove that a spline exists.
        return IntInRange(value, 0, splineCount > 0 ? splineCount - 1 : 0, field);
    }

    bool FiniteFloat(float& value, std::string_view field) {
        m_FieldStart = m_Reader.Offset();
        if (!m_Reader.ReadFloat(value)) {
            return Truncated(field);
        }
        return std::isfinite(value) || Fail(m_FieldStart, fmt::format("{} is not a finite number", field));
    }

    bool Vec3(pm::Vec3& value, std::string_view field) {
        m_FieldStart = m_Reader.Offset();
        const std::size_t start = m_FieldStart;
        // The three components count as one field: whichever is missing or not finite, the error
        // gives the offset of x.
        if (!m_Reader.ReadFloat(value.x) || !m_Reader.ReadFloat(value.y) || !m_Reader.ReadFloat(value.z)) {
            return Truncated(field);
        }
        m_FieldStart = start;
        return Finite(value) || Fail(start, fmt::format("{} is not finite", field));
    }

    bool Position(pm::Vec3& value, std::string_view field) {
        if (!Vec3(value, field)) {
            return false;
        }
        // Relies on Vec3 leaving m_FieldStart on the first byte of the vector.
        return InWorld(value) ||
               Fail(m_FieldStart, fmt::format("{} lies outside the world (x and z within {})", field,
                                              kTrackImageWorldLimit));
    }

    bool Direction(pm::Vec3& value, std::string_view field) {
        if (!Vec3(value, field)) {
            return false;
        }
        return IsDirection(value) ||
               Fail(m_FieldStart, fmt::format("{} is not of length {} to {}", field, kMinDirectionLength,
                                              kMaxDirectionLength));
    }

    // The bytes are consumed without being looked at, so a node's pointer slot may hold anything.
    bool Skip(std::size_t size, std::string_view field) {
        m_FieldStart = m_Reader.Offset();
        std::span<const std::uint8_t> skipped;
        return m_Reader.ReadBytes(size, skipped) || Truncated(field);
    }

    bool Node(tbTrackNode& node, std::string_view which) {
        const std::string field = fmt::format("the {} node", which);
        // The step count has the same lower and upper bound, so kTrackPresetStepCount is the one
        // value accepted.
        if (!Skip(4, field) || !Position(node.position, field + "'s position") ||
            !Vec3(node.rotation, field + "'s rotation") ||
            !IntInRange(node.stepCount, kTrackPresetStepCount, kTrackPresetStepCount,
                        field + "'s step count")) {
            return false;
        }
        // The file has the in tangent before the out tangent, but the ease out before the ease in.
        // ImageWriter::Node keeps the same order, and a swap on one side would go unnoticed, as
        // all four are plain finite floats.
        return FiniteFloat(node.inTangentLength, field + "'s in tangent") &&
               FiniteFloat(node.outTangentLength, field + "'s out tangent") &&
               FiniteFloat(node.bankEaseOut, field + "'s bank ease out") &&
               FiniteFloat(node.bankEaseIn, field + "'s bank ease in");
    }

    bool Piece(tbTrackImagePiece& piece) {
        if (!Node(piece.startNode, "start") || !Node(piece.endNode, "end") ||
            !IntInRange(piece.presetIndex, 0, kTrackPresetCount - 1, "the preset") ||
            !IntInRange(piece.styleIndex, 0, kTrackImageStyleCount - 1, "the style")) {
            return false;
        }
        // Only a free-form piece is followed by steps and a shown flag. For any other preset the
        // next byte already belongs to the next record, and piece.shown keeps the value it had.
        if (piece.presetIndex != kFreeFormPreset) {
            return true;
        }
        // Set by hand because the block is read directly from m_Reader and not through one of the
        // helpers.
        m_FieldStart = m_Reader.Offset();
        std::span<const std::uint8_t> records;
        if (!m_Reader.ReadBytes(kTrackPresetStepCount * kSplineStepRecordSize, records)) {
            return Truncated("the free-form piece's steps");
        }
        piece.steps.reserve(kTrackPresetStepCount);
        for (std::size_t index = 0; index < kTrackPresetStepCount; ++index) {
            const std::size_t offset = index * kSplineStepRecordSize;
            piece.steps.push_back(
                ReadSplineStepRecord(records.subspan(offset).first<kSplineStepRecordSize>()));
            // StepIsSound does not say which value failed, so the error gives the first byte of
            // the step and lists all the rules. Step 3, for example, is reported at the block's
            // start plus three record sizes.
            if (!StepIsSound(piece.steps.back())) {
                return Fail(
                    m_FieldStart + offset,
                    fmt::format("step {} has a value that is not finite, a position outside the world "
                                "or a vector not of length {} to {}",
                                index, kMinDirectionLength, kMaxDirectionLength));
            }
        }
        std::int32_t shown = 0;
        if (!Int(shown, "the shown flag")) {
            return false;
        }
        // Any value but 0 counts as true, and the writer puts 1, so a flag stored as 5 comes back
        // out as 1.
        piece.shown = shown != 0;
        return true;
    }

    bool Cylinder(Mesh::tbCylinderDesc& cylinder) {
        std::int32_t segments = 0;
        if (!FiniteFloat(cylinder.radius, "a cylinder's radius") ||
            !FiniteFloat(cylinder.length, "a cylinder's length") ||
            !Int(segments, "a cylinder's side count") || !Vec3(cylinder.centre, "a cylinder's centre") ||
            !Direction(cylinder.direction, "a cylinder's direction")) {
            return false;
        }
        cylinder.segments = segments;
        m_FieldStart = m_Reader.Offset();
        std::span<const std::uint8_t> ground;
        if (!m_Reader.ReadBytes(1, ground)) {
            return Truncated("a cylinder's ground flag");
        }
        cylinder.extendToHit = ground[0];
        // The join values are taken as they come, without a range check at this point; Support
        // hands the complete set to FindCylinderProblem after the last cylinder is read.
        return Int(cylinder.startJoin, "a cylinder's start join") &&
               Int(cylinder.endJoin, "a cylinder's end join") &&
               Int(cylinder.startJoinIndex, "a cylinder's start link") &&
               Int(cylinder.endJoinIndex, "a cylinder's end link") &&
               Vec3(cylinder.startPoint, "a cylinder's start point") &&
               Vec3(cylinder.endPoint, "a cylinder's end point");
    }

    bool Support(tbTrackImageSupport& support, int splineCount) {
        std::int32_t descriptionCount = 0;
        std::int32_t cylinderCount = 0;
        if (!IntInRange(support.type, 0, kTrackImageSupportTypeCount - 1, "the support type") ||
            !Position(support.position, "the support's position") ||
            !Vec3(support.rotation, "the support's rotation") ||
            !Direction(support.up, "the support's up vector") ||
            !SplineIndex(support.followSplineIndex, splineCount, "the support's spline index") ||
            !FiniteFloat(support.followDistance, "the support's distance") ||
            !Int(descriptionCount, "the description count")) {
            return false;
        }
        if (descriptionCount != kSupportDescriptionCount) {
            return Fail(m_FieldStart, fmt::format("description count {} is not {}", descriptionCount,
                                                  kSupportDescriptionCount));
        }
        if (!Int(cylinderCount, "the cylinder count")) {
            return false;
        }
        // Kept aside because reading the cylinders moves m_FieldStart on. A problem with the set
        // as a whole is reported at the count, as it belongs to no single field.
        const std::size_t countStart = m_FieldStart;
        // Zero and negative counts end here, before the cast to an unsigned size.
        if (cylinderCount < 1) {
            return Fail(countStart, fmt::format("cylinder count {} is below 1", cylinderCount));
        }
        if (!Fits(static_cast<std::size_t>(cylinderCount), kCylinderSize, "cylinder records")) {
            return false;
        }
        support.cylinders.resize(static_cast<std::size_t>(cylinderCount));
        for (Mesh::tbCylinderDesc& cylinder : support.cylinders) {
            if (!Cylinder(cylinder)) {
                return false;
            }
        }
        // These pointers lead into support.cylinders, so that vector must not grow or shrink while
        // they are in use.
        std::vector<const Mesh::tbCylinderDesc*> cylinders;
        cylinders.reserve(support.cylinders.size());
        for (const Mesh::tbCylinderDesc& cylinder : support.cylinders) {
            cylinders.push_back(&cylinder);
        }
        // An empty text means that no problem was found; otherwise it is turned from wide
        // characters into UTF-8 for the message.
        const std::wstring problem = Mesh::FindCylinderProblem(cylinders);
        return problem.empty() || Fail(countStart, fmt::format("the support's cylinders cannot be built: {}",
                                                               platform::os::ToUtf8(problem)));
    }

    platform::os::ByteReader m_Reader;
    std::string_view m_FileName;
    std::string& m_Error;
    // Offset of the field being read, and the place most errors name. A new helper has to set it
    // before it touches m_Reader.
    std::size_t m_FieldStart = 0;
};

// Appends little-endian fields.
class ImageWriter {
public:
    // The bits are carried over unchanged, so negative numbers keep their two's complement form
    // and a float read from an image is written back with the same bytes.
    void Int(std::int32_t value) { Put(std::bit_cast<std::uint32_t>(value)); }
    void Float(float value) { Put(std::bit_cast<std::uint32_t>(value)); }
    void Vec3(const pm::Vec3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Byte(std::uint8_t value) { m_Bytes.push_back(value); }

    void Node(const tbTrackNode& node) {
        // Fills the four bytes that the parser skips at the start of a node.
        Int(0);
        Vec3(node.position);
        Vec3(node.rotation);
        Int(node.stepCount);
        Float(node.inTangentLength);
        Float(node.outTangentLength);
        Float(node.bankEaseOut);
        Float(node.bankEaseIn);
    }

    void Step(const tbSplineStep& step) {
        const std::size_t at = m_Bytes.size();
        // Room is made first and the record is then written in place. The span below has to be
        // taken after the resize, which may move the bytes.
        m_Bytes.resize(at + kSplineStepRecordSize);
        WriteSplineStepRecord(step,
                              std::span<std::uint8_t>(m_Bytes).subspan(at).first<kSplineStepRecordSize>());
    }

    void Cylinder(const Mesh::tbCylinderDesc& cylinder) {
        Float(cylinder.radius);
        Float(cylinder.length);
        Int(cylinder.segments);
        Vec3(cylinder.centre);
        Vec3(cylinder.direction);
        // The only field narrower than four bytes, so whatever follows it in the image may be
        // unaligned.
        Byte(cylinder.extendToHit);
        Int(cylinder.startJoin);
        Int(cylinder.endJoin);
        Int(cylinder.startJoinIndex);
        Int(cylinder.endJoinIndex);
        Vec3(cylinder.startPoint);
        Vec3(cylinder.endPoint);
    }

    // Moves the buffer out, so this is the last call to make on a writer.
    std::vector<std::uint8_t> Take() { return std::move(m_Bytes); }

private:
    void Put(std::uint32_t value) {
        const std::size_t at = m_Bytes.size();
        // The pointer below is taken after this resize for the same reason as in Step: growing may
        // move the buffer.
        m_Bytes.resize(at + 4);
        platform::os::PutU32(m_Bytes.data() + at, value);
    }

    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace

// On failure the caller's image keeps its old content and error holds the message; on success
// error is left as it was.
bool ReadTrackImage(std::span<const std::uint8_t> bytes, std::string_view fileName, tbTrackImage& image,
                    std::string& error) {
    // An image of exactly the limit passes. The offset named in the error is that of the first
    // byte too many.
    if (bytes.size() > kMaxTrackImageSize) {
        error = fmt::format("{}: byte {}: the image is {} bytes, more than {}", fileName, kMaxTrackImageSize,
                            bytes.size(), kMaxTrackImageSize);
        return false;
    }
    // Parsed into a local first, so a half-read image never reaches the caller.
    tbTrackImage read;
    if (!TrackImageParser(bytes, fileName, error).Parse(read)) {
        return false;
    }
    image = std::move(read);
    return true;
}

// Nothing is checked here, so the caller must supply values that the parser's rules allow if the
// image is to be read again.
std::vector<std::uint8_t> WriteTrackImage(const tbTrackImage& image) {
    ImageWriter out;
    out.Int(kTrackImageVersion);
    // Adds the two pieces that have no record, the reverse of what Parse takes off: three pieces
    // are written as 5, an empty list as 2.
    out.Int(static_cast<std::int32_t>(image.pieces.size() + 2));
    for (const tbTrackImagePiece& piece : image.pieces) {
        out.Node(piece.startNode);
        out.Node(piece.endNode);
        out.Int(piece.presetIndex);
        out.Int(piece.styleIndex);
        // Must stay the same condition as in the parser's Piece, or each field after this one
        // would be read from the wrong place.
        if (piece.presetIndex == kFreeFormPreset) {
            // Writes as many steps as the piece holds, while the parser takes exactly
            // kTrackPresetStepCount; a free-form piece must therefore hold that number.
            for (const tbSplineStep& step : piece.steps) {
                out.Step(step);
            }
            out.Int(piece.shown ? 1 : 0);
        }
    }
    out.Int(image.circuitClosed ? 1 : 0);
    out.Int(image.stationLinked ? 1 : 0);
    out.Int(image.cursorSplineIndex);
    out.Float(image.cursorDistance);
    out.Int(static_cast<std::int32_t>(image.supports.size()));
    for (const tbTrackImageSupport& support : image.supports) {
        out.Int(support.type);
        out.Vec3(support.position);
        out.Vec3(support.rotation);
        out.Vec3(support.up);
        out.Int(support.followSplineIndex);
        out.Float(support.followDistance);
        out.Int(kSupportDescriptionCount);
        // At least one cylinder is needed for the result to be readable, since the parser refuses
        // a count below 1.
        out.Int(static_cast<std::int32_t>(support.cylinders.size()));
        for (const Mesh::tbCylinderDesc& cylinder : support.cylinders) {
            out.Cylinder(cylinder);
        }
    }
    return out.Take();
}

}  // namespace Tamber
