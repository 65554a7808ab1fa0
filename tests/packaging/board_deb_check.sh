#!/usr/bin/env bash
# Makes the board server's .deb from the build and checks it: the libraries it depends on, the
# binary and its replayer (at the path its settings name, replaying a recorded run), its settings
# as a conffile, the systemd unit starting it with them, the user its scripts make, and none of
# the game's files (the game's package, a dependency, brings the assets).
# Usage: board_deb_check.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackBoardConfig.cmake" -B "$tmp/out" > "$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
deb="$(ls "$tmp"/out/glowcrater-board_*.deb)"
[ "$(dpkg-deb -f "$deb" Package)" = glowcrater-board ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libsodium23 libsqlite3-0 libpqxx-6.4 libcpp-httplib0.11 adduser; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[[ ", $depends," == *", glowcrater (= $(dpkg-deb -f "$deb" Version)),"* ]] ||
  fail "Depends lacks the game of its version: $depends"
dpkg-deb -x "$deb" "$tmp/root"
dpkg-deb -e "$deb" "$tmp/control"
root="$tmp/root"
[ -x "$root/usr/bin/glowcrater-board" ] || fail "no /usr/bin/glowcrater-board"
"$root/usr/bin/glowcrater-board" --version | grep -q "^glowcrater-board $(dpkg-deb -f "$deb" Version)$" ||
  fail "version"
replayer=/usr/lib/glowcrater-board/glowcrater-board-replay
[ -x "$root$replayer" ] || fail "no $replayer"
grep -qx "replayer = $replayer" "$root/etc/glowcrater-board/board.conf" ||
  fail "the settings name another replayer"
[ "$("$root$replayer" --versions)" = "$(dpkg-deb -f "$deb" Version)" ] || fail "replayed versions"
run="$(dirname "$0")/../data/runs/seed-1-run-1.gcrun"
verdict="$("$root$replayer" --verify --assets "$build/assets" < "$run")"
[[ "$verdict" == '{"floors":40,"frames":1000,"outcome":"verified",'* ]] ||
  fail "the packaged replayer: $verdict"
grep -qx '/etc/glowcrater-board/board.conf' "$tmp/control/conffiles" || fail "conffiles"
[ -f "$root/etc/glowcrater-board/board.conf" ] || fail "no settings"
unit="$root/lib/systemd/system/glowcrater-board.service"
grep -qx 'ExecStart=/usr/bin/glowcrater-board --config /etc/glowcrater-board/board.conf' "$unit" ||
  fail "the unit's ExecStart"
grep -qx 'User=glowcrater-board' "$unit" || fail "the unit's user"
grep -q 'adduser --system' "$tmp/control/postinst" || fail "postinst makes no user"
[ -f "$root/usr/share/doc/glowcrater-board/board-protocol.md" ] || fail "no protocol document"
if find "$root" -path '*glowcrater/*' -o -name 'glowcrater' | grep -q .; then
  fail "the game's files are in the board's package"
fi
# The settings as shipped are read by the server itself (only the replayer may be missing here).
out="$("$root/usr/bin/glowcrater-board" --config "$root/etc/glowcrater-board/board.conf" \
  --db "sqlite:$tmp/board.db" --top 1 2>&1)" || fail "the shipped settings: $out"
echo "board .deb: ok ($(basename "$deb"))"
