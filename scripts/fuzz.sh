#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# replays the committed corpora, then fuzzes each target for SECONDS (default 30).
#   scripts/fuzz.sh [SECONDS]
# New inputs that add coverage are kept in build-fuzz/corpus/<target>; merge them into
# fuzz/corpus/<target> with: build-fuzz/<target> -merge=1 fuzz/corpus/<target> build-fuzz/corpus/<target>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
targets=(save_loader side_files_loader script_reader run_decoder)
[ -x build-fuzz/fuzz_board_request ] && targets+=(board_request)
for target in "${targets[@]}"; do
  bin=build-fuzz/fuzz_$target
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target: replaying $(ls fuzz/corpus/$target | wc -l) corpus files"
  "$bin" -runs=0 "fuzz/corpus/$target"
  echo "== $target: fuzzing for ${seconds} s"
  status=0
  "$bin" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
    >"build-fuzz/$target.log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|^Done" "build-fuzz/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "build-fuzz/$target.log"
    echo "fuzzer found a fault in $target (input saved as build-fuzz/$target-*)"
    exit 1
  fi
done
