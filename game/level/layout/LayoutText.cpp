#include "game/level/layout/LayoutText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Tamber::Layout {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops one leading '+', which from_chars does not take; a second sign after
// it leaves no number.
bool WithoutPlus(std::string_view& token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
        return token.empty() || token.front() != '-';
    }
    return true;
}

template <class Real>
Real LeadingReal(std::string_view token) {
    Real value = 0;
    if (!WithoutPlus(token)) {
        return 0;
    }
    const auto [end, error] =
        std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::general);
    return error == std::errc{} ? value : Real{0};
}

}  // namespace

tbLayoutTokens::tbRead tbLayoutTokens::Next(std::string_view& token) {
    while (m_Next < m_Text.size() && IsSeparator(m_Text[m_Next])) {
        ++m_Next;
    }
    m_TokenStart = m_Next;
    if (m_Next == m_Text.size()) {
        return tbRead::End;
    }
    while (m_Next < m_Text.size() && !IsSeparator(m_Text[m_Next])) {
        ++m_Next;
    }
    token = m_Text.substr(m_TokenStart, m_Next - m_TokenStart);
    return token.size() > kTokenLimit ? tbRead::TooLong : tbRead::Token;
}

int LeadingInt(std::string_view token) {
    if (!WithoutPlus(token)) {
        return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc::result_out_of_range) {
        return token.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return error == std::errc{} ? value : 0;
}

float LeadingFloat(std::string_view token) {
    return LeadingReal<float>(token);
}

double LeadingDouble(std::string_view token) {
    return LeadingReal<double>(token);
}

std::wstring WidenBytes(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (const char c : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

}  // namespace Tamber::Layout
