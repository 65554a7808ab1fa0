#!/usr/bin/env bash
# Checks the style of the tracked C++ files, and exits 1 naming every fault:
#  1. clang-format (the repo's .clang-format) would leave each file as it is;
#  2. each `#include "..."` stays within the layers (docs/architecture.md):
#       engine/    engine/ only: it knows nothing of the game;
#       Services/  engine/ and Services/;
#       Scripts/   engine/, Scripts/, GPGSIds.h and the services' interfaces;
#       Scenes/    engine/, Services/, Scripts/, GPGSIds.h and Scenes/;
#       server/    engine/, server/ and the replay library's public header;
#       app/       anything (as do tests/, bench/, fuzz/ and tools/).
# Usage: scripts/check-style.sh   (CLANG_FORMAT picks the clang-format binary)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
# What a behaviour may know of a service: its interface, never an implementation.
service_interfaces="Services/Ads/AdService.h Services/GamesService.h Services/PlatformServices.h"
service_interfaces+=" Services/RunRecord.h Services/RunEvents.h Services/RunSink.h"
# What the board server may know of the game: the replay library's public header (and the
# plain record type it names), never the game's behaviours or scenes.
replay_headers="sim/Replay.h Services/RunRecord.h"
status=0

command -v "$clang_format" > /dev/null || { echo "$clang_format missing"; exit 1; }
unformatted=$(git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror 2>&1 |
  sed -nE 's/^(.+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u || true)
for file in $unformatted; do
  echo "$file: not as clang-format leaves it (clang-format -i $file)"
  status=1
done

# Whether the file (a path from the top) may include the target (a path from the top).
allowed() {
  local file=$1 target=$2
  case $file in
    engine/*) [[ $target == engine/* ]] ;;
    Services/*) [[ $target == engine/* || $target == Services/* ]] ;;
    Scripts/* | GPGSIds.*)
      [[ $target == engine/* || $target == Scripts/* || $target == GPGSIds.h ||
        " $service_interfaces " == *" $target "* ]] ;;
    Scenes/*)
      [[ $target == engine/* || $target == Services/* || $target == Scripts/* ||
        $target == Scenes/* || $target == GPGSIds.h ]] ;;
    server/*)
      [[ $target == engine/* || $target == server/* || " $replay_headers " == *" $target "* ]] ;;
    *) true ;;
  esac
}

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  [[ ${rest#*:} =~ \"([^\"]*)\" ]] && include=${BASH_REMATCH[1]}
  target=$include
  # A name beside the including file means that file.
  dir=.
  [[ $file == */* ]] && dir=${file%/*}
  if [ -f "$dir/$include" ]; then
    target=$(realpath -m --relative-to=. "$dir/$include")
  fi
  if ! allowed "$file" "$target"; then
    echo "$file:$line: includes \"$include\", outside what its layer may include"
    status=1
  fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h')

exit $status
