#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "engine/spline/SplineFile/SplineFile.h"

using wc_fuzz::Require;

namespace {

volatile float g_sink = 0.0f;

bool Finite(const platform::math::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Feeds arbitrary bytes to the spline-file reader: a refusal names the file,
// and what it reads holds no more knots than the bytes could carry, every
// number finite, each knot turning into a node.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<Tamber::tbSplineFileData> file =
        Tamber::ParseSplineFile(std::span<const std::uint8_t>(data, size), "fuzz.spl", error);
    if (!file) {
        Require(error.find("fuzz.spl") != std::string::npos);
        return 0;
    }
    std::size_t knots = 0;
    for (const Tamber::tbSplineFileSet& set : file->sets) {
        for (const Tamber::tbSplineFileSpline& spline : set.splines) {
            Require(std::isfinite(spline.value));
            for (const Tamber::tbSplineKnot& knot : spline.knots) {
                Require(Finite(knot.position) && Finite(knot.inHandle) && Finite(knot.outHandle));
                g_sink = Tamber::KnotToNode(knot, knots == 0).yaw;
                ++knots;
            }
        }
    }
    Require(knots * Tamber::kSplineKnotSize <= size);
    return 0;
}
