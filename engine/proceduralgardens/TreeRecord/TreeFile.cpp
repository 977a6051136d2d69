/*
 * Converts tree files between bytes and linked records, and reads and sets the names inside record
 * images. A file is a 4-byte header, a tree image and then the branch records depth first: a
 * branch, its child's whole subtree, its next branch's whole subtree, then its leaf. Flags inside
 * the branch image say which of these follow. Records keep their raw image beside the parsed
 * fields, so writing starts from that image and overlays the fields, and bytes no field covers
 * survive a round trip. Reader and writer must keep the same order, as nothing in the file marks
 * where a record begins.
 */
#include "engine/proceduralgardens/TreeRecord/TreeFile.h"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "engine/proceduralgardens/TreeRecord/TreeRecordFields.h"
#include "platform/os/LittleEndian.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace os = platform::os;

// The record's image must be filled first. Each table entry pairs an offset in the image with a
// pointer to a member, and the member's type decides at compile time how the bytes are read. The
// offsets are not checked here, so the table must stay within the image.
template <class Record>
void ParseFields(Record& record, std::span<const tbRecordField<Record>> fields) {
    const std::uint8_t* image = record.image.data();
    for (const tbRecordField<Record>& field : fields) {
        const std::uint8_t* at = image + field.offset;
        std::visit(
            [&record, at](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::int32_t>) {
                    record.*member = static_cast<std::int32_t>(os::GetU32(at));
                } else if constexpr (std::is_same_v<Value, float>) {
                    record.*member = os::GetFloat(at);
                } else {
                    // The remaining member type is treated as three floats in a row, at offsets 0,
                    // 4 and 8 from the field.
                    for (std::size_t i = 0; i < 3; ++i) {
                        (record.*member)[i] = os::GetFloat(at + 4 * i);
                    }
                }
            },
            field.member);
    }
}

// The reverse of ParseFields, with the same tables. It writes only the listed fields, so `image`
// must already hold a copy of the record's image.
template <class Record>
void WriteFields(const Record& record, std::span<const tbRecordField<Record>> fields, std::uint8_t* image) {
    for (const tbRecordField<Record>& field : fields) {
        std::uint8_t* at = image + field.offset;
        std::visit(
            [&record, at](auto member) {
                using Value = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::int32_t>) {
                    os::PutU32(at, static_cast<std::uint32_t>(record.*member));
                } else if constexpr (std::is_same_v<Value, float>) {
                    os::PutFloat(at, record.*member);
                } else {
                    for (std::size_t i = 0; i < 3; ++i) {
                        os::PutFloat(at + 4 * i, (record.*member)[i]);
                    }
                }
            },
            field.member);
    }
}

// Reads one file's records, never past its end, stopping at the first fault.
class tbTreeParser {
public:
    // The parser keeps views of the bytes and the file name and a reference to the error string,
    // so all three must outlive it.
    tbTreeParser(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view fileName,
                 std::string& error)
        : m_Bytes(bytes), m_Offset(offset), m_FileName(fileName), m_Error(error) {}

    std::size_t Offset() const { return m_Offset; }

    bool ReadImage(std::span<std::uint8_t> image, const char* kind) {
        // The offset is compared first because the subtraction is unsigned and would wrap if it
        // lay past the end. With 100 bytes, offset 90 and a 16-byte image, 10 < 16 fails; nothing
        // is copied and the offset stays at 90.
        if (m_Offset > m_Bytes.size() || m_Bytes.size() - m_Offset < image.size()) {
            return Fail(
                fmt::format("ends at offset {} inside the {} record that starts at offset {} ({} bytes)",
                            m_Bytes.size(), kind, m_Offset, image.size()));
        }
        std::copy_n(m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Offset), image.size(), image.begin());
        m_Offset += image.size();
        return true;
    }

    // The branch record at the offset and everything that follows it.
    std::unique_ptr<tbBranchRecord> ReadBranch(int depth) {
        const std::size_t start = m_Offset;
        // Bounds the recursion on damaged or endless input. Both child and next add a level, so a
        // long chain of next records uses up depth just as nesting does.
        if (depth > kMaxBranchDepth) {
            Fail(fmt::format("branch records nest deeper than {} at offset {}", kMaxBranchDepth, start));
            return nullptr;
        }
        auto record = std::make_unique<tbBranchRecord>();
        if (!ReadImage(record->image, "branch")) {
            return nullptr;
        }
        ParseFields<tbBranchRecord>(*record, BranchRecordFields());
        // The counts are checked before the following records are read, so a bad value stops the
        // parse at the record that holds it.
        if (record->Samples < 1 || record->Samples > kMaxSamples) {
            Fail(fmt::format("the branch record at offset {} has Samples {} (1 to {})", start,
                             record->Samples, kMaxSamples));
            return nullptr;
        }
        if (record->Sides < 1 || record->Sides > kMaxSides) {
            Fail(fmt::format("the branch record at offset {} has Sides {} (1 to {})", start, record->Sides,
                             kMaxSides));
            return nullptr;
        }
        // The child's call consumes its entire subtree before the next record is looked for. A
        // null result has already set the error, so it is just passed up, and the unique_ptrs free
        // what was built.
        if (Announces(*record, kHasChildOffset) && !(record->child = ReadBranch(depth + 1))) {
            return nullptr;
        }
        if (Announces(*record, kHasNextOffset) && !(record->next = ReadBranch(depth + 1))) {
            return nullptr;
        }
        // The leaf lies behind both subtrees, not directly behind its branch.
        if (Announces(*record, kHasLeavesOffset)) {
            record->leaf = std::make_unique<tbLeafRecord>();
            if (!ReadImage(record->leaf->image, "leaf")) {
                return nullptr;
            }
            ParseFields<tbLeafRecord>(*record->leaf, LeafRecordFields());
        }
        return record;
    }

    // Returns false so that a bool method can report and return in one statement. It replaces the
    // error text, so callers further up must not call it again for the same fault.
    bool Fail(const std::string& what) {
        m_Error = fmt::format("Tree records in \"{}\": {}", m_FileName, what);
        return false;
    }

private:
    // Any nonzero 32-bit value counts as present; the value itself stays in the image for
    // WriteFlag.
    static bool Announces(const tbBranchRecord& record, std::size_t offset) {
        return os::GetU32(record.image.data() + offset) != 0;
    }

    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Offset;
    std::string_view m_FileName;
    std::string& m_Error;
};

// Keeps the nonzero value that was read, so an unchanged tree is written with the same flags. With
// a record present, 7 stays 7 and 0 becomes 1; without one, either becomes 0. The flags follow the
// pointers, so adding or removing a record needs no change to the image.
void WriteFlag(std::uint8_t* image, std::size_t offset, bool present) {
    const std::uint32_t read = os::GetU32(image + offset);
    os::PutU32(image + offset, present ? (read != 0 ? read : 1u) : 0u);
}

void WriteBranch(const tbBranchRecord& record, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    out.insert(out.end(), record.image.begin(), record.image.end());
    // This pointer is valid only until `out` grows again. The fields and flags are therefore
    // written before the recursive calls, which append and may reallocate.
    std::uint8_t* image = out.data() + start;
    WriteFields<tbBranchRecord>(record, BranchRecordFields(), image);
    WriteFlag(image, kHasChildOffset, record.child != nullptr);
    WriteFlag(image, kHasNextOffset, record.next != nullptr);
    WriteFlag(image, kHasLeavesOffset, record.leaf != nullptr);
    if (record.child) {
        WriteBranch(*record.child, out);
    }
    if (record.next) {
        WriteBranch(*record.next, out);
    }
    if (record.leaf) {
        // Taken after the child and next records have been appended, and used as an index because
        // the insert may move the buffer.
        const std::size_t leafStart = out.size();
        out.insert(out.end(), record.leaf->image.begin(), record.leaf->image.end());
        WriteFields<tbLeafRecord>(*record.leaf, LeafRecordFields(), out.data() + leafStart);
    }
}

}  // namespace

// Moves `offset` past the tree only on success; on failure it is unchanged and `error` holds the
// reason. A root branch is required, and it counts as depth 1.
std::unique_ptr<tbTreeRecord> ReadTreeRecord(std::span<const std::uint8_t> bytes, std::size_t& offset,
                                             std::string_view fileName, std::string& error) {
    tbTreeParser parser(bytes, offset, fileName, error);
    auto tree = std::make_unique<tbTreeRecord>();
    if (!parser.ReadImage(tree->image, "tree")) {
        return nullptr;
    }
    tree->root = parser.ReadBranch(1);
    if (!tree->root) {
        return nullptr;
    }
    offset = parser.Offset();
    return tree;
}

std::optional<tbTreeFile> ReadTreeFile(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                       std::string& error) {
    // The parser is made here just for Fail, so this message gets the same prefix with the file
    // name as the others.
    if (bytes.size() < 4) {
        tbTreeParser(bytes, 0, fileName, error)
            .Fail(fmt::format("ends at offset {} inside the 4-byte header", bytes.size()));
        return std::nullopt;
    }
    tbTreeFile file;
    file.header = static_cast<std::int32_t>(os::GetU32(bytes.data()));
    // The span still starts at the header, so the offsets in error messages count from the start
    // of the file.
    std::size_t offset = 4;
    file.tree = ReadTreeRecord(bytes, offset, fileName, error);
    if (!file.tree) {
        return std::nullopt;
    }
    return file;
}

// Appends to `out`, whatever it already holds. The tree's image goes out as it stands, with no
// fields laid over it; without a root nothing follows it.
void WriteTreeRecord(const tbTreeRecord& tree, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), tree.image.begin(), tree.image.end());
    if (tree.root) {
        WriteBranch(*tree.root, out);
    }
}

// A file without a tree comes out as the 4 header bytes alone.
std::vector<std::uint8_t> WriteTreeFile(const tbTreeFile& file) {
    std::vector<std::uint8_t> out(4);
    os::PutU32(out.data(), static_cast<std::uint32_t>(file.header));
    if (file.tree) {
        WriteTreeRecord(*file.tree, out);
    }
    return out;
}

// Ends at the first zero unit, after kRecordNameUnits units or where the image ends, whichever
// comes first. Testing 2 * unit + 1 makes sure both bytes of a unit are inside, so an odd last
// byte is ignored.
std::wstring GetRecordName(std::span<const std::uint8_t> image) {
    std::wstring name;
    for (std::size_t unit = 0; unit < kRecordNameUnits && 2 * unit + 1 < image.size(); ++unit) {
        const std::uint16_t code = os::GetU16(image.data() + 2 * unit);
        if (code == 0) {
            break;
        }
        name.push_back(static_cast<wchar_t>(code));
    }
    return name;
}

bool SetRecordName(std::span<std::uint8_t> image, std::wstring_view name) {
    // The name must be shorter than the field, which leaves room for at least one zero unit.
    // Characters above 0xFFFF, possible where wchar_t has 32 bits, do not fit one unit and are
    // refused. The checks come before the writing, so a refusal leaves the image untouched.
    if (name.size() >= kRecordNameUnits || image.size() < 2 * kRecordNameUnits ||
        std::any_of(name.begin(), name.end(),
                    [](wchar_t c) { return static_cast<std::uint32_t>(c) > 0xFFFF; })) {
        return false;
    }
    // Writes the whole field and pads with zeros, so nothing of a longer earlier name remains
    // behind the new one.
    for (std::size_t unit = 0; unit < kRecordNameUnits; ++unit) {
        const wchar_t code = unit < name.size() ? name[unit] : L'\0';
        os::PutU16(image.data() + 2 * unit, static_cast<std::uint16_t>(code));
    }
    return true;
}

}  // namespace Tamber::ProceduralGardens
