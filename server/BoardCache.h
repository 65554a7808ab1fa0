#pragma once
// The board's ranking of each span, kept for a short while (a second by default): reading the
// board then costs a lookup, not a ranking of every verified run, however many players read
// it at once. A run verified or an account renamed by this server shows from the next ranking
// (the readers that come while one reader ranks anew get the ranking before); by another
// server sharing the database, within the time kept.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/Store.h"

namespace board {

class BoardCache {
public:
    using Clock = std::chrono::steady_clock;
    // A time of 0 keeps nothing: every page is read from the store.
    BoardCache(Store& store, std::chrono::milliseconds keep);
    BoardPage page(const BoardQuery& query);
    void invalidate();

private:
    struct Ranking {
        std::uint64_t generation = 0;
        Clock::time_point at;
        std::vector<BoardRow> rows;  // in rank order
        std::unordered_map<std::int64_t, std::size_t> byAccount;
    };
    std::shared_ptr<const Ranking> ranking(std::int64_t since);
    // The span's ranking if it is fresh (or, with orAny, if there is one at all).
    std::shared_ptr<const Ranking> fresh(std::int64_t since, bool orAny);
    Store& store_;
    std::chrono::milliseconds keep_;
    std::mutex mutex_;
    std::mutex refreshing_;  // one refresh at a time; the others wait for its result
    std::uint64_t generation_ = 0;
    std::map<std::int64_t, std::shared_ptr<const Ranking>> rankings_;  // by first second
};

}  // namespace board
