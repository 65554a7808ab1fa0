/*
 * Checks and decodes what clients send: bearer tokens, names, submitted runs, board parameters and
 * run ids. The JSON parsers first get an object from parseObject, then read member by member and
 * stop at the first Problem, whose text says what is wrong. Token and run id parsers return
 * nothing for bad input and give no reason. Values are range-checked at full width before being
 * narrowed, so the structures handed on hold only values within the bounds here and in Limits.
 */
#include "server/Protocol.h"

#include <sodium.h>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace board {

namespace {

using nlohmann::json;

// Matched exactly, capitals and the single space included.
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kVersionMaxLength = 32;
constexpr std::int64_t kMaxScreenSide = 16384;
constexpr std::int64_t kMaxArtDensity = 64;
// Alien numbers run from 0 to 95.
constexpr std::int64_t kAliens = 96;
// Also bounds the floors, which keeps them within 32 bits: the largest signed value there is
// 2147483647.
constexpr std::int64_t kMaxScore = 1'000'000'000;

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Plain ASCII ranges, independent of the locale. Bytes of accented or other non-ASCII letters
// match none of them, so names and versions that hold such letters are refused.
bool isAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Malformed text, and valid JSON that is not an object, such as a list or a number, both give
// nothing and no exception.
std::optional<json> parseObject(std::string_view body) {
    json j = json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A whole number member within [lo, hi], or why not.
std::optional<std::string> readInteger(const json& j, const char* key, std::int64_t lo,
                                       std::int64_t hi, std::int64_t& out) {
    const auto it = j.find(key);
    if (it == j.end()) return std::string("\"") + key + "\" is missing";
    if (!it->is_number_integer()) return std::string("\"") + key + "\" is not a whole number";
    // The parser keeps numbers without a minus sign as unsigned. They are compared with hi before
    // the cast, because 18446744073709551615 would turn into -1 as a signed value. This needs hi
    // to be zero or more.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return std::string("\"") + key + "\" is too large";
        out = static_cast<std::int64_t>(v);
    } else {
        out = it->get<std::int64_t>();
    }
    if (out < lo || out > hi) return std::string("\"") + key + "\" is out of range";
    return std::nullopt;
}

// Takes 1 to 32 letters, digits, dots, dashes and plus signs, so 1.4.0-beta+2 passes and anything
// with a space or a slash does not.
std::optional<std::string> readVersion(const json& j, std::string& out) {
    const auto it = j.find("gameVersion");
    if (it == j.end() || !it->is_string()) return std::string("\"gameVersion\" is not a string");
    out = it->get<std::string>();
    if (out.empty() || out.size() > kVersionMaxLength)
        return std::string("\"gameVersion\" has no fitting length");
    for (char c : out)
        if (!isAlnum(c) && c != '.' && c != '-' && c != '+')
            return std::string("\"gameVersion\" has a character a version does not");
    return std::nullopt;
}

std::optional<std::string> readRun(const json& j, const Limits& limits,
                                   std::vector<std::uint8_t>& out) {
    const auto it = j.find("run");
    if (it == j.end() || !it->is_string()) return std::string("\"run\" is not a string");
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty()) return std::string("\"run\" is empty");
    // Base64 holds 3 bytes in 4 characters: past this, the run is too large whatever it holds.
    if (text.size() / 4 * 3 > limits.maxRunBytes + 3) return std::string("\"run\" is too large");
    // Rounded up, so that text whose length is no multiple of 4 still has room; the exact size is
    // set after decoding.
    out.resize(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first character that is not base64 and may
    // still report success, so the comparison with the end of the text is what refuses trailing
    // characters. Line breaks are not skipped either.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::string("\"run\" is not base64");
    out.resize(length);
    // The exact limit, now that the padding is gone.
    if (out.empty() || out.size() > limits.maxRunBytes) return std::string("\"run\" is too large");
    return std::nullopt;
}

// An absent parameter gives the fallback, while one that is present must be a whole number in
// range. Empty text, 10x, +5 and a number too big for an int all give nothing, which the caller
// reports.
std::optional<int> parseSmall(const std::optional<std::string>& text, int fallback, int lo,
                              int hi) {
    if (!text) return fallback;
    int v = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

// Expects exactly two hex digits for each token byte. Upper and lower case decode to the same
// bytes, so either spelling gives the same Token.
std::optional<Token> parseBearer(std::string_view authorization) {
    if (!authorization.starts_with(kBearer)) return std::nullopt;
    const std::string_view hex = authorization.substr(kBearer.size());
    if (hex.size() != kTokenBytes * 2) return std::nullopt;
    for (char c : hex)
        if (!isHex(c)) return std::nullopt;
    Token token{};
    std::size_t length = 0;
    if (sodium_hex2bin(token.data(), token.size(), hex.data(), hex.size(), nullptr, &length,
                       nullptr) != 0 ||
        length != kTokenBytes)
        return std::nullopt;
    return token;
}

// Returns the first rule the name breaks, or an empty string for a good name. The length is tested
// first because front() and back() may not be called on an empty name.
std::string nameProblem(std::string_view name) {
    if (name.size() < kNameMinLength || name.size() > kNameMaxLength)
        return "a name has 3 to 16 characters";
    if (!isAlnum(name.front()) || !isAlnum(name.back()))
        return "a name starts and ends with a letter or a digit";
    // Only doubled spaces are refused; other marks may repeat, so a--b passes.
    char previous = 0;
    for (char c : name) {
        if (!isAlnum(c) && c != ' ' && c != '-' && c != '_' && c != '.')
            return "a name holds only letters, digits, spaces, '-', '_' and '.'";
        if (c == ' ' && previous == ' ') return "a name has no two spaces together";
        previous = c;
    }
    return {};
}

// The name is returned as sent: outer spaces are refused, not trimmed.
Parsed<std::string> parseNameRequest(std::string_view body) {
    const auto j = parseObject(body);
    if (!j) return Problem{"the body is not a JSON object"};
    const auto it = j->find("name");
    if (it == j->end() || !it->is_string()) return Problem{"\"name\" is not a string"};
    std::string name = it->get<std::string>();
    if (std::string why = nameProblem(name); !why.empty()) return Problem{why};
    return name;
}

Parsed<Submission> parseSubmission(std::string_view body, const Limits& limits) {
    const auto j = parseObject(body);
    if (!j) return Problem{"the body is not a JSON object"};
    Submission s;
    if (auto why = readVersion(*j, s.claim.gameVersion)) return Problem{*why};
    // Wide temporaries: a value too large for its final field is caught by readInteger instead of
    // wrapping into range.
    std::int64_t seed = 0, width = 0, height = 0, density = 0, alien = 0, floors = 0;
    const std::int64_t seedMax = std::numeric_limits<std::uint32_t>::max();
    if (auto why = readInteger(*j, "seed", 0, seedMax, seed)) return Problem{*why};
    if (auto why = readInteger(*j, "screenWidth", 1, kMaxScreenSide, width)) return Problem{*why};
    if (auto why = readInteger(*j, "screenHeight", 1, kMaxScreenSide, height)) return Problem{*why};
    if (auto why = readInteger(*j, "artDensity", 1, kMaxArtDensity, density)) return Problem{*why};
    if (auto why = readInteger(*j, "alien", 0, kAliens - 1, alien)) return Problem{*why};
    if (auto why = readInteger(*j, "score", 0, kMaxScore, s.claim.score)) return Problem{*why};
    if (auto why = readInteger(*j, "floors", 0, kMaxScore, floors)) return Problem{*why};
    // The run is decoded last, so a submission with a bad field is turned down before that work is
    // done.
    if (auto why = readRun(*j, limits, s.run)) return Problem{*why};
    s.claim.seed = static_cast<std::uint32_t>(seed);
    s.claim.screenWidth = static_cast<std::int32_t>(width);
    s.claim.screenHeight = static_cast<std::int32_t>(height);
    s.claim.artDensity = static_cast<std::int32_t>(density);
    s.claim.alien = static_cast<std::int32_t>(alien);
    s.claim.floors = static_cast<std::int32_t>(floors);
    return s;
}

// Absent parameters keep the defaults in BoardParams. A top of 0 is refused, while around may be
// 0.
Parsed<BoardParams> parseBoardParams(const std::optional<std::string>& span,
                                     const std::optional<std::string>& top,
                                     const std::optional<std::string>& around,
                                     const Limits& limits) {
    BoardParams p;
    if (span) {
        const auto s = spanFromName(*span);
        if (!s) return Problem{"\"span\" is one of all, week and today"};
        p.span = *s;
    }
    const auto t = parseSmall(top, p.top, 1, limits.maxTop);
    if (!t) return Problem{"\"top\" is a whole number from 1 to " + std::to_string(limits.maxTop)};
    const auto a = parseSmall(around, p.around, 0, limits.maxAround);
    if (!a)
        return Problem{"\"around\" is a whole number from 0 to " +
                       std::to_string(limits.maxAround)};
    p.top = *t;
    p.around = *a;
    return p;
}

// Ids are positive, so 0 and -5 give nothing, as do 12abc, empty text and numbers past 64 bits.
std::optional<std::int64_t> parseRunId(std::string_view text) {
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v <= 0) return std::nullopt;
    return v;
}

}  // namespace board
