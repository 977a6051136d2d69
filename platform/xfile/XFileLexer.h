#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::xfile {

// Thrown inside the reader only; ParseText turns it into its error text.
struct ParseFailure {
    std::uint32_t line = 0;
    std::string message;
};

enum class TokenKind { End, Name, Number, String, Guid, OpenBrace, CloseBrace, Separator };

// `text` views the file's bytes: a name, the digits of a number (validated
// only when read as one), a string without its quotes, a GUID without its
// angle brackets, or the separator character (',' or ';').
struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    std::uint32_t line = 0;
};

// Longest name, string or number the reader accepts.
inline constexpr std::size_t kMaxTokenLength = 1024;

// Splits the text part of a .x file into tokens, skipping white space and
// "//" and "#" comments. Throws ParseFailure on a character that starts no
// token, an unclosed string or GUID, or an overlong token.
class Lexer {
public:
    Lexer(std::string_view text, std::size_t start);

    const Token& Peek();
    Token Next();

    // Skips the rest of an object whose '{' was the last token taken, with
    // nothing peeked since, by matching braces (strings and comments inside
    // are honoured). `opened` and `what` describe the object for the message
    // when the file ends first.
    void SkipObject(std::string_view what, std::uint32_t opened);

    // Bytes not yet tokenised; a bound on how many values can still follow.
    std::size_t Remaining() const;

private:
    Token Scan();
    void SkipSpaceAndComments();
    [[noreturn]] void Fail(std::string message) const;

    std::string_view m_text;
    std::size_t m_pos;
    std::uint32_t m_line = 1;
    Token m_peeked;
    bool m_hasPeeked = false;
};

}  // namespace platform::xfile
