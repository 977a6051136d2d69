/*
 * Turns the attribute text of one XML element into numbers, strings, flags and codes. The two
 * parsing functions share SplitSign, which takes off the blanks and the sign before
 * std::from_chars reads the digits; the class methods fetch the text from TinyXML and hand it to
 * them or compare it whole. A missing attribute comes back as a null pointer, so the readers test
 * for that first. Problems worth telling pass through Warn, which puts the file name and the line
 * in front.
 */
#include "engine/gui/MenuProcess/MenuAttributes.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <tinyxml.h>

#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::GUI {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The blanks and the sign that "%lf" and "%d" take before the digits; the
// sign is taken here because std::from_chars refuses a '+'.
struct tbSignedText {
    std::string_view digits;
    bool negative = false;
};

// Gives nothing when no text is left after the sign. " -5px" splits into "5px" with `negative`
// set; whatever trails the number is left for the caller's parse to stop at.
std::optional<tbSignedText> SplitSign(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    tbSignedText split;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        split.negative = text[at] == '-';
        ++at;
    }
    split.digits = text.substr(at);
    // A second sign must be refused here: std::from_chars accepts a '-' itself, so "+-5" would
    // otherwise read as -5 and "--5" as 5.
    if (split.digits.empty() || split.digits.front() == '+' || split.digits.front() == '-') {
        return std::nullopt;
    }
    return split;
}

}  // namespace

std::optional<double> ParseLeadingDouble(std::string_view text) {
    const std::optional<tbSignedText> split = SplitSign(text);
    if (!split) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = split->digits.data() + split->digits.size();
    const auto [stop, error] = std::from_chars(split->digits.data(), end, value);
    // Only the stop position tells that no number was found. An out-of-range number also sets
    // `error`, but moves `stop` past its digits and is settled below.
    if (stop == split->digits.data()) {
        return std::nullopt;
    }
    // Out of range reads as "%lf" reads it: an overflow as infinity, an
    // underflow (a negative exponent) as zero.
    if (error == std::errc::result_out_of_range) {
        // std::from_chars leaves `value` untouched when out of range, so the result is chosen from
        // the matched characters alone: "1e-400" gives 0 and "1e400" infinity.
        const std::string_view number(split->digits.data(),
                                      static_cast<std::size_t>(stop - split->digits.data()));
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return split->negative ? -value : value;
}

// Stops at the first character that is no digit, so "12.5" gives 12.
std::optional<int> ParseLeadingInt(std::string_view text) {
    const std::optional<tbSignedText> split = SplitSign(text);
    if (!split) {
        return std::nullopt;
    }
    // The wider type lets the smallest int through: "-2147483648" is parsed as 2147483648, which
    // fits an int only once the sign is back on. The range check must therefore follow the
    // negation.
    long long value = 0;
    const char* end = split->digits.data() + split->digits.size();
    const auto [stop, error] = std::from_chars(split->digits.data(), end, value);
    if (stop == split->digits.data() || error != std::errc()) {
        return std::nullopt;
    }
    value = split->negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Keeps a reference to the element and a view of the name, not copies, so both must outlive this
// object.
tbMenuAttributes::tbMenuAttributes(const TiXmlElement& element, std::wstring_view fileName)
    : m_Element(element), m_FileName(fileName) {}

bool tbMenuAttributes::Has(const char* attribute) const {
    return m_Element.Attribute(attribute) != nullptr;
}

std::wstring tbMenuAttributes::String(const char* attribute, tbPresence presence, std::size_t limit) const {
    const char* text = m_Element.Attribute(attribute);
    if (text == nullptr) {
        if (presence == tbPresence::Required) {
            Warn("lacks the attribute", attribute);
        }
        return {};
    }
    std::wstring wide = platform::os::FromUtf8(text);
    if (wide.size() > limit) {
        Warn(fmt::format("has more than {} characters in", limit), attribute);
        wide.resize(limit);
    }
    return wide;
}

void tbMenuAttributes::Float(const char* attribute, float& target) const {
    if (const char* text = m_Element.Attribute(attribute)) {
        // An attribute that is present but holds no number is passed over without a warning.
        if (const std::optional<double> value = ParseLeadingDouble(text)) {
            target = static_cast<float>(*value);
        }
    }
}

void tbMenuAttributes::Int(const char* attribute, int& target) const {
    if (const char* text = m_Element.Attribute(attribute)) {
        if (const std::optional<int> value = ParseLeadingInt(text)) {
            target = *value;
        }
    }
}

bool tbMenuAttributes::Is(const char* attribute, const char* word, tbPresence presence) const {
    const char* text = m_Element.Attribute(attribute);
    if (text == nullptr) {
        if (presence == tbPresence::Required) {
            Warn("lacks the attribute", attribute);
        }
        return false;
    }
    // The string_view makes this a comparison of characters; two plain pointers would compare
    // addresses.
    return std::string_view(text) == word;
}

int tbMenuAttributes::Keyword(const char* attribute, std::span<const tbMenuKeyword> words, int fallback,
                              tbPresence presence) const {
    const char* text = m_Element.Attribute(attribute);
    if (text == nullptr) {
        if (presence == tbPresence::Required) {
            Warn("lacks the attribute", attribute);
        }
        return fallback;
    }
    // The first equal word wins and case counts. An unknown word gives the fallback silently, even
    // for a required attribute.
    for (const tbMenuKeyword& keyword : words) {
        if (std::string_view(text) == keyword.word) {
            return keyword.code;
        }
    }
    return fallback;
}

void tbMenuAttributes::WarnMissingChild(const char* child) const {
    Warn("lacks the child element", child);
}

int tbMenuAttributes::Line() const {
    return m_Element.Row();
}

void tbMenuAttributes::Warn(std::string_view problem, const char* attribute) const {
    const std::string message = fmt::format("{} line {}: {} {} {}", platform::os::ToUtf8(m_FileName),
                                            m_Element.Row(), m_Element.Value(), problem, attribute);
    platform::os::LogWarningOnce(message, message);
}

}  // namespace Tamber::GUI
