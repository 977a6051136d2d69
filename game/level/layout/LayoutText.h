#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tamber::Layout {

// The longest token a layout table may hold.
inline constexpr std::size_t kTokenLimit = 99;

// Splits a layout table's text into tokens. Blanks, tabs, carriage returns
// and line feeds separate them, so an empty field between two tabs gives no
// token; every other byte belongs to a token.
class tbLayoutTokens {
public:
    enum class tbRead { Token, End, TooLong };

    explicit tbLayoutTokens(std::string_view text) : m_Text(text) {}

    // The next token; End when only separators remain, TooLong (the token
    // still passed over) when it has more than kTokenLimit bytes.
    tbRead Next(std::string_view& token);
    // Where the last token read starts, or the text's length after End.
    std::size_t Offset() const { return m_TokenStart; }

private:
    std::string_view m_Text;
    std::size_t m_Next = 0;
    std::size_t m_TokenStart = 0;
};

// Numbers as the tables write them, read independently of the C locale: the
// longest leading number of the token (an optional sign, then digits; for
// floating point also a fraction and an exponent), anything after it
// ignored, 0 when the token does not start with one. Integers beyond the int
// range clamp to it; floating-point values beyond their type's range read as 0.
int LeadingInt(std::string_view token);
float LeadingFloat(std::string_view token);
double LeadingDouble(std::string_view token);

// The tables' 8-bit text as wide characters, byte for byte.
std::wstring WidenBytes(std::string_view text);

}  // namespace Tamber::Layout
