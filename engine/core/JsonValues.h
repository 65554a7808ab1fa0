#pragma once
// Reading the members of stored JSON records leniently: the nearest value a field can hold from
// a value of a near type, and a short form of any value for a log line.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::json {

template <class T>
struct Nearest {
    T value;
    bool exact;  // the stored value was already of the field's type and range
};

// The whole number within lo..hi nearest to a JSON number: beyond the range it is clamped, and a
// number that is not whole goes to the nearest whole one, an exact half toward zero (a score of
// 42.5 was never 43). None for a value that is no number (a string such as "42" included).
std::optional<Nearest<std::int64_t>> nearestWhole(const nlohmann::ordered_json& v, std::int64_t lo,
                                                  std::int64_t hi);
// The number within lo..hi nearest to a JSON number; none for a value that is no number.
std::optional<Nearest<double>> nearestNumber(const nlohmann::ordered_json& v, double lo, double hi);
// true and false, or the numbers 1 and 0 read as them; none for anything else.
std::optional<Nearest<bool>> nearestBool(const nlohmann::ordered_json& v);

// The value as JSON text, cut to about maxChars (a value in a damaged file can be huge), with
// bytes that are not UTF-8 replaced.
std::string shown(const nlohmann::ordered_json& v, std::size_t maxChars = 40);

}  // namespace engine::json
