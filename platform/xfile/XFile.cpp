/*
 * Checks the fixed header of a .x file, runs the parser over the rest and turns its exceptions
 * into a false return with an error text. The header is judged first because the parser starts
 * just behind it and knows nothing of its fields. Two helpers work on finished results: one cuts
 * polygons into triangles, the other looks up frames by name.
 */
#include "platform/xfile/XFile.h"

#include <fmt/format.h>

#include "platform/xfile/XFileParser.h"

namespace platform::xfile {
namespace {

// Four fields of four bytes: magic, version, format and float size. It is also the offset at which
// the parser starts.
constexpr std::size_t kHeaderBytes = 16;

// Header fields may be any bytes; messages show them printable.
std::string Printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            c = '?';
        }
    }
    return shown;
}

// Returns the reason the header is refused, or nothing when it is a text .x
// header this reader understands.
std::optional<std::string> CheckHeader(std::string_view text) {
    // The length test comes first so that the fixed-offset substr calls below stay inside the
    // text.
    if (text.size() < kHeaderBytes || text.substr(0, 4) != "xof ") {
        return "not a .x file: it does not begin with \"xof \"";
    }
    const std::string_view version = text.substr(4, 4);
    const std::string_view format = text.substr(8, 4);
    const std::string_view floatBits = text.substr(12, 4);
    if (format == "bin ") {
        return "binary .x files are not supported";
    }
    if (format == "tzip" || format == "bzip") {
        return "compressed .x files are not supported";
    }
    if (format != "txt ") {
        return fmt::format("unknown .x format \"{}\"", Printable(format));
    }
    if (version != "0302" && version != "0303") {
        return fmt::format("unsupported .x version \"{}\"", Printable(version));
    }
    // The float size is only checked, not passed on to the parser.
    if (floatBits != "0032" && floatBits != "0064") {
        return fmt::format("unsupported .x float size \"{}\"", Printable(floatBits));
    }
    return std::nullopt;
}

}  // namespace

bool ParseText(std::span<const std::uint8_t> bytes, std::string_view name, XScene& out, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto refused = CheckHeader(text)) {
        error = fmt::format("{}: line 1: {}", name, *refused);
        return false;
    }
    try {
        Parser parser(text, kHeaderBytes);
        // The assignment happens only after Run has returned, so a throw leaves `out` as it was.
        out = parser.Run();
    } catch (const ParseFailure& failure) {
        error = fmt::format("{}: line {}: {}", name, failure.line, failure.message);
        return false;
    }
    return true;
}

XTriangles TriangulateFan(const XFaceList& faces) {
    XTriangles triangles;
    const std::size_t count = faces.Count();
    for (std::size_t f = 0; f < count; ++f) {
        const auto face = faces.Face(f);
        // Corners 5 7 9 4 give (5, 7, 9) and (5, 9, 4), both recorded under f. Writing i + 1 <
        // size avoids the wrap that size - 1 would have on an empty face.
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            triangles.indices.insert(triangles.indices.end(), {face[0], face[i], face[i + 1]});
            triangles.faces.push_back(static_cast<std::uint32_t>(f));
        }
    }
    return triangles;
}

std::optional<std::size_t> FindFrame(const XScene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.frames.size(); ++i) {
        if (scene.frames[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace platform::xfile
