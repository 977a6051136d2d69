#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tools::assetgen {

// A whole decimal number, or nothing.
inline std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// A decimal number, whole or with a fraction, or nothing.
inline std::optional<float> Number(std::string_view word) {
    float value = 0.0f;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Eight hex digits AARRGGBB, or nothing.
inline std::optional<std::uint32_t> Colour(std::string_view word) {
    std::uint32_t value = 0;
    if (word.size() != 8) {
        return std::nullopt;
    }
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tools::assetgen
