/*
 * Turns lexer tokens into an XScene by recursive descent: Run dispatches the top-level objects,
 * and ReadChildren hands nested ones to callbacks, which is how ParseFrame recurses. Frames and
 * meshes are linked by index into flat vectors. Number and string reads pass through NextValue,
 * which checks the separators counted since the previous value, so reading an object's values
 * takes SkipClassId, BeginData, the readers and then a walk over the children to the closing
 * brace. Open lists sit on a stack so that a failure can name the count concerned. Mesh references
 * are resolved in Run after the last object.
 */
#include "platform/xfile/XFileParser.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::xfile {
namespace {

// Frames nest no deeper than this, so a hostile file cannot exhaust the stack.
constexpr int kMaxFrameDepth = 256;

std::string Describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End:
            return "the end of the file";
        case TokenKind::String:
            return "a string";
        case TokenKind::Guid:
            return "a GUID";
        default:
            return fmt::format("'{}'", token.text);
    }
}

// std::from_chars takes a leading '-' but not a '+', so "+5" is passed on as "5". A lone "+" is
// kept and fails in the caller's parse.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+') {
        return text.substr(1);
    }
    return text;
}

}  // namespace

std::string QuotedName(std::string_view name) {
    return name.empty() ? std::string("(unnamed)") : fmt::format("'{}'", name);
}

Parser::Parser(std::string_view text, std::size_t start) : m_lexer(text, start) {}

void Parser::Fail(std::uint32_t line, std::string message) const {
    throw ParseFailure{line, std::move(message)};
}

// Scopes stack because lists nest: while a face's corners are read, the corner list lies above the
// face list. The destructor also pops during unwinding, so the stack stays balanced when an entry
// throws.
Parser::ListGuard::ListGuard(Parser& parser, std::string_view what, std::uint32_t count) : m_parser(parser) {
    m_parser.m_lists.push_back(ListScope{what, count, 0});
}

Parser::ListGuard::~ListGuard() {
    m_parser.m_lists.pop_back();
}

void Parser::ListGuard::Entry(std::uint32_t index) {
    ListScope& scope = m_parser.m_lists.back();
    scope.index = index;
    // Separators before the first entry belong to whatever preceded the list, usually its count,
    // so they say nothing about its length.
    if (index == 0) {
        return;
    }
    // The format closes a list with ";;"; seen between two entries it means
    // the list as written is shorter than its count.
    m_parser.TakeSeparators();
    // With a count of 3, "1,2;;7" fails before the third entry: two semicolons, no comma, index 2.
    // Entries that end in their own semicolon, as in "0;0;0;,1;1;1;;", pass because a comma stands
    // between them.
    if (m_parser.m_pendingSemicolons >= 2 && m_parser.m_pendingCommas == 0) {
        m_parser.Fail(m_parser.m_pendingLine, fmt::format("the {} count is {} but the list holds only {}",
                                                          scope.what, scope.count, index));
    }
}

// Needed before the first value of each object: it lets that value come without a separator and
// drops counts left over from the object read before.
void Parser::BeginData() {
    m_firstValue = true;
    m_pendingSemicolons = 0;
    m_pendingCommas = 0;
}

// Adds to the counts instead of restarting them. ListGuard::Entry may already have consumed the
// separators, and NextValue must still see that they were there.
void Parser::TakeSeparators() {
    while (m_lexer.Peek().kind == TokenKind::Separator) {
        const Token separator = m_lexer.Next();
        (separator.text == ";" ? m_pendingSemicolons : m_pendingCommas) += 1;
        m_pendingLine = separator.line;
    }
}

Token Parser::NextValue(std::string_view what, TokenKind kind) {
    TakeSeparators();
    const Token& next = m_lexer.Peek();
    // Only a token of the wanted kind is reported as lacking a separator, as the 2 in "1 2". A
    // wrong kind falls through to the more telling message below.
    if (!m_firstValue && m_pendingSemicolons + m_pendingCommas == 0 && next.kind == kind) {
        Fail(next.line, fmt::format("a ';' or ',' is missing before {} ({})", Describe(next), what));
    }
    Token token = m_lexer.Next();
    if (token.kind != kind) {
        std::string message =
            fmt::format("expected {} ({}), found {}", kind == TokenKind::String ? "a string" : "a number",
                        what, Describe(token));
        // These tokens mean that the object's values have run out, so the innermost open list is
        // blamed. Its index equals the number of entries finished: failing inside entry 2 of 4
        // reports that the list holds only 2.
        const bool listEnds = token.kind == TokenKind::CloseBrace || token.kind == TokenKind::OpenBrace ||
                              token.kind == TokenKind::Name || token.kind == TokenKind::End;
        if (listEnds && !m_lists.empty()) {
            const ListScope& scope = m_lists.back();
            message += fmt::format(": the {} count is {} but the list holds only {}", scope.what, scope.count,
                                   scope.index);
        }
        Fail(token.line, std::move(message));
    }
    m_firstValue = false;
    m_pendingSemicolons = 0;
    m_pendingCommas = 0;
    // Kept for callers that receive the bare value and judge it afterwards, such as ReadWord and
    // ReadFaces. It must be used before another value is read.
    m_valueLine = token.line;
    return token;
}

std::uint32_t Parser::ReadUint(std::string_view what) {
    const Token token = NextValue(what, TokenKind::Number);
    const std::string_view text = WithoutPlus(token.text);
    // The 64-bit type holds both -1 and 4294967296, so each reaches its own message below instead
    // of wrapping. Text such as "2.5" stops the parse at the dot and is refused as not whole.
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        Fail(token.line, fmt::format("the {} '{}' is out of range", what, token.text));
    }
    if (ec != std::errc() || end != text.data() + text.size()) {
        Fail(token.line, fmt::format("expected a whole number ({}), found '{}'", what, token.text));
    }
    if (value < 0) {
        Fail(token.line, fmt::format("the {} is negative ({})", what, value));
    }
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        Fail(token.line, fmt::format("the {} '{}' is out of range", what, token.text));
    }
    return static_cast<std::uint32_t>(value);
}

std::uint16_t Parser::ReadWord(std::string_view what) {
    const std::uint32_t value = ReadUint(what);
    if (value > std::numeric_limits<std::uint16_t>::max()) {
        Fail(m_valueLine, fmt::format("the {} {} does not fit in 16 bits", what, value));
    }
    return static_cast<std::uint16_t>(value);
}

std::uint32_t Parser::ReadCount(std::string_view what, std::size_t valuesPerEntry) {
    const std::uint32_t count = ReadUint(fmt::format("{} count", what));
    // Each value takes at least one byte and one separator: a count that
    // cannot fit in what is left fails before anything is allocated for it.
    const std::uint64_t leastBytes = std::uint64_t{count} * std::max<std::size_t>(valuesPerEntry, 1);
    if (leastBytes > m_lexer.Remaining()) {
        Fail(m_valueLine, fmt::format("the {} count {} is larger than the entries present", what, count));
    }
    return count;
}

float Parser::ReadFloat(std::string_view what) {
    const Token token = NextValue(what, TokenKind::Number);
    const std::string_view text = WithoutPlus(token.text);
    const char* last = text.data() + text.size();
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), last, value);
    // This error can mean too small as well as too large, and a second parse as double tells them
    // apart: "1e-50" fits a double and narrows to 0, while "1e39" exceeds the largest float and
    // fails.
    if (ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero or a subnormal; huge ones fail below.
        double wide = 0.0;
        const auto widened = std::from_chars(text.data(), last, wide);
        end = widened.ptr;
        ec = widened.ec;
        if (ec == std::errc() && std::fabs(wide) <= double{std::numeric_limits<float>::max()}) {
            value = static_cast<float>(wide);
        } else {
            ec = std::errc::result_out_of_range;
        }
    }
    // Comparing end with last refuses trailing characters, and isfinite refuses the "inf" and
    // "nan" spellings that from_chars accepts.
    if (ec != std::errc() || end != last || !std::isfinite(value)) {
        Fail(token.line, fmt::format("'{}' is not a finite number ({})", token.text, what));
    }
    return value;
}

std::string Parser::ReadString(std::string_view what) {
    return std::string(NextValue(what, TokenKind::String).text);
}

platform::math::Vec2 Parser::ReadVec2(std::string_view what) {
    platform::math::Vec2 v;
    // Each read advances the token stream, so the components are separate statements; as arguments
    // of one call their order would be unspecified.
    v.x = ReadFloat(what);
    v.y = ReadFloat(what);
    return v;
}

platform::math::Vec3 Parser::ReadVec3(std::string_view what) {
    platform::math::Vec3 v;
    v.x = ReadFloat(what);
    v.y = ReadFloat(what);
    v.z = ReadFloat(what);
    return v;
}

platform::math::Vec4 Parser::ReadVec4(std::string_view what) {
    platform::math::Vec4 v;
    v.x = ReadFloat(what);
    v.y = ReadFloat(what);
    v.z = ReadFloat(what);
    v.w = ReadFloat(what);
    return v;
}

platform::math::Matrix Parser::ReadMatrix(std::string_view what) {
    platform::math::Matrix m;
    // Values are taken row by row, so the first row is complete before the second begins.
    for (auto& row : m.m) {
        for (float& element : row) {
            element = ReadFloat(what);
        }
    }
    return m;
}

// Stores the faces flattened: face i owns indices from offsets[i] up to, but not including,
// offsets[i + 1]. A triangle followed by a quad gives offsets 0, 3, 7 and seven indices. The list
// must come in empty, and count should already have been checked against the input, since memory
// is reserved for it at once.
void Parser::ReadFaces(XFaceList& faces, std::uint32_t count, std::uint32_t limit, std::string_view target,
                       const XFaceList* shape) {
    // ReadList reserves only for an empty vector, and the leading 0 makes this one non-empty, so
    // the room is made here.
    faces.offsets.reserve(std::size_t{count} + 1);
    faces.offsets.push_back(0);
    ReadList(faces.offsets, "face", count, [&](std::uint32_t face) {
        const std::uint32_t corners = ReadUint("face corner count");
        if (corners < 3) {
            Fail(m_valueLine, fmt::format("face {} has {} corners; a face needs at least 3", face, corners));
        }
        // Face is asked for each index below count, so shape must hold at least that many faces.
        if (shape != nullptr && shape->Face(face).size() != corners) {
            Fail(m_valueLine, fmt::format("face {} has {} corners but the mesh's face {} has {}", face,
                                          corners, face, shape->Face(face).size()));
        }
        // The first test stops a huge corner count before ReadList reserves memory for it. The
        // second keeps the running total within 32 bits, because it is stored as an offset below.
        if (std::uint64_t{corners} > m_lexer.Remaining() ||
            faces.indices.size() + corners > std::numeric_limits<std::uint32_t>::max()) {
            Fail(m_valueLine, fmt::format("the corner count {} of face {} is larger than the entries present",
                                          corners, face));
        }
        // The inner list has its own scope, so a face that ends early is blamed on its corner
        // count, not on the face count.
        ReadList(faces.indices, "face corner", corners, [&](std::uint32_t) {
            const std::uint32_t index = ReadUint("face corner");
            if (index >= limit) {
                Fail(m_valueLine, fmt::format("face {} refers to {} {}, but the {} count is {}", face, target,
                                              index, target, limit));
            }
            return index;
        });
        // Taken after the corners were appended, so this is the end of the current face and the
        // start of the next.
        return static_cast<std::uint32_t>(faces.indices.size());
    });
}

// The name is optional, so "Frame Root {" and "Frame {" both pass. The brace is consumed, leaving
// the lexer at the first token inside the object.
Parser::ObjectHead Parser::ReadHead(const Token& type) {
    ObjectHead head{type.text, {}, type.line};
    Token next = m_lexer.Next();
    if (next.kind == TokenKind::Name) {
        head.name = std::string(next.text);
        next = m_lexer.Next();
    }
    if (next.kind != TokenKind::OpenBrace) {
        Fail(next.line, fmt::format("expected '{{' after '{}', found {}", type.text, Describe(next)));
    }
    return head;
}

// Must run before values or children are read, because both NextValue and ReadChildren reject a
// GUID.
void Parser::SkipClassId() {
    if (m_lexer.Peek().kind == TokenKind::Guid) {
        m_lexer.Next();
    }
}

// Starts after the '{' has been consumed. A GUID may follow the name and is ignored, since meshes
// are looked up by name alone.
Parser::Reference Parser::ReadReference(std::uint32_t line) {
    Reference reference{{}, line};
    Token token = m_lexer.Next();
    if (token.kind == TokenKind::Name) {
        reference.name = std::string(token.text);
        token = m_lexer.Next();
    }
    if (token.kind == TokenKind::Guid) {
        token = m_lexer.Next();
    }
    if (token.kind != TokenKind::CloseBrace) {
        Fail(token.line, fmt::format("expected '}}' to close a reference, found {}", Describe(token)));
    }
    if (reference.name.empty()) {
        Fail(line, "references by GUID alone are not supported");
    }
    return reference;
}

// When onChild returns true it must have consumed the child through its '}'. When it returns false
// it must have taken nothing, because SkipObject continues from just after the child's '{'.
std::uint32_t Parser::ReadChildren(const ObjectHead& parent,
                                   const std::function<bool(const ObjectHead&)>& onChild,
                                   const std::function<void(const Reference&)>& onReference) {
    for (;;) {
        const Token token = m_lexer.Next();
        switch (token.kind) {
            // Takes the separators that trail the last value, such as the closing ";;" of a list.
            case TokenKind::Separator:
                break;
            case TokenKind::CloseBrace:
                return token.line;
            case TokenKind::End:
                Fail(token.line,
                     fmt::format("the file ends inside '{}' opened at line {}", parent.type, parent.line));
            case TokenKind::OpenBrace:
                onReference(ReadReference(token.line));
                break;
            case TokenKind::Name: {
                const ObjectHead child = ReadHead(token);
                if (!onChild(child)) {
                    m_lexer.SkipObject(child.type, child.line);
                }
                break;
            }
            // A number or string here was not claimed by the object's reader: with a count of 2
            // and three entries, the third ends up in this branch.
            default:
                Fail(token.line,
                     fmt::format("'{}' holds more values than its counts announce: {} is left over",
                                 parent.type, Describe(token)));
        }
    }
}

// Consumes the closing '}' as well. Leftover values still fail, since ReadChildren accepts only
// child objects and references.
void Parser::SkipChildren(const ObjectHead& parent) {
    ReadChildren(
        parent, [](const ObjectHead&) { return false; }, [](const Reference&) {});
}

XScene Parser::Run() {
    for (;;) {
        const Token token = m_lexer.Next();
        if (token.kind == TokenKind::End) {
            break;
        }
        if (token.kind == TokenKind::Separator) {
            continue;
        }
        if (token.kind != TokenKind::Name) {
            Fail(token.line, fmt::format("expected a template or an object, found {}", Describe(token)));
        }
        if (token.text == "template") {
            const Token name = m_lexer.Next();
            const Token open = m_lexer.Next();
            if (name.kind != TokenKind::Name || open.kind != TokenKind::OpenBrace) {
                Fail(token.line, "a template declaration needs a name and a '{'");
            }
            // Declarations are passed over because the value layouts are fixed in the parse
            // methods, not derived from the templates.
            m_lexer.SkipObject(fmt::format("template {}", name.text), token.line);
            continue;
        }
        const ObjectHead head = ReadHead(token);
        if (head.type == "Frame") {
            ParseFrame(head, std::nullopt, 0);
        } else if (head.type == "Mesh") {
            m_scene.looseMeshes.push_back(ParseMesh(head));
        } else if (head.type == "Material") {
            ParseMaterial(head);
        } else {
            m_lexer.SkipObject(head.type, head.line);
        }
    }
    // Waiting until the input ends lets a frame refer to a mesh written after it. Several
    // references to one name all receive the same mesh index.
    for (const PendingMesh& pending : m_pendingMeshes) {
        const auto found = m_namedMeshes.find(pending.reference.name);
        if (found == m_namedMeshes.end()) {
            Fail(pending.reference.line,
                 fmt::format("frame {} refers to '{}', which is no mesh of the file",
                             QuotedName(m_scene.frames[pending.frame].name), pending.reference.name));
        }
        m_scene.frames[pending.frame].meshes[pending.slot] = found->second;
    }
    // Moves the result out of the member, so a Parser serves for a single Run.
    return std::move(m_scene);
}

std::size_t Parser::ParseFrame(const ObjectHead& head, std::optional<std::size_t> parent, int depth) {
    // Top-level frames have depth 0, so 256 levels are accepted and the next one fails before it
    // is stored.
    if (depth >= kMaxFrameDepth) {
        Fail(head.line, fmt::format("frames are nested deeper than {}", kMaxFrameDepth));
    }
    const std::size_t index = m_scene.frames.size();
    XFrame frame;
    frame.name = head.name;
    frame.line = head.line;
    frame.parent = parent;
    // The frame is stored before its children are parsed, so a parent's index is always lower than
    // its children's. Nested frames grow this vector and may move its elements, so the code below
    // goes through index instead of holding a reference.
    m_scene.frames.push_back(std::move(frame));
    if (parent) {
        m_scene.frames[*parent].children.push_back(index);
    }
    SkipClassId();
    bool hasTransform = false;
    ReadChildren(
        head,
        [&](const ObjectHead& child) {
            if (child.type == "FrameTransformMatrix") {
                if (hasTransform) {
                    Fail(child.line,
                         fmt::format("frame {} has a second FrameTransformMatrix", QuotedName(head.name)));
                }
                hasTransform = true;
                m_scene.frames[index].transform = ParseFrameTransformMatrix(child);
            } else if (child.type == "Frame") {
                ParseFrame(child, index, depth + 1);
            } else if (child.type == "Mesh") {
                const std::size_t mesh = ParseMesh(child);
                m_scene.frames[index].meshes.push_back(mesh);
            } else {
                return false;
            }
            return true;
        },
        [&](const Reference& reference) {
            // The mesh may be written later in the file: resolved at the end.
            m_pendingMeshes.push_back(PendingMesh{index, m_scene.frames[index].meshes.size(), reference});
            m_scene.frames[index].meshes.push_back(0);
        });
    return index;
}

platform::math::Matrix Parser::ParseFrameTransformMatrix(const ObjectHead& head) {
    SkipClassId();
    BeginData();
    const platform::math::Matrix matrix = ReadMatrix("frame matrix");
    // Finds the closing '}' and rejects any number beyond those the matrix took.
    SkipChildren(head);
    return matrix;
}

}  // namespace platform::xfile
