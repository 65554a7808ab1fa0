// What the board reads from a client before anything else sees it.

#include <gtest/gtest.h>

#include "server/BoardTypes.h"
#include "server/Protocol.h"

namespace {

// The good names touch both ends of the length range, 3 and 16 characters; the bad ones begin just
// outside it, at 2 and 17.
TEST(BoardProtocol, NamesAreCheckedForLengthAndCharacters) {
    for (const char* good : {"Ann", "Bo-2", "a.b_c d", "0123456789abcdef"})
        EXPECT_EQ(board::nameProblem(good), "") << good;
    // The expected texts also fix the order of the checks. A name ending in a two-byte UTF-8
    // letter gets the message about its end, and the same letter further in gets the one about
    // characters. The name with a NUL is given its length, 4, since a plain literal would stop at
    // "An" and be refused as too short.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Al", "a name has 3 to 16 characters"},
        {"0123456789abcdefg", "a name has 3 to 16 characters"},
        {" Ann", "a name starts and ends with a letter or a digit"},
        {"Ann-", "a name starts and ends with a letter or a digit"},
        {"A\tnn", "a name holds only letters, digits, spaces, '-', '_' and '.'"},
        {"An\xc3\xa9", "a name starts and ends with a letter or a digit"},
        {"An\xc3\xa9x", "a name holds only letters, digits, spaces, '-', '_' and '.'"},
        {std::string("An\0n", 4), "a name holds only letters, digits, spaces, '-', '_' and '.'"},
        {"A  nn", "a name has no two spaces together"},
    };
    for (const auto& [name, why] : bad) EXPECT_EQ(board::nameProblem(name), why) << name;
}

TEST(BoardProtocol, ABearerTokenIsExactly64HexDigits) {
    const std::string hex(64, 'a');
    const auto token = board::parseBearer("Bearer " + hex);
    ASSERT_TRUE(token);
    EXPECT_EQ((*token)[0], 0xaa);
    EXPECT_TRUE(board::parseBearer("Bearer " + std::string(64, 'F')));
    // In the bad list, the token with two spaces drops one digit, so its total length is right and
    // only the content can give it away. The one ending in 'g' likewise has 64 characters.
    for (const std::string& bad :
         {"Bearer " + hex.substr(1), "Bearer " + hex + "a", "bearer " + hex, "Basic " + hex,
          "Bearer " + hex.substr(1) + "g", "Bearer  " + hex.substr(1), std::string("Bearer ")})
        EXPECT_FALSE(board::parseBearer(bad)) << bad;
}

TEST(BoardProtocol, SpansStartAtMidnightAndOnMonday) {
    // 2027-01-06 is a Wednesday; its week began on Monday 2027-01-04.
    const std::int64_t wednesdayNoon = 1799236800;
    EXPECT_EQ(board::isoDate(wednesdayNoon), "2027-01-06");
    EXPECT_EQ(board::isoDate(board::spanStart(board::Span::Today, wednesdayNoon)), "2027-01-06");
    EXPECT_EQ(board::spanStart(board::Span::Today, wednesdayNoon) % 86400, 0);
    EXPECT_EQ(board::isoDate(board::spanStart(board::Span::Week, wednesdayNoon)), "2027-01-04");
    const std::int64_t monday = board::spanStart(board::Span::Week, wednesdayNoon);
    EXPECT_EQ(board::spanStart(board::Span::Week, monday), monday);
    // One second before Monday's midnight is still Sunday, so the week found is the one that began
    // 7 days earlier.
    EXPECT_EQ(board::spanStart(board::Span::Week, monday - 1), monday - 7 * 86400);
    EXPECT_EQ(board::spanStart(board::Span::AllTime, wednesdayNoon), 0);
}

}  // namespace
