// The log keeps the newest lines and counts the ones it drops.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, KeepsTheNewestLinesAndCountsTheDropped) {
    using engine::Log;
    Log::setEcho(false);
    Log::clear();
    const std::size_t total = Log::kKeptLines * 3 + 7;
    for (std::size_t i = 0; i < total; ++i) Log::info("line " + std::to_string(i));

    const auto& lines = Log::lines();
    EXPECT_GE(lines.size(), Log::kKeptLines);
    EXPECT_LE(lines.size(), Log::kKeptLines + Log::kKeptLines / 4);
    EXPECT_EQ(lines.size() + Log::dropped(), total);
    // Oldest first, without gaps: the kept lines are exactly the last ones written.
    EXPECT_EQ(lines.front().text, "line " + std::to_string(Log::dropped()));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));

    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(Log::dropped(), 0u);
    Log::setEcho(true);
}

}  // namespace
