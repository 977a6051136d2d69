/*
 * Turns the text of a tree description into a tree of owned records, one line at a time. Each line
 * is cut at '#', split into words and dispatched on its first word, which opens a block, closes
 * one, names a record or sets a field. A stack of open blocks decides which record a line applies
 * to, and a line counter gives errors their position. The first fault ends the parse and drops the
 * records built so far, so a caller gets a whole tree or null.
 */
#include "tools/treegen/TreeDescription.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecordFields.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace tools::treegen {
namespace {

namespace pg = Tamber::ProceduralGardens;

// The words are views into `line` and hold only as long as the parsed text does. '\r' counts as a
// blank, so lines ending in CR LF split like the others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// The number has to use up the whole word: read as an integer, "4.5" stops at the '.', leaves ".5"
// over and yields nothing.
template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
    Number value{};
    const auto [end, result] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads one description line by line into the records it opens.
class tbDescriptionParser {
public:
    tbDescriptionParser(std::string_view fileName, std::string& error)
        : m_FileName(fileName), m_Error(error) {}

    std::unique_ptr<pg::tbTreeRecord> Parse(std::string_view text) {
        auto tree = std::make_unique<pg::tbTreeRecord>();
        std::size_t start = 0;
        while (start <= text.size()) {
            ++m_Line;
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(start, end - start);
            line = line.substr(0, line.find('#'));
            if (const std::vector<std::string_view> words = Words(line);
                !words.empty() && !Take(*tree, words)) {
                return nullptr;
            }
            start = end + 1;
        }
        if (!m_Open.empty()) {
            Fail(fmt::format("the {} block is not closed with End", m_Open.back().block));
            return nullptr;
        }
        // A text of blank lines, comments or a lone Name line gets this far with no block open.
        if (!tree->root) {
            Fail("there is no Root block");
            return nullptr;
        }
        return tree;
    }

private:
    // A block that still waits for its End. One of `branch` and `leaf` is set and the other is
    // null; the record they point to belongs to the tree. `block` is the opening word, kept for
    // messages.
    struct Open {
        std::string_view block;
        pg::tbBranchRecord* branch = nullptr;
        pg::tbLeafRecord* leaf = nullptr;
    };

    bool Take(pg::tbTreeRecord& tree, const std::vector<std::string_view>& words) {
        const std::string_view word = words[0];
        if (word == "End") {
            if (m_Open.empty()) {
                return Fail("End closes no block");
            }
            // The check has to come before the pop, because its message takes the block's word
            // from the top of the stack. Waiting for End also covers a block that never set
            // Samples or Sides.
            if (m_Open.back().branch != nullptr && !CheckRingDetail(*m_Open.back().branch)) {
                return false;
            }
            m_Open.pop_back();
            return Done(words, 1);
        }
        if (word == "Name") {
            if (words.size() != 2) {
                return Fail("Name takes one word");
            }
            const std::wstring name = platform::os::FromUtf8(words[1]);
            // The name goes to the innermost open record, or to the tree itself outside every
            // block. The conversions give the three images one span type, so a single call serves
            // them all.
            std::span<std::uint8_t> image = m_Open.empty() ? std::span<std::uint8_t>(tree.image)
                                            : m_Open.back().branch != nullptr
                                                ? std::span<std::uint8_t>(m_Open.back().branch->image)
                                                : std::span<std::uint8_t>(m_Open.back().leaf->image);
            return pg::SetRecordName(image, name) ||
                   Fail(fmt::format("the name \"{}\" is too long", words[1]));
        }
        if (word == "Root") {
            // tree.root stays set after its End, so a second Root fails even when no block is
            // open.
            if (!m_Open.empty() || tree.root) {
                return Fail("Root opens the one root record, outside every block");
            }
            tree.root = std::make_unique<pg::tbBranchRecord>();
            return OpenBranch(word, *tree.root, words);
        }
        if (word == "Child" || word == "Next") {
            // An open leaf has a null branch, so Child and Next are refused inside a Leaf block
            // just as they are outside every block.
            if (m_Open.empty() || m_Open.back().branch == nullptr) {
                return Fail(fmt::format("{} belongs inside a branch block", word));
            }
            std::unique_ptr<pg::tbBranchRecord>& slot =
                word == "Child" ? m_Open.back().branch->child : m_Open.back().branch->next;
            if (slot) {
                return Fail(fmt::format("a second {} block in one branch", word));
            }
            slot = std::make_unique<pg::tbBranchRecord>();
            return OpenBranch(word, *slot, words);
        }
        if (word == "Leaf") {
            if (m_Open.empty() || m_Open.back().branch == nullptr || m_Open.back().branch->leaf) {
                return Fail("Leaf belongs once inside a branch block");
            }
            m_Open.back().branch->leaf = std::make_unique<pg::tbLeafRecord>();
            // The braced entry is built before push_back changes the stack, so back() in it is
            // still the enclosing branch.
            m_Open.push_back({word, nullptr, m_Open.back().branch->leaf.get()});
            return Done(words, 1);
        }
        if (m_Open.empty()) {
            return Fail(fmt::format("the field \"{}\" is outside every block", word));
        }
        if (m_Open.back().branch != nullptr) {
            return SetField(*m_Open.back().branch, pg::BranchRecordFields(), words);
        }
        return SetField(*m_Open.back().leaf, pg::LeafRecordFields(), words);
    }

    // The caller has already stored the new record in its owner; the stack only borrows a pointer
    // to it until the matching End.
    bool OpenBranch(std::string_view block, pg::tbBranchRecord& record,
                    const std::vector<std::string_view>& words) {
        m_Open.push_back({block, &record, nullptr});
        return Done(words, 1);
    }

    template <class Record>
    bool SetField(Record& record, std::span<const pg::tbRecordField<Record>> fields,
                  const std::vector<std::string_view>& words) {
        for (const pg::tbRecordField<Record>& field : fields) {
            if (field.name != words[0]) {
                continue;
            }
            // A field holds a pointer to a member of one of several types. The visit selects the
            // Assign overload for that type, so the member's type decides how many numbers the
            // line must give. A new member type needs an overload of its own.
            return std::visit([&](auto member) { return Assign(record.*member, words); }, field.member);
        }
        return Fail(fmt::format("unknown field \"{}\" in a {} block", words[0], m_Open.back().block));
    }

    bool Assign(std::int32_t& value, const std::vector<std::string_view>& words) {
        const std::optional<std::int32_t> number =
            words.size() == 2 ? ParseNumber<std::int32_t>(words[1]) : std::nullopt;
        // The comma expression stores the number and yields true. A missing, extra or malformed
        // word leaves the value as it was.
        return number ? (value = *number, true) : BadNumber(words, "one whole number");
    }

    bool Assign(float& value, const std::vector<std::string_view>& words) {
        const std::optional<float> number = words.size() == 2 ? ParseNumber<float>(words[1]) : std::nullopt;
        return number ? (value = *number, true) : BadNumber(words, "one number");
    }

    bool Assign(std::array<float, 3>& value, const std::vector<std::string_view>& words) {
        if (words.size() != 4) {
            return BadNumber(words, "three numbers");
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const std::optional<float> number = ParseNumber<float>(words[i + 1]);
            if (!number) {
                return BadNumber(words, "three numbers");
            }
            // Earlier components are already stored when a later one fails, which does no harm
            // because Parse then drops the whole tree.
            value[i] = *number;
        }
        return true;
    }

    bool BadNumber(const std::vector<std::string_view>& words, const char* wanted) {
        std::string given;
        for (std::size_t i = 1; i < words.size(); ++i) {
            given += (i > 1 ? " " : "") + std::string(words[i]);
        }
        return Fail(fmt::format("\"{}\" takes {}, not \"{}\"", words[0], wanted, given));
    }

    // Both limits are inclusive. The block word in the message comes from the open stack, so this
    // may run only while the record's block is open.
    bool CheckRingDetail(const pg::tbBranchRecord& record) {
        if (record.Samples < 1 || record.Samples > pg::kMaxSamples) {
            return Fail(fmt::format("the {} block has Samples {} (1 to {})", m_Open.back().block,
                                    record.Samples, pg::kMaxSamples));
        }
        if (record.Sides < 1 || record.Sides > pg::kMaxSides) {
            return Fail(fmt::format("the {} block has Sides {} (1 to {})", m_Open.back().block, record.Sides,
                                    pg::kMaxSides));
        }
        return true;
    }

    // `expected` counts the first word too, so 1 means that the word stands alone on its line.
    bool Done(const std::vector<std::string_view>& words, std::size_t expected) {
        return words.size() == expected || Fail(fmt::format("{} takes nothing after it", words[0]));
    }

    // The result is false in every case, which lets callers report and leave with one `return
    // Fail(...)`.
    bool Fail(const std::string& what) {
        m_Error = fmt::format("{}:{}: {}", m_FileName, m_Line, what);
        return false;
    }

    std::string_view m_FileName;
    std::string& m_Error;
    // Parse raises this before it reads a line, so lines count from 1. Neither this nor m_Open is
    // reset, so a parser serves a single Parse call.
    int m_Line = 0;
    std::vector<Open> m_Open;
};

}  // namespace

std::unique_ptr<pg::tbTreeRecord> ParseTreeDescription(std::string_view text, std::string_view fileName,
                                                       std::string& error) {
    return tbDescriptionParser(fileName, error).Parse(text);
}

std::unique_ptr<pg::tbTreeRecord> LoadTreeDescription(const std::filesystem::path& folder,
                                                      std::string_view name, std::string& error) {
    const std::filesystem::path path = folder / (std::string(name) + ".txt");
    const std::optional<std::vector<std::uint8_t>> bytes = platform::os::ReadWholeFile(path, error);
    if (!bytes) {
        return nullptr;
    }
    const std::string text(bytes->begin(), bytes->end());
    // The parser keeps only a view of the file name; the temporary string lives until the call
    // returns, which covers its use.
    return ParseTreeDescription(text, path.string(), error);
}

}  // namespace tools::treegen
