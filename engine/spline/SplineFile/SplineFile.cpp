/*
 * Decodes the bytes of a spline file into sets, splines and knots, and converts a knot into the
 * tangent lengths and yaw of a spline node. The reader goes through the bytes once, front to back,
 * checking each count before making room for its items. The first failure writes the error text
 * and sends false up through the callers until Read returns nothing, so a half-filled result never
 * gets out.
 */
#include "engine/spline/SplineFile/SplineFile.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/math/Vector.h"
#include "platform/os/LittleEndian.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Good for one Read, since the position only moves forward. It keeps a view of the file name and a
// reference to the error string, so both must outlive it.
class tbSplineFileReader {
public:
    tbSplineFileReader(std::span<const std::uint8_t> bytes, std::string_view fileName, std::string& error)
        : m_Reader(bytes), m_FileName(fileName), m_Error(error) {}

    std::optional<tbSplineFileData> Read() {
        tbSplineFileData data;
        std::int32_t setCount = 0;
        // Each set takes at least the 4 bytes of its own spline count.
        if (!ReadCount(setCount, 4, "the set count")) {
            return std::nullopt;
        }
        data.sets.resize(static_cast<std::size_t>(setCount));
        for (std::int32_t s = 0; s < setCount; ++s) {
            // Messages number sets and splines from 1, but knots from 0.
            if (!ReadSet(data.sets[static_cast<std::size_t>(s)], s + 1)) {
                return std::nullopt;
            }
        }
        // The counts must account for the whole file, so even one byte left over refuses it.
        if (m_Reader.Remaining() != 0) {
            Fail(fmt::format("{} bytes follow the last set", m_Reader.Remaining()), m_Reader.Offset());
            return std::nullopt;
        }
        return data;
    }

private:
    bool ReadSet(tbSplineFileSet& set, int number) {
        std::int32_t splineCount = 0;
        // Each spline needs at least its value and its knot count.
        if (!ReadCount(splineCount, 8, fmt::format("the spline count of set {}", number))) {
            return false;
        }
        set.splines.resize(static_cast<std::size_t>(splineCount));
        for (std::int32_t m = 0; m < splineCount; ++m) {
            if (!ReadSpline(set.splines[static_cast<std::size_t>(m)], number, m + 1)) {
                return false;
            }
        }
        return true;
    }

    bool ReadSpline(tbSplineFileSpline& spline, int setNumber, int splineNumber) {
        const std::string what = fmt::format("spline {} of set {}", splineNumber, setNumber);
        if (!ReadNumber(spline.value, "the value of " + what)) {
            return false;
        }
        std::int32_t knotCount = 0;
        // A knot has a fixed size, so this check is exact: two knots need 72 bytes, and 71 are
        // refused here. Past it, the knot reads can fail only on a value that is not finite.
        if (!ReadCount(knotCount, kSplineKnotSize, "the knot count of " + what)) {
            return false;
        }
        spline.knots.resize(static_cast<std::size_t>(knotCount));
        for (std::int32_t i = 0; i < knotCount; ++i) {
            tbSplineKnot& knot = spline.knots[static_cast<std::size_t>(i)];
            const std::string knotName = fmt::format("knot {} of {}", i, what);
            if (!ReadVector(knot.position, knotName) || !ReadVector(knot.inHandle, knotName) ||
                !ReadVector(knot.outHandle, knotName)) {
                return false;
            }
        }
        return true;
    }

    // A count that is not negative and whose items, `itemSize` bytes each at
    // the least, fit in what remains after it.
    bool ReadCount(std::int32_t& count, std::size_t itemSize, const std::string& what) {
        // Taken before the read moves the position, so an error points at the start of the count.
        const std::size_t offset = m_Reader.Offset();
        if (!m_Reader.ReadI32(count)) {
            return Fail(fmt::format("the file ends inside {}", what), offset);
        }
        // Must precede the cast below, which would turn -1 into a huge unsigned number.
        if (count < 0) {
            return Fail(fmt::format("{} is negative ({})", what, count), offset);
        }
        // With a 64-bit size_t this cannot wrap: the largest count times 36 is about 77 billion.
        const std::size_t needed = static_cast<std::size_t>(count) * itemSize;
        if (needed > m_Reader.Remaining()) {
            return Fail(fmt::format("{} is {}, which needs at least {} bytes, but {} remain", what, count,
                                    needed, m_Reader.Remaining()),
                        offset);
        }
        return true;
    }

    bool ReadNumber(float& value, const std::string& what) {
        const std::size_t offset = m_Reader.Offset();
        if (!m_Reader.ReadFloat(value)) {
            return Fail(fmt::format("the file ends inside {}", what), offset);
        }
        // A NaN or infinity would otherwise carry on into the lengths and angles that KnotToNode
        // computes.
        if (!std::isfinite(value)) {
            return Fail(fmt::format("{} is not a finite number", what), offset);
        }
        return true;
    }

    bool ReadVector(pm::Vec3& vector, const std::string& what) {
        // Stops at the first bad component. All three share one name in the message, so the offset
        // tells them apart.
        return ReadNumber(vector.x, what) && ReadNumber(vector.y, what) && ReadNumber(vector.z, what);
    }

    // Always false, so a caller can report and return in one statement.
    bool Fail(const std::string& what, std::size_t offset) {
        m_Error = fmt::format("Spline file \"{}\" is refused at offset {}: {}", m_FileName, offset, what);
        return false;
    }

    platform::os::ByteReader m_Reader;
    std::string_view m_FileName;
    std::string& m_Error;
};

float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace

std::optional<tbSplineFileData> ParseSplineFile(std::span<const std::uint8_t> bytes,
                                                std::string_view fileName, std::string& error) {
    // The error string is written only on failure; a success leaves its old text in place.
    return tbSplineFileReader(bytes, fileName, error).Read();
}

tbKnotNode KnotToNode(const tbSplineKnot& knot, bool firstKnot) {
    tbKnotNode node;
    // A handle 2 units from its knot gives a tangent length of 3.
    node.inTangentLength = 1.5f * pm::Length(knot.inHandle - knot.position);
    node.outTangentLength = 1.5f * pm::Length(knot.outHandle - knot.position);
    if (firstKnot) {
        const pm::Vec3 n = pm::Normalize(knot.outHandle - knot.position);
        // x goes first, so the angle is 0 along +y and a quarter turn along +x. It is not wrapped
        // and can be negative, from -pi to pi.
        node.yaw = Atan2(n.x, n.y);
    } else {
        const pm::Vec3 n = pm::Normalize(knot.inHandle - knot.position);
        // Half a turn back makes the yaw point away from the in handle. A handle on the -y side
        // gives pi - pi = 0, facing +y; one on the +x side gives pi/2 - pi = -pi/2, which the step
        // below turns into 3 pi/2, facing -x.
        node.yaw = Atan2(n.x, n.y) - kPi;
        // The angle lies between -2 pi and 0 here, so adding one full turn is enough.
        if (node.yaw < 0.0f) {
            node.yaw = node.yaw + kTwoPi;
        }
    }
    return node;
}

}  // namespace Tamber
