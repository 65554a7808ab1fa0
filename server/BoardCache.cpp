/*
 * Answers board pages from rankings read whole from the store and shared read-only between
 * threads. A page takes a fresh ranking if there is one; failing that, one reader at a time
 * rebuilds it while the others use the older one. mutex_ guards the map and the generation and is
 * not held during a store read; where both locks are held, refreshing_ is taken first.
 */
#include "server/BoardCache.h"

#include <algorithm>

namespace board {

namespace {
// Today, this week and all time: older firsts (yesterday's) are dropped.
constexpr std::size_t kKeptSpans = 3;
}  // namespace

BoardCache::BoardCache(Store& store, std::chrono::milliseconds keep) : store_(store), keep_(keep) {}

void BoardCache::invalidate() {
    std::lock_guard lock(mutex_);
    // Rankings stay in the map but no longer match the generation, so they count as stale and can
    // still serve during a refresh.
    ++generation_;
}

std::shared_ptr<const BoardCache::Ranking> BoardCache::fresh(std::int64_t since, bool orAny) {
    std::lock_guard lock(mutex_);
    const auto it = rankings_.find(since);
    if (it == rankings_.end()) return nullptr;
    const Ranking& r = *it->second;
    if (!orAny && (r.generation != generation_ || Clock::now() - r.at >= keep_)) return nullptr;
    return it->second;
}

std::shared_ptr<const BoardCache::Ranking> BoardCache::ranking(std::int64_t since) {
    if (auto r = fresh(since, false)) return r;
    std::unique_lock refresh(refreshing_, std::try_to_lock);
    if (!refresh.owns_lock()) {
        // Another reader is ranking anew: the ranking it replaces serves meanwhile.
        if (auto r = fresh(since, true)) return r;
        // There is no older ranking of this span to serve, so this reader has to wait.
        refresh.lock();
    }
    if (auto r = fresh(since, false)) return r;  // ranked anew while this one waited
    auto made = std::make_shared<Ranking>();
    {
        // The generation is noted before the store is read, so an invalidate() during the read
        // leaves this ranking stale at once instead of fresh for the time kept.
        std::lock_guard lock(mutex_);
        made->generation = generation_;
    }
    made->at = Clock::now();
    made->rows = store_.ranking(since);
    for (std::size_t i = 0; i < made->rows.size(); ++i)
        made->byAccount[made->rows[i].accountId] = i;
    std::lock_guard lock(mutex_);
    rankings_[since] = made;
    while (rankings_.size() > kKeptSpans) rankings_.erase(rankings_.begin());
    return made;
}

BoardPage BoardCache::page(const BoardQuery& query) {
    if (keep_.count() <= 0) return store_.board(query);
    const auto r = ranking(query.since);
    BoardPage page;
    const std::size_t top = std::min(r->rows.size(), static_cast<std::size_t>(query.top));
    page.top.assign(r->rows.begin(), r->rows.begin() + static_cast<std::ptrdiff_t>(top));
    const auto mine =
        query.accountId == 0 ? r->byAccount.end() : r->byAccount.find(query.accountId);
    if (mine != r->byAccount.end()) {
        const std::size_t at = mine->second;
        page.player = r->rows[at];
        // With around = 2, a player at index 5 gets rows 3 to 7 and one at index 1 gets rows 0 to
        // 3; the test below keeps the unsigned subtraction from wrapping.
        const std::size_t around = static_cast<std::size_t>(query.around);
        const std::size_t from = at >= around ? at - around : 0;
        const std::size_t to = std::min(r->rows.size(), at + around + 1);
        page.around.assign(r->rows.begin() + static_cast<std::ptrdiff_t>(from),
                           r->rows.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return page;
}

}  // namespace board
