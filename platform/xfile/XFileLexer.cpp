/*
 * Turns the text behind the header into tokens on demand and counts lines so that failures can
 * name one. Peek and Next both draw on Scan and share one held-back token; Scan passes over blanks
 * and comments, then chooses the token kind from the first character. SkipObject works on raw
 * characters instead, from the current position. Token texts are views, so the input has to
 * outlive them.
 */
#include "platform/xfile/XFileLexer.h"

#include <fmt/format.h>

namespace platform::xfile {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.';
}
// A word runs over these so that a malformed number such as "1.#QNAN0" is
// reported whole rather than split.
bool IsWordChar(char c) {
    // The '+' keeps a number with a signed exponent, such as 1e+05, in one word.
    return IsNameChar(c) || c == '+' || c == '#';
}

std::string DescribeChar(char c) {
    // Plain char may be signed; without the cast a byte such as 0xE9 could compare as negative and
    // print wrongly.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7f) {
        return fmt::format("character '{}'", c);
    }
    return fmt::format("byte 0x{:02X}", byte);
}

}  // namespace

// The line count starts at 1 even though `start` lies behind the header, because an accepted
// header contains no newline.
Lexer::Lexer(std::string_view text, std::size_t start) : m_text(text), m_pos(start) {}

const Token& Lexer::Peek() {
    if (!m_hasPeeked) {
        m_peeked = Scan();
        m_hasPeeked = true;
    }
    return m_peeked;
}

Token Lexer::Next() {
    if (m_hasPeeked) {
        m_hasPeeked = false;
        return m_peeked;
    }
    return Scan();
}

// A token that was peeked but not yet taken already counts as consumed here.
std::size_t Lexer::Remaining() const {
    return m_text.size() - m_pos;
}

void Lexer::Fail(std::string message) const {
    throw ParseFailure{m_line, std::move(message)};
}

void Lexer::SkipSpaceAndComments() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (IsSpace(c)) {
            ++m_pos;
        } else if (c == '#' || (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')) {
            // Stops on the newline rather than behind it, so that the first branch counts the
            // line.
            while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                ++m_pos;
            }
        } else {
            return;
        }
    }
}

Token Lexer::Scan() {
    SkipSpaceAndComments();
    Token token;
    // Taken after the skipping, so it is the line the token itself starts on. At the end of the
    // text the token keeps its default kind, End, and further calls give End again.
    token.line = m_line;
    if (m_pos >= m_text.size()) {
        return token;
    }
    const char c = m_text[m_pos];
    const std::size_t begin = m_pos;
    if (c == '{' || c == '}' || c == ',' || c == ';') {
        token.kind = c == '{'   ? TokenKind::OpenBrace
                     : c == '}' ? TokenKind::CloseBrace
                                : TokenKind::Separator;
        token.text = m_text.substr(m_pos, 1);
        ++m_pos;
        return token;
    }
    if (c == '"' || c == '<') {
        const char close = c == '"' ? '"' : '>';
        const std::size_t limit = c == '"' ? kMaxTokenLength : 64;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != close) {
            if (m_text[m_pos] == '\n' || m_text[m_pos] == '\0') {
                Fail(c == '"' ? "a string is not closed on its line" : "a GUID is not closed on its line");
            }
            // The distance includes the opening quote, so a string of exactly 1024 bytes passes
            // and the 1025th byte fails.
            if (m_pos - begin > limit) {
                Fail(fmt::format("{} is longer than {} bytes", c == '"' ? "a string" : "a GUID", limit));
            }
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            Fail(c == '"' ? "a string is not closed before the end of the file"
                          : "a GUID is not closed before the end of the file");
        }
        token.kind = c == '"' ? TokenKind::String : TokenKind::Guid;
        token.text = m_text.substr(begin + 1, m_pos - begin - 1);
        ++m_pos;
        return token;
    }
    if (!IsWordChar(c)) {
        Fail(fmt::format("unexpected {}", DescribeChar(c)));
    }
    while (m_pos < m_text.size() && IsWordChar(m_text[m_pos])) {
        if (m_pos - begin >= kMaxTokenLength) {
            Fail(fmt::format("a word is longer than {} bytes", kMaxTokenLength));
        }
        ++m_pos;
    }
    token.text = m_text.substr(begin, m_pos - begin);
    // The first character decides: a letter or underscore starts a name, anything else a number. A
    // name may not contain '+' or '#', so "a+b" is refused here, while a number's digits are not
    // looked at.
    if (IsLetter(c)) {
        for (const char n : token.text) {
            if (!IsNameChar(n)) {
                Fail(fmt::format("'{}' is neither a name nor a number", token.text));
            }
        }
        token.kind = TokenKind::Name;
    } else {
        token.kind = TokenKind::Number;
    }
    return token;
}

void Lexer::SkipObject(std::string_view what, std::uint32_t opened) {
    // Starts at 1 for the brace the caller has already taken.
    int depth = 1;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
        } else if (c == '"') {
            // Braces inside a string must not change the depth, so the string is passed over
            // whole; its closing quote is consumed by the step at the end of the loop.
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"' && m_text[m_pos] != '\n') {
                ++m_pos;
            }
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n') {
                Fail("a string is not closed on its line");
            }
        } else if (c == '#' || (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')) {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                ++m_pos;
            }
            // Leaves the newline for the next round, which counts it.
            continue;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            // Steps behind the matching brace, so the next token is the one that follows the
            // object.
            ++m_pos;
            return;
        }
        ++m_pos;
    }
    Fail(fmt::format("the file ends inside '{}' opened at line {}", what, opened));
}

}  // namespace platform::xfile
