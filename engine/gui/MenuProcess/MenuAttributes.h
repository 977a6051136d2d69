#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class TiXmlElement;

namespace Tamber::GUI {

// The longest string a menu or page file gives, and the longest text of a
// Font element.
inline constexpr std::size_t kMenuStringLimit = 255;
inline constexpr std::size_t kMenuTextLimit = 2047;

// The leading number of `text` as "%lf" reads it: blanks, a sign, the
// longest number that follows; none when no number starts there.
std::optional<double> ParseLeadingDouble(std::string_view text);
// The same as "%d" reads an integer; none also when it does not fit an int.
std::optional<int> ParseLeadingInt(std::string_view text);

// One word of a keyword attribute and the code it gives.
struct tbMenuKeyword {
    const char* word;
    int code;
};

// Whether a missing attribute or child is worth a warning: the files are
// written to give every required one.
enum class tbPresence { Required, Optional };

// Reads the attributes of one element of a menu or page file by exact name.
// Problems that the files leave undefined (a missing required item, a string
// too long) are logged as warnings naming the file, the line, the element
// and the attribute; the reading goes on with the sound default.
class tbMenuAttributes {
public:
    tbMenuAttributes(const TiXmlElement& element, std::wstring_view fileName);

    bool Has(const char* attribute) const;
    // The text as a wide string of at most `limit` characters (longer ones
    // cut, with a warning); empty when absent.
    std::wstring String(const char* attribute, tbPresence presence = tbPresence::Required,
                        std::size_t limit = kMenuStringLimit) const;
    // `target` takes the attribute's leading number; it stays as it was when
    // the attribute is absent or does not start with a number.
    void Float(const char* attribute, float& target) const;
    void Int(const char* attribute, int& target) const;
    // True only when the text is exactly `word`; a missing required one warns.
    bool Is(const char* attribute, const char* word, tbPresence presence = tbPresence::Optional) const;
    // The code of the word the text equals exactly, else `fallback`.
    int Keyword(const char* attribute, std::span<const tbMenuKeyword> words, int fallback,
                tbPresence presence = tbPresence::Optional) const;
    // Warns that the element lacks the child element `child`.
    void WarnMissingChild(const char* child) const;
    int Line() const;

private:
    void Warn(std::string_view problem, const char* attribute) const;

    const TiXmlElement& m_Element;
    std::wstring_view m_FileName;
};

}  // namespace Tamber::GUI
