/*
 * Checks that the .x text parser rejects malformed input as a whole and says where the fault lies.
 * Two valid texts, a quad and a skinned triangle, are parsed once as they stand; the bad cases are
 * mostly one-spot edits of them, so a rejection can be put down to the edit. A case passes when
 * parsing returns false, the message opens with the file label and the expected line, a telling
 * phrase appears in it, and the caller's scene has gained nothing. Two further tests cover unusual
 * but accepted spellings and a file that cannot be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xfile/XFile.h"

namespace {

using platform::xfile::XScene;

// Line numbers below refer to this text.
const std::string kQuad =
    "xof 0302txt 0032\n"      // 1
    "Mesh Quad {\n"           // 2
    " 4;\n"                   // 3
    " 0.0;0.0;0.0;,\n"        // 4
    " 1.0;0.0;0.0;,\n"        // 5
    " 1.0;1.0;0.0;,\n"        // 6
    " 0.0;1.0;0.0;;\n"        // 7
    " 2;\n"                   // 8
    " 3;0,1,2;,\n"            // 9
    " 3;0,2,3;;\n"            // 10
    " MeshNormals {\n"        // 11
    "  1;\n"                  // 12
    "  0.0;0.0;1.0;;\n"       // 13
    "  2;\n"                  // 14
    "  3;0,0,0;,\n"           // 15
    "  3;0,0,0;;\n"           // 16
    " }\n"                    // 17
    " MeshTextureCoords {\n"  // 18
    "  4;\n"                  // 19
    "  0.0;0.0;,\n"           // 20
    "  1.0;0.0;,\n"           // 21
    "  1.0;1.0;,\n"           // 22
    "  0.0;1.0;;\n"           // 23
    " }\n"                    // 24
    " MeshMaterialList {\n"   // 25
    "  1;\n"                  // 26
    "  2;\n"                  // 27
    "  0,\n"                  // 28
    "  0;;\n"                 // 29
    "  Material Red {\n"      // 30
    "   1.0;0.0;0.0;1.0;;\n"  // 31
    "   0.0;\n"               // 32
    "   0.0;0.0;0.0;;\n"      // 33
    "   0.0;0.0;0.0;;\n"      // 34
    "  }\n"                   // 35
    " }\n"                    // 36
    "}\n";                    // 37

// Feeds the text to the parser from memory, so no case needs a file on disk. "bad.x" is just the
// label that messages carry, and the expected prefixes further down are built with the same label.
// The bytes are viewed, not copied, which is fine because the text outlives the call.
bool Parse(const std::string& text, XScene& scene, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return platform::xfile::ParseText(std::span<const std::uint8_t>(bytes, text.size()), "bad.x", scene,
                                      error);
}

// Edits the first occurrence of `from` and leaves later ones alone, so a pattern must be long
// enough to hit the intended row; several patterns span a line break for that reason. If the
// pattern is absent, EXPECT_NE records it and prints the pattern, then std::string::replace throws
// std::out_of_range for the npos position, which ends the test instead of parsing an unedited
// text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Guards the bad cases built on the quad: were the base text rejected, they could fail for a
// reason unrelated to their edit. The two face materials confirm that both triangles use material
// 0, the one named Red.
TEST(XFileErrors, TheBaseQuadLoads) {
    XScene scene;
    std::string error;
    ASSERT_TRUE(Parse(kQuad, scene, error)) << error;
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].faceMaterials, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(scene.meshes[0].materials[0].name, "Red");
}

// One malformed text with the fault expected from it. `line` is 1-based and counts lines of the
// edited text, so an edit that inserts a line moves what follows it. `says` needs to be just a
// part of the message, which leaves the remaining wording free to change, and `label` identifies
// the case when a check fails.
struct BadCase {
    const char* label;
    std::string text;
    int line;
    const char* says;
};

TEST(XFileErrors, MalformedFilesFailWholeNamingFileAndLine) {
    const BadCase cases[] = {
        {"truncated mid-array", kQuad.substr(0, kQuad.find(" 1.0;0.0;0.0;,") + 5), 5,
         "the vertex count is 4 but the list holds only 1"},
        {"vertex count too large", Replace(kQuad, " 4;\n 0.0", " 5;\n 0.0"), 7,
         "the vertex count is 5 but the list holds only 4"},
        {"corner count too large", Replace(kQuad, "3;0,2,3;;", "4;0,2,3;;"), 10,
         "the face corner count is 4 but the list holds only 3"},
        {"vertex count too small", Replace(kQuad, " 4;\n 0.0", " 3;\n 0.0"), 7,
         "expected a whole number (face count), found '0.0'"},
        {"count beyond the file", Replace(kQuad, " 4;\n 0.0", " 4000000000;\n 0.0"), 3,
         "the vertex count 4000000000 is larger than the entries present"},
        {"negative count", Replace(kQuad, " 2;\n 3;", " -2;\n 3;"), 8, "the face count is negative (-2)"},
        {"face index out of range", Replace(kQuad, "3;0,2,3;;", "3;0,2,7;;"), 10,
         "face 1 refers to vertex 7, but the vertex count is 4"},
        {"normal index out of range", Replace(kQuad, "  3;0,0,0;;", "  3;0,1,0;;"), 16,
         "face 1 refers to normal 1, but the normal count is 1"},
        {"material index out of range", Replace(kQuad, "  0;;", "  1;;"), 29,
         "face 1 uses material 1, but the material count is 1"},
        {"binary header", Replace(kQuad, "0302txt ", "0302bin "), 1, "binary .x files are not supported"},
        {"compressed header", Replace(kQuad, "0302txt ", "0303tzip"), 1,
         "compressed .x files are not supported"},
        {"not an .x file", Replace(kQuad, "xof ", "xog "), 1, "not a .x file"},
        {"unknown version", Replace(kQuad, "0302", "0201"), 1, "unsupported .x version \"0201\""},
        {"garbage number", Replace(kQuad, " 1.0;1.0;0.0;,", " 1.#QNAN0;1.0;0.0;,"), 6,
         "'1.#QNAN0' is not a finite number (vertex)"},
        {"garbage character", Replace(kQuad, " 2;\n", " 2;\n %\n"), 9, "unexpected character '%'"},
        {"infinite number", Replace(kQuad, " 1.0;1.0;0.0;,", " -inf;1.0;0.0;,"), 6,
         "'-inf' is not a finite number"},
        {"number beyond float", Replace(kQuad, " 1.0;1.0;0.0;,", " 1e39;1.0;0.0;,"), 6,
         "'1e39' is not a finite number"},
        {"fraction as a count", Replace(kQuad, " 2;\n 3;", " 2.5;\n 3;"), 8,
         "expected a whole number (face count), found '2.5'"},
        {"missing separator", Replace(kQuad, " 1.0;1.0;0.0;,", " 1.0 1.0;0.0;,"), 6,
         "a ';' or ',' is missing"},
        {"values left over", Replace(kQuad, "  0.0;1.0;;\n }", "  0.0;1.0;;\n 7;\n }"), 24,
         "'MeshTextureCoords' holds more values than its counts announce: '7' is left over"},
        {"face of two corners", Replace(kQuad, "3;0,1,2;,", "2;0,1;,"), 9, "face 0 has 2 corners"},
        {"normal faces differ", Replace(kQuad, "  2;\n  3;0,0,0;,", "  1;\n  3;0,0,0;,"), 14,
         "MeshNormals has 1 faces but the mesh has 2"},
        {"normal face shape differs", Replace(kQuad, "  3;0,0,0;;", "  4;0,0,0,0;;"), 16,
         "face 1 has 4 corners but the mesh's face 1 has 3"},
        {"texture coordinates short", Replace(kQuad, "  4;\n  0.0;0.0;,", "  3;\n  0.0;0.0;,"), 19,
         "MeshTextureCoords has 3 entries but the mesh has 4 vertices"},
        {"face materials differ", Replace(kQuad, "  2;\n  0,", "  3;\n  0,"), 27,
         "MeshMaterialList gives 3 face materials for 2 faces"},
        {"materials missing", Replace(kQuad, "  1;\n  2;\n", "  2;\n  2;\n"), 36,
         "MeshMaterialList announces 2 materials but holds 1"},
        {"unknown material", Replace(kQuad, "  Material Red {", "  { Blue }\n  Material Red {"), 30,
         "refers to 'Blue', which is no material defined before it"},
        {"second MeshNormals",
         Replace(kQuad, " MeshTextureCoords", " MeshNormals { 0;; 0;; }\n MeshTextureCoords"), 18,
         "mesh 'Quad' has a second MeshNormals"},
        {"unclosed object", kQuad.substr(0, kQuad.rfind('}')), 37,
         "the file ends inside 'Mesh' opened at line 2"},
        {"unclosed string", Replace(kQuad, "Mesh Quad {", "Header { \"open; }\nMesh Quad {"), 2,
         "a string is not closed on its line"},
        {"unclosed template", "xof 0302txt 0032\ntemplate Mesh {\n <3D82AB44-62DA-11cf-AB39-0020AF71E433>\n",
         4, "the file ends inside 'template Mesh' opened at line 2"},
        {"stray value at file level", kQuad + "12;\n", 38, "expected a template or an object, found '12'"},
        {"unknown mesh reference", "xof 0302txt 0032\nFrame Root {\n { Nothing }\n}\n", 3,
         "frame 'Root' refers to 'Nothing', which is no mesh of the file"},
    };
    std::string deep = "xof 0302txt 0032\n";
    for (int i = 0; i < 300; ++i) {
        deep += "Frame F {\n";
    }
    deep += std::string(300, '}');
    const BadCase nesting = {"frames nested too deep", deep, 258, "frames are nested deeper than 256"};
    // The nesting text is built by a loop and cannot stand in the table's initializer, so the
    // table is copied to a vector and the case is appended. It then goes through the same checks
    // as the others.
    std::vector<BadCase> all(std::begin(cases), std::end(cases));
    all.push_back(nesting);
    for (const BadCase& bad : all) {
        XScene scene;
        // The scene starts with a recognisable frame instead of being empty. A parser that cleared
        // the scene or filled it step by step before failing would lose or alter this frame, which
        // the checks at the end of the loop would show.
        scene.frames.resize(1);
        scene.frames[0].name = "untouched";
        std::string error;
        EXPECT_FALSE(Parse(bad.text, scene, error)) << bad.label;
        const std::string where = "bad.x: line " + std::to_string(bad.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << bad.label << ": " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.label << ": " << error;
        // ASSERT rather than EXPECT, because the next line indexes frames[0] and must not run on
        // an empty vector.
        ASSERT_EQ(scene.frames.size(), 1u) << bad.label;
        EXPECT_EQ(scene.frames[0].name, "untouched") << bad.label;
        EXPECT_TRUE(scene.meshes.empty()) << bad.label;
    }
}

const std::string kSkinned =
    "xof 0302txt 0032\n"
    "Mesh Tri {\n"
    " 3; 0;0;0;, 1;0;0;, 0;1;0;;\n"
    " 1; 3;0,1,2;;\n"
    " XSkinMeshHeader { 1; 1; 1; }\n"
    " SkinWeights {\n"
    "  \"Bone\";\n"
    "  2;\n"
    "  0,1;\n"
    "  1.0,1.0;\n"
    "  1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;\n"
    " }\n"
    " DeclData { 1; 1;0;3;0;; 6; 1,2,3,4,5,6; }\n"
    "}\n";

TEST(XFileErrors, SkinAndDeclarationChecks) {
    const BadCase cases[] = {
        {"skin vertex out of range", Replace(kSkinned, "  0,1;", "  0,3;"), 9,
         "the skin weights of bone 'Bone' name vertex 3, but the vertex count is 3"},
        {"weights short", Replace(kSkinned, "  1.0,1.0;\n", "  1.0;\n"), 12,
         "expected a number (bone offset matrix), found '}'"},
        {"bones differ from header", Replace(kSkinned, "{ 1; 1; 1; }", "{ 1; 1; 2; }"), 14,
         "announces 2 bones but the mesh has 1 SkinWeights"},
        {"header word too large", Replace(kSkinned, "{ 1; 1; 1; }", "{ 70000; 1; 1; }"), 5,
         "does not fit in 16 bits"},
        {"declaration size", Replace(kSkinned, "6; 1,2,3,4,5,6;", "5; 1,2,3,4,5;"), 13,
         "DeclData has 5 words but 3 vertices of 8 bytes need 6"},
        {"declaration type", Replace(kSkinned, "1;0;3;0;;", "17;0;3;0;;"), 13,
         "declaration element 0 has the unknown type 17"},
    };
    XScene good;
    std::string error;
    // The unedited text has to load first, for the same reason as with the quad. `error` is then
    // shared by the loop, so a message left from an earlier case would not satisfy the next one's
    // checks.
    ASSERT_TRUE(Parse(kSkinned, good, error)) << error;
    for (const BadCase& bad : cases) {
        XScene scene;
        EXPECT_FALSE(Parse(bad.text, scene, error)) << bad.label;
        const std::string where = "bad.x: line " + std::to_string(bad.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << bad.label << ": " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.label << ": " << error;
        EXPECT_TRUE(scene.meshes.empty()) << bad.label;
    }
}

TEST(XFileErrors, SeparatorsCommentsAndLineEndsAsTheFormatAllows) {
    // ',' and ';' both separate values, CRLF ends lines, both comment styles,
    // a class GUID after '{', 64-bit float headers and one material index for
    // every face.
    const std::string text =
        "xof 0303txt 0064\r\n"
        "# comment\r\n"
        "Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433>\r\n"
        " 4; 0,0,0, 1,0,0, +1.5e0,1,0, -0.0;1E-2;0;;  // trailing comment\r\n"
        " 2; 3;0,1,2;, 3;0,2,3;;\r\n"
        " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 2; 0;0;0;; 0;0;0;; TextureFileName { \"a "
        "b.png\"; } } }\r\n"
        " MeshVertexColors { 1; 0;1.0;1.0;1.0;1.0;;; }\r\n"
        "}\r\n";
    XScene scene;
    std::string error;
    ASSERT_TRUE(Parse(text, scene, error)) << error;
    ASSERT_EQ(scene.meshes.size(), 1u);
    const auto& mesh = scene.meshes[0];
    EXPECT_EQ(mesh.name, "");
    EXPECT_EQ(mesh.line, 3u);
    ASSERT_EQ(mesh.positions.size(), 4u);
    // Reads back +1.5e0 and, below, 1E-2, covering a leading plus sign and both cases of the
    // exponent letter. The comparisons are exact, so the text must convert to the same float as
    // the literal.
    EXPECT_EQ(mesh.positions[2].x, 1.5f);
    EXPECT_EQ(mesh.positions[3].y, 0.01f);
    // The text gives a single index for two faces, and the parser repeats it so that faceMaterials
    // still has an entry per face. Other mismatches stay errors, as the case with 3 entries for 2
    // faces shows.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(mesh.materials[0].power, 2.0f);
    EXPECT_EQ(mesh.materials[0].textures, (std::vector<std::string>{"a b.png"}));
}

TEST(XFileErrors, LoadingAMissingFileNamesIt) {
    XScene scene;
    std::string error;
    // The message must contain the file name; what surrounds it is left open here.
    EXPECT_FALSE(platform::xfile::LoadText("/nonexistent/wc-missing.x", scene, error));
    EXPECT_NE(error.find("wc-missing.x"), std::string::npos) << error;
}

}  // namespace
