#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XFile.h"
#include "platform/xfile/XFileLexer.h"

namespace platform::xfile {

// An object's name for messages: quoted, or "(unnamed)".
std::string QuotedName(std::string_view name);

// Reads the data objects of a text .x file after its 16-byte header. The
// values inside an object form one stream that the object's template takes in
// order; ',' and ';' both separate values, as the format allows. Every failure
// throws ParseFailure with the line it concerns.
class Parser {
public:
    Parser(std::string_view text, std::size_t start);

    XScene Run();

private:
    struct ObjectHead {
        std::string_view type;
        std::string name;
        std::uint32_t line = 0;
    };

    struct Reference {
        std::string name;
        std::uint32_t line = 0;
    };

    // A frame's "{ mesh }" waiting for the end of the file.
    struct PendingMesh {
        std::size_t frame = 0;
        std::size_t slot = 0;
        Reference reference;
    };

    // A counted list being read, for messages when it ends early.
    struct ListScope {
        std::string_view what;
        std::uint32_t count = 0;
        std::uint32_t index = 0;
    };

    class ListGuard {
    public:
        ListGuard(Parser& parser, std::string_view what, std::uint32_t count);
        ~ListGuard();
        ListGuard(const ListGuard&) = delete;
        ListGuard& operator=(const ListGuard&) = delete;
        // Call before each entry: checks that the previous one was not the
        // end of the list as written.
        void Entry(std::uint32_t index);

    private:
        Parser& m_parser;
    };

    [[noreturn]] void Fail(std::uint32_t line, std::string message) const;

    // Appends `count` entries read by `readEntry(index)`; `what` names them
    // in messages. Reserves only an empty vector, so that lists appended one
    // after another still grow geometrically.
    template <class T, class ReadEntry>
    void ReadList(std::vector<T>& entries, std::string_view what, std::uint32_t count, ReadEntry readEntry) {
        if (entries.empty()) {
            entries.reserve(count);
        }
        ListGuard list(*this, what, count);
        for (std::uint32_t i = 0; i < count; ++i) {
            list.Entry(i);
            entries.push_back(readEntry(i));
        }
    }

    // Values. BeginData starts the value stream of an object.
    void BeginData();
    void TakeSeparators();
    Token NextValue(std::string_view what, TokenKind kind);
    std::uint32_t ReadUint(std::string_view what);
    std::uint16_t ReadWord(std::string_view what);
    std::uint32_t ReadCount(std::string_view what, std::size_t valuesPerEntry);
    float ReadFloat(std::string_view what);
    std::string ReadString(std::string_view what);
    platform::math::Vec2 ReadVec2(std::string_view what);
    platform::math::Vec3 ReadVec3(std::string_view what);
    platform::math::Vec4 ReadVec4(std::string_view what);
    platform::math::Matrix ReadMatrix(std::string_view what);
    // Reads `count` faces; each corner must be below `limit`, the count of
    // what `target` names. With `shape`, face i must have as many corners as
    // its face i.
    void ReadFaces(XFaceList& faces, std::uint32_t count, std::uint32_t limit, std::string_view target,
                   const XFaceList* shape);

    // Objects. ReadChildren takes the children of `parent` until its '}':
    // `onChild` is given each child object's head right after its '{' and
    // returns false to have it skipped; `onReference` gets each "{ name }".
    ObjectHead ReadHead(const Token& type);
    void SkipClassId();
    Reference ReadReference(std::uint32_t line);
    // Returns the line of the closing '}'.
    std::uint32_t ReadChildren(const ObjectHead& parent,
                               const std::function<bool(const ObjectHead&)>& onChild,
                               const std::function<void(const Reference&)>& onReference);
    void SkipChildren(const ObjectHead& parent);

    std::size_t ParseFrame(const ObjectHead& head, std::optional<std::size_t> parent, int depth);
    platform::math::Matrix ParseFrameTransformMatrix(const ObjectHead& head);
    std::size_t ParseMesh(const ObjectHead& head);
    void ParseMeshNormals(const ObjectHead& head, XMesh& mesh);
    void ParseMeshTextureCoords(const ObjectHead& head, XMesh& mesh);
    void ParseMeshMaterialList(const ObjectHead& head, XMesh& mesh);
    XMaterial ParseMaterial(const ObjectHead& head);
    std::string ParseTextureFilename(const ObjectHead& head);
    XSkinMeshHeader ParseSkinMeshHeader(const ObjectHead& head);
    XSkinWeights ParseSkinWeights(const ObjectHead& head, const XMesh& mesh);
    XVertexDuplication ParseVertexDuplicationIndices(const ObjectHead& head, const XMesh& mesh);
    XDeclData ParseDeclData(const ObjectHead& head, const XMesh& mesh);

    Lexer m_lexer;
    XScene m_scene;
    std::map<std::string, XMaterial, std::less<>> m_namedMaterials;
    std::map<std::string, std::size_t, std::less<>> m_namedMeshes;
    std::vector<PendingMesh> m_pendingMeshes;
    std::vector<ListScope> m_lists;
    bool m_firstValue = true;
    int m_pendingSemicolons = 0;
    int m_pendingCommas = 0;
    std::uint32_t m_pendingLine = 0;
    std::uint32_t m_valueLine = 0;  // line of the last value read
};

}  // namespace platform::xfile
