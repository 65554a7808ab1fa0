#pragma once
// Reading what a client sends, before anything else sees it: the bearer token, a display name,
// a submitted run, a board query. Each check says in a sentence what was wrong; nothing here
// trusts a length, a type or a range it did not test.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/BoardTypes.h"

namespace board {

inline constexpr std::size_t kTokenBytes = 32;  // the game's secret: 256 random bits
using Token = std::array<std::uint8_t, kTokenBytes>;

// "Bearer " then the secret as 64 hexadecimal digits.
std::optional<Token> parseBearer(std::string_view authorization);

inline constexpr std::size_t kNameMinLength = 3;
inline constexpr std::size_t kNameMaxLength = 16;
// Empty when the name may be shown: 3 to 16 of ASCII letters, digits, spaces, '-', '_' and
// '.', starting and ending with a letter or a digit, no two spaces together. Else why not.
std::string nameProblem(std::string_view name);

struct Limits {
    std::size_t maxRunBytes = 1u << 20;  // a run's bytes once its base64 is read
    int maxTop = 100;
    int maxAround = 10;
};

struct Submission {
    RunClaim claim;
    std::vector<std::uint8_t> run;
};

// A sentence saying what the request got wrong.
struct Problem {
    std::string why;
};
template <class T>
using Parsed = std::variant<T, Problem>;

// {"name": "..."}
Parsed<std::string> parseNameRequest(std::string_view body);
// {"gameVersion", "seed", "screenWidth", "screenHeight", "artDensity", "alien", "score",
//  "floors", "run" (the recorded run, base64)}; other members are ignored.
Parsed<Submission> parseSubmission(std::string_view body, const Limits& limits);

struct BoardParams {
    Span span = Span::AllTime;
    int top = 10;
    int around = 2;
};
// The query's span ("all", "week", "today"), top and around, each optional.
Parsed<BoardParams> parseBoardParams(const std::optional<std::string>& span,
                                     const std::optional<std::string>& top,
                                     const std::optional<std::string>& around,
                                     const Limits& limits);

// A run's id in a path, a positive decimal number.
std::optional<std::int64_t> parseRunId(std::string_view text);

}  // namespace board
