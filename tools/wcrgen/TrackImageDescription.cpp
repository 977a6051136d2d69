/*
 * Turns the XML description of a track image into the structure the game loads.
 * ParseTrackImageDescription walks the pieces and then the supports, and a tbElementReader for
 * each element turns its attributes into numbers. The readers share the caller's `error` string as
 * their state: while it is empty the parse goes on, and once it is filled, further reads give
 * fallbacks and the loops stop. Free-form pieces also get their steps from GrowSteps. The finished
 * image is written to bytes and read back, and the image read back is the one returned.
 */
#include "tools/wcrgen/TrackImageDescription.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <tinyxml.h>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "platform/math/Math.h"

namespace tools::wcrgen {
namespace {

namespace pm = platform::math;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Serves both as the number of grown steps and as a node's default `steps`. GrowSteps divides by
// kStepCount - 1, so it must stay above 1.
constexpr int kStepCount = 100;

// Reads the attributes of one element; the first fault is kept and later
// reads do nothing.
class tbElementReader {
public:
    // Keeps references and a view, so the element, the file name's text and the error string must
    // outlive the reader. A reader made after a fault in another element starts out not Ok.
    tbElementReader(const TiXmlElement& element, std::string_view fileName, std::string& error)
        : m_Element(element), m_FileName(fileName), m_Error(error) {}

    bool Ok() const { return m_Error.empty(); }

    // `count` numbers from the attribute `name`; `fallback` when it is absent
    // and `required` is false.
    std::vector<float> Numbers(const char* name, std::size_t count, bool required, float fallback = 0.0f) {
        // Sized before anything can fail: the result has `count` values even after a fault, so
        // callers index it without checking.
        std::vector<float> values(count, fallback);
        const char* text = m_Element.Attribute(name);
        if (!Ok() || text == nullptr) {
            if (required && Ok()) {
                Fail(fmt::format("has no \"{}\"", name));
            }
            return values;
        }
        const std::string_view all(text);
        std::size_t at = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // from_chars does not skip leading blanks itself. Only spaces are skipped here, so a
            // tab between two numbers is a fault.
            while (at < all.size() && all[at] == ' ') {
                ++at;
            }
            // A failed read leaves values[i] at the fallback. With "0 0" and a count of 3, the
            // third pass starts at the end of the text, finds no number there and reports that 3
            // are needed.
            const auto [end, fault] = std::from_chars(all.data() + at, all.data() + all.size(), values[i]);
            if (fault != std::errc{}) {
                Fail(fmt::format("\"{}\" needs {} numbers: \"{}\"", name, count, all));
                return values;
            }
            at = static_cast<std::size_t>(end - all.data());
        }
        // Anything but spaces after the last number is refused, so for a count of 3 both "1 2 3 4"
        // and "1 2 3x" end here.
        if (all.find_first_not_of(' ', at) != std::string_view::npos) {
            Fail(fmt::format("\"{}\" has more than {} numbers: \"{}\"", name, count, all));
        }
        return values;
    }
    float Float(const char* name, bool required, float fallback = 0.0f) {
        return Numbers(name, 1, required, fallback)[0];
    }
    int Int(const char* name, bool required, int fallback = 0) {
        // Read as a float, so "2.0" and "1e2" pass as 2 and 100 while "2.5" is refused. Whole
        // numbers are exact up to 16777216.
        const float value = Float(name, required, static_cast<float>(fallback));
        if (Ok() && value != std::trunc(value)) {
            Fail(fmt::format("\"{}\" is not a whole number", name));
        }
        return static_cast<int>(value);
    }
    pm::Vec3 Vec3(const char* name, bool required, float scale = 1.0f) {
        const std::vector<float> v = Numbers(name, 3, required);
        return {v[0] * scale, v[1] * scale, v[2] * scale};
    }
    void Fail(const std::string& what) {
        if (Ok()) {
            m_Error =
                fmt::format("{}: line {}: <{}> {}", m_FileName, m_Element.Row(), m_Element.Value(), what);
        }
    }

private:
    const TiXmlElement& m_Element;
    std::string_view m_FileName;
    std::string& m_Error;
};

Tamber::tbTrackNode ReadNode(const TiXmlElement* element, const TiXmlElement& piece,
                             std::string_view fileName, const char* which, std::string& error) {
    Tamber::tbTrackNode node;
    if (element == nullptr) {
        // There is no element to take a line from, so the fault is put on the piece that lacks the
        // node.
        tbElementReader(piece, fileName, error).Fail(fmt::format("has no <{}>", which));
        return node;
    }
    tbElementReader read(*element, fileName, error);
    node.position = read.Vec3("position", true);
    node.rotation = read.Vec3("rotation", true, kRadiansPerDegree);
    node.stepCount = read.Int("steps", false, kStepCount);
    const std::vector<float> tangents = read.Numbers("tangents", 2, true);
    node.inTangentLength = tangents[0];
    node.outTangentLength = tangents[1];
    // The order is the reverse of `tangents`: there the "in" value comes first, here the "out"
    // value does.
    const std::vector<float> bank = read.Numbers("bank", 2, false);
    node.bankEaseOut = bank[0];
    node.bankEaseIn = bank[1];
    return node;
}

Tamber::Mesh::tbCylinderDesc ReadCylinder(const TiXmlElement& element, std::string_view fileName,
                                          std::string& error) {
    tbElementReader read(element, fileName, error);
    Tamber::Mesh::tbCylinderDesc cylinder;
    cylinder.radius = read.Float("radius", true);
    cylinder.length = read.Float("length", true);
    cylinder.segments = read.Int("sides", true);
    cylinder.centre = read.Vec3("centre", true);
    cylinder.direction = read.Vec3("direction", true);
    // Any whole number but 0 is stored as 1.
    cylinder.extendToHit = read.Int("ground", false) != 0 ? 1 : 0;
    const std::vector<float> join = read.Numbers("join", 2, false);
    // Without the attribute both indices are -1, whereas an absent `join` gives 0.
    const std::vector<float> link = read.Numbers("link", 2, false, -1.0f);
    cylinder.startJoin = static_cast<std::int32_t>(join[0]);
    cylinder.endJoin = static_cast<std::int32_t>(join[1]);
    cylinder.startJoinIndex = static_cast<std::int32_t>(link[0]);
    cylinder.endJoinIndex = static_cast<std::int32_t>(link[1]);
    cylinder.startPoint = read.Vec3("start", false);
    cylinder.endPoint = read.Vec3("end", false);
    return cylinder;
}

}  // namespace

// Evaluates a cubic Hermite curve at values of t that are evenly spaced, so the steps themselves
// need not lie at equal distances. Only the nodes' positions, rotations and tangent lengths are
// used; their bank eases and step counts have no effect on the result.
std::vector<Tamber::tbSplineStep> GrowSteps(const Tamber::tbTrackNode& start,
                                            const Tamber::tbTrackNode& end) {
    pm::Vec3 startHeading;
    pm::Vec3 endHeading;
    pm::Vec3 up;
    Tamber::AnglesToVectors(start.rotation, startHeading, up);
    // `up` is only a place for the second result: each step builds its own frame from the slope
    // below.
    Tamber::AnglesToVectors(end.rotation, endHeading, up);
    const pm::Vec3 p0 = start.position;
    const pm::Vec3 p1 = end.position;
    // The curve leaves the start node and enters the end node, hence the out length of the one and
    // the in length of the other.
    const pm::Vec3 m0 = startHeading * start.outTangentLength;
    const pm::Vec3 m1 = endHeading * end.inTangentLength;
    std::vector<Tamber::tbSplineStep> steps(kStepCount);
    float distance = 0.0f;
    for (int k = 0; k < kStepCount; ++k) {
        // Divided by 99, not 100, so that step 0 has t = 0 and step 99 has t = 1, and the curve
        // ends on the end node.
        const float t = static_cast<float>(k) / static_cast<float>(kStepCount - 1);
        const float t2 = t * t;
        const float t3 = t2 * t;
        // The four weights are 1, 0, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, which puts the ends on
        // p0 and p1. Halfway they are 0.5, 0.125, 0.5 and -0.125: from (0, 10, 84) to (40, 10,
        // 124) with m0 = (0, 0, 40) and m1 = (40, 0, 0), that gives (15, 10, 109).
        const pm::Vec3 position = p0 * (2.0f * t3 - 3.0f * t2 + 1.0f) + m0 * (t3 - 2.0f * t2 + t) +
                                  p1 * (-2.0f * t3 + 3.0f * t2) + m1 * (t3 - t2);
        // The derivative of the position by t. It equals m0 at t = 0 and m1 at t = 1, so the
        // direction at the ends comes from the nodes' headings and needs tangent lengths other
        // than 0.
        const pm::Vec3 slope = p0 * (6.0f * t2 - 6.0f * t) + m0 * (3.0f * t2 - 4.0f * t + 1.0f) +
                               p1 * (-6.0f * t2 + 6.0f * t) + m1 * (3.0f * t2 - 2.0f * t);
        Tamber::tbSplineStep& step = steps[static_cast<std::size_t>(k)];
        if (k > 0) {
            // Sums the straight lines between neighbouring steps, so it comes out slightly below
            // the true length of a bend.
            distance += pm::Length(position - steps[static_cast<std::size_t>(k) - 1].position);
        }
        step.position = position;
        step.forward = pm::Normalize(slope);
        // Crossing with the world's up keeps `side` horizontal, which is what leaves the steps
        // unbanked. Forward (0, 0, 1) gives side (1, 0, 0) and up (0, 1, 0). The slope must not be
        // vertical, as the cross product would then be zero.
        step.side = pm::Normalize(pm::Cross(pm::Vec3{0.0f, 1.0f, 0.0f}, step.forward));
        step.up = pm::Cross(step.forward, step.side);
        step.distance = distance;
        Tamber::UpdateFrameMatrix(step);
    }
    return steps;
}

std::optional<Tamber::tbTrackImage> ParseTrackImageDescription(std::string_view text,
                                                               std::string_view fileName,
                                                               std::string& error) {
    // An empty error means success to the readers, so a message left over from an earlier call
    // would turn each read into a no-op.
    error.clear();
    TiXmlDocument document;
    // Parse needs a terminated string, which a string_view does not promise; hence the copy.
    document.Parse(std::string(text).c_str());
    if (document.Error()) {
        error = fmt::format("{}: line {}: {}", fileName, document.ErrorRow(), document.ErrorDesc());
        return std::nullopt;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string_view(root->Value()) != "TrackImage") {
        error = fmt::format("{}: the root element is not <TrackImage>", fileName);
        return std::nullopt;
    }
    Tamber::tbTrackImage image;
    tbElementReader head(*root, fileName, error);
    image.circuitClosed = head.Int("circuitClosed", false) != 0;
    image.stationLinked = head.Int("stationLinked", false) != 0;
    image.cursorSplineIndex = head.Int("cursorSpline", false);
    image.cursorDistance = head.Float("cursorDistance", false);
    // Pieces are found by name, so other elements under the root are passed over. After a fault
    // the current piece is still finished, with fallbacks, and then the loop ends.
    for (const TiXmlElement* element = root->FirstChildElement("Piece"); element != nullptr && error.empty();
         element = element->NextSiblingElement("Piece")) {
        tbElementReader read(*element, fileName, error);
        Tamber::tbTrackImagePiece& piece = image.pieces.emplace_back();
        piece.presetIndex = read.Int("preset", true);
        piece.styleIndex = read.Int("style", true);
        piece.shown = read.Int("shown", false, 1) != 0;
        piece.startNode = ReadNode(element->FirstChildElement("Start"), *element, fileName, "Start", error);
        piece.endNode = ReadNode(element->FirstChildElement("End"), *element, fileName, "End", error);
        // Other presets keep an empty step list.
        if (piece.presetIndex == Tamber::kFreeFormPreset) {
            piece.steps = GrowSteps(piece.startNode, piece.endNode);
        }
    }
    for (const TiXmlElement* element = root->FirstChildElement("Support");
         element != nullptr && error.empty(); element = element->NextSiblingElement("Support")) {
        tbElementReader read(*element, fileName, error);
        Tamber::tbTrackImageSupport& support = image.supports.emplace_back();
        support.type = read.Int("type", true);
        support.position = read.Vec3("position", true);
        support.rotation = read.Vec3("rotation", false, kRadiansPerDegree);
        support.up = read.Vec3("up", true);
        support.followSplineIndex = read.Int("spline", false);
        support.followDistance = read.Float("distance", false);
        for (const TiXmlElement* cylinder = element->FirstChildElement("Cylinder");
             cylinder != nullptr && error.empty(); cylinder = cylinder->NextSiblingElement("Cylinder")) {
            support.cylinders.push_back(ReadCylinder(*cylinder, fileName, error));
        }
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    // The game's own check, so that a description the game would refuse
    // never becomes a file.
    Tamber::tbTrackImage checked;
    // A fault found here has no XML line any more and is reported by its byte in the image: preset
    // 88 reads well as a number, but is refused at byte 104.
    if (!Tamber::ReadTrackImage(Tamber::WriteTrackImage(image), fileName, checked, error)) {
        return std::nullopt;
    }
    return checked;
}

}  // namespace tools::wcrgen
