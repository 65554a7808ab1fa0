#!/usr/bin/env bash
# The board server's bounded load test on loopback, on SQLite and on PostgreSQL (a cluster of
# its own, as the tests make one): 200 accounts reading the board and 20 submitting runs, one of
# two servers killed while it replays. Fails if board reads' p99 passes 20 ms or a run is lost.
#   tools/board/load.sh [BUILD_DIR] [extra glowcrater-board-load options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
load=$build/tests/server/glowcrater-board-load
common=(--board "$build/server/glowcrater-board" --replayer "$build/tests/server/board_fake_replayer"
        --kill "$@")
folder=$(mktemp -d /tmp/glowcrater-board-load-XXXXXX)
pg_bin=/usr/lib/postgresql/15/bin
cleanup() {
  tests/server/pg_cluster.sh stop "$pg_bin" "$folder/pg" || true
  rm -rf "$folder"
}
trap cleanup EXIT
echo "== SQLite"
"$load" "${common[@]}" --db "sqlite:$folder/board.db"
echo "== PostgreSQL"
tests/server/pg_cluster.sh start "$pg_bin" "$folder/pg"
read -r socket user < "$folder/pg/where"
as_owner=()
[ "$(id -u)" -ne 0 ] || as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
"${as_owner[@]}" "$pg_bin/createdb" -h "$socket" -U "$user" board
"$load" "${common[@]}" --db "postgresql:///board?host=$socket&user=$user"
