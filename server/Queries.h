#pragma once
// The statements both stores run as they are, written with PostgreSQL's $N parameters (the
// SQLite store reads them as ?N).

namespace board::queries {

// A player's best verified run in the span ($1: its first second), ranked: the higher score
// first, the earlier run of two equal scores, then the older account. $2: rows from the top,
// $3: the player's account (0 for none), $4: rows each side of the player's.
inline constexpr const char* kBoard = R"sql(
WITH best AS (
  SELECT account_id, score, received_at,
         ROW_NUMBER() OVER (PARTITION BY account_id
                            ORDER BY score DESC, received_at ASC, id ASC) AS n
  FROM runs WHERE state = 'verified' AND received_at >= $1
), ranked AS (
  SELECT account_id, score, received_at,
         ROW_NUMBER() OVER (ORDER BY score DESC, received_at ASC, account_id ASC) AS place
  FROM best WHERE n = 1
), mine AS (
  SELECT place FROM ranked WHERE account_id = $3
)
SELECT ranked.place, ranked.account_id, accounts.name, ranked.score, ranked.received_at
FROM ranked JOIN accounts ON accounts.id = ranked.account_id
WHERE ranked.place <= $2
   OR ranked.place BETWEEN (SELECT place FROM mine) - $4 AND (SELECT place FROM mine) + $4
ORDER BY ranked.place
)sql";

}  // namespace board::queries
