/*
 * Turns JSON values into the nearest whole number, number or bool a field can hold, and any value
 * into a short text. The readers return nothing when the type does not fit. Otherwise they return
 * the value with a flag that is false when it had to be converted or clamped.
 */
#include "engine/core/JsonValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::json {

std::optional<Nearest<std::int64_t>> nearestWhole(const nlohmann::ordered_json& v, std::int64_t lo,
                                                  std::int64_t hi) {
    // Tested first because is_number_integer() holds for unsigned values too. The comparison stays
    // unsigned: 2^63 would turn negative as a signed number and end at lo instead of hi.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return Nearest<std::int64_t>{hi, false};
        const auto n = static_cast<std::int64_t>(u);
        if (n < lo) return Nearest<std::int64_t>{lo, false};
        return Nearest<std::int64_t>{n, true};
    }
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        return Nearest<std::int64_t>{std::clamp(n, lo, hi), n >= lo && n <= hi};
    }
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    // NaN would pass both range checks below and reach the integer conversion.
    if (std::isnan(d)) return std::nullopt;
    // Clamped while still a double, so that the conversion below is always defined.
    if (d <= static_cast<double>(lo)) return Nearest<std::int64_t>{lo, false};
    if (d >= static_cast<double>(hi)) return Nearest<std::int64_t>{hi, false};
    double whole = std::round(d);
    // std::round() takes halves away from zero, so they are cut instead: 42.5 gives 42 and -42.5
    // gives -42, while 42.7 still gives 43.
    if (std::fabs(d - std::trunc(d)) == 0.5) whole = std::trunc(d);
    return Nearest<std::int64_t>{std::clamp(static_cast<std::int64_t>(whole), lo, hi), false};
}

std::optional<Nearest<double>> nearestNumber(const nlohmann::ordered_json& v, double lo,
                                             double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (std::isnan(d)) return std::nullopt;
    const double n = std::clamp(d, lo, hi);
    return Nearest<double>{n, n == d};
}

std::optional<Nearest<bool>> nearestBool(const nlohmann::ordered_json& v) {
    if (v.is_boolean()) return Nearest<bool>{v.get<bool>(), true};
    if (v.is_number()) {
        const double d = v.get<double>();
        if (d == 1.0) return Nearest<bool>{true, false};
        if (d == 0.0) return Nearest<bool>{false, false};
    }
    return std::nullopt;
}

std::string shown(const nlohmann::ordered_json& v, std::size_t maxChars) {
    std::string text = v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > maxChars) {
        // Cut on a character's first byte, so that the line stays UTF-8.
        std::size_t cut = maxChars;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // The limit counts bytes and the dots come on top: 40 gives at most 43.
        text = text.substr(0, cut) + "...";
    }
    return text;
}

}  // namespace engine::json
