#pragma once
// What both stores do with the rows they read: a run's columns (as text, NULL as none) into
// its status, the board query's rows into a page.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardTypes.h"

namespace board {

// The columns of kRunColumns, in order: id, account_id, state, game_version, seed,
// screen_width, screen_height, art_density, alien, claimed_score, claimed_floors, received_at,
// score, floors, frames, reason.
struct RunRow {
    static constexpr int kColumns = 16;
    std::array<std::optional<std::string>, kColumns> cells;
};
RunStatus runStatusFromRow(const RunRow& row);

BoardPage pageFromRows(const std::vector<BoardRow>& rows, const BoardQuery& query);

}  // namespace board
