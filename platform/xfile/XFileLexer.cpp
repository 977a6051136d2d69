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
    return IsNameChar(c) || c == '+' || c == '#';
}

std::string DescribeChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7f) {
        return fmt::format("character '{}'", c);
    }
    return fmt::format("byte 0x{:02X}", byte);
}

}  // namespace

Lexer::Lexer(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

const Token& Lexer::Peek() {
    if (!hasPeeked_) {
        peeked_ = Scan();
        hasPeeked_ = true;
    }
    return peeked_;
}

Token Lexer::Next() {
    if (hasPeeked_) {
        hasPeeked_ = false;
        return peeked_;
    }
    return Scan();
}

std::size_t Lexer::Remaining() const {
    return text_.size() - pos_;
}

void Lexer::Fail(std::string message) const {
    throw ParseFailure{line_, std::move(message)};
}

void Lexer::SkipSpaceAndComments() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (IsSpace(c)) {
            ++pos_;
        } else if (c == '#' || (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
            while (pos_ < text_.size() && text_[pos_] != '\n') {
                ++pos_;
            }
        } else {
            return;
        }
    }
}

Token Lexer::Scan() {
    SkipSpaceAndComments();
    Token token;
    token.line = line_;
    if (pos_ >= text_.size()) {
        return token;
    }
    const char c = text_[pos_];
    const std::size_t begin = pos_;
    if (c == '{' || c == '}' || c == ',' || c == ';') {
        token.kind = c == '{'   ? TokenKind::OpenBrace
                     : c == '}' ? TokenKind::CloseBrace
                                : TokenKind::Separator;
        token.text = text_.substr(pos_, 1);
        ++pos_;
        return token;
    }
    if (c == '"' || c == '<') {
        const char close = c == '"' ? '"' : '>';
        const std::size_t limit = c == '"' ? kMaxTokenLength : 64;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != close) {
            if (text_[pos_] == '\n' || text_[pos_] == '\0') {
                Fail(c == '"' ? "a string is not closed on its line" : "a GUID is not closed on its line");
            }
            if (pos_ - begin > limit) {
                Fail(fmt::format("{} is longer than {} bytes", c == '"' ? "a string" : "a GUID", limit));
            }
            ++pos_;
        }
        if (pos_ >= text_.size()) {
            Fail(c == '"' ? "a string is not closed before the end of the file"
                          : "a GUID is not closed before the end of the file");
        }
        token.kind = c == '"' ? TokenKind::String : TokenKind::Guid;
        token.text = text_.substr(begin + 1, pos_ - begin - 1);
        ++pos_;
        return token;
    }
    if (!IsWordChar(c)) {
        Fail(fmt::format("unexpected {}", DescribeChar(c)));
    }
    while (pos_ < text_.size() && IsWordChar(text_[pos_])) {
        if (pos_ - begin >= kMaxTokenLength) {
            Fail(fmt::format("a word is longer than {} bytes", kMaxTokenLength));
        }
        ++pos_;
    }
    token.text = text_.substr(begin, pos_ - begin);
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
    int depth = 1;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
        } else if (c == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
                ++pos_;
            }
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                Fail("a string is not closed on its line");
            }
        } else if (c == '#' || (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
            while (pos_ < text_.size() && text_[pos_] != '\n') {
                ++pos_;
            }
            continue;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            ++pos_;
            return;
        }
        ++pos_;
    }
    Fail(fmt::format("the file ends inside '{}' opened at line {}", what, opened));
}

}  // namespace platform::xfile
