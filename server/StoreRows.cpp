/*
 * Turns text cells into typed values and picks a board page out of ranked rows. Neither function
 * keeps state or reaches the database. runStatusFromRow() reads cells by position, so a change of
 * column order must be made in the query and here together.
 */
#include "server/StoreRows.h"

#include <cstdlib>

namespace board {

namespace {
// NULL and text without a leading number both give 0, so a caller cannot tell them from a stored
// 0.
std::int64_t number(const std::optional<std::string>& cell) {
    return cell ? std::strtoll(cell->c_str(), nullptr, 10) : 0;
}
}  // namespace

RunStatus runStatusFromRow(const RunRow& row) {
    const auto& c = row.cells;
    RunStatus s;
    s.id = number(c[0]);
    s.accountId = number(c[1]);
    // A missing or unknown state name reads as Refused, so it cannot pass for a verified run.
    s.state = runStateFromName(c[2].value_or("")).value_or(RunState::Refused);
    s.claim.gameVersion = c[3].value_or("");
    s.claim.seed = static_cast<std::uint32_t>(number(c[4]));
    s.claim.screenWidth = static_cast<std::int32_t>(number(c[5]));
    s.claim.screenHeight = static_cast<std::int32_t>(number(c[6]));
    s.claim.artDensity = static_cast<std::int32_t>(number(c[7]));
    s.claim.alien = static_cast<std::int32_t>(number(c[8]));
    s.claim.score = number(c[9]);
    s.claim.floors = static_cast<std::int32_t>(number(c[10]));
    s.receivedAt = number(c[11]);
    // A pending run leaves the verdict unset, and its result columns are not read.
    if (s.state != RunState::Pending) {
        Verdict v;
        v.outcome = s.state == RunState::Verified   ? Verdict::Outcome::Verified
                    : s.state == RunState::Mismatch ? Verdict::Outcome::Mismatch
                                                    : Verdict::Outcome::Refused;
        v.score = number(c[12]);
        v.floors = static_cast<std::int32_t>(number(c[13]));
        v.frames = static_cast<std::uint64_t>(number(c[14]));
        v.reason = c[15].value_or("");
        s.verdict = v;
    }
    return s;
}

BoardPage pageFromRows(const std::vector<BoardRow>& rows, const BoardQuery& query) {
    BoardPage page;
    std::int64_t mine = 0;
    for (const BoardRow& r : rows)
        if (query.accountId != 0 && r.accountId == query.accountId) {
            page.player = r;
            mine = r.rank;
        }
    // A second pass, because the player's rank must be known before the neighbours listed ahead of
    // it can be chosen. With rank 10 and around 2, ranks 8 to 12 are taken; if top is 10, ranks 8
    // to 10 land in both lists.
    for (const BoardRow& r : rows) {
        if (r.rank <= query.top) page.top.push_back(r);
        if (mine != 0 && r.rank >= mine - query.around && r.rank <= mine + query.around)
            page.around.push_back(r);
    }
    return page;
}

}  // namespace board
