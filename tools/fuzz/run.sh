#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz/ and
# runs each for SECONDS (default 60). Corpora grow in build-fuzz/corpus/<target>;
# crashes land in build-fuzz/crashes/<target>. Exit status 1 when a target found one.
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SECONDS_EACH="${1:-60}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(FuzzProgress FuzzUtf8 FuzzSplit FuzzPng)
BUILD="$ROOT/build-fuzz"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${TARGETS[@]}"

seed() {  # target -> seed folder
  case "$1" in
    FuzzPng) echo "$ROOT/tests/testdata/pngsuite" ;;
    *) echo "$ROOT/tools/fuzz/seeds/$1" ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$target"
  crashes="$BUILD/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$BUILD/$target.log"
  echo "== $target: ${SECONDS_EACH}s"
  if ! "$BUILD/tools/fuzz/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -rss_limit_mb=4096 \
      -max_len=65536 -timeout=20 -artifact_prefix="$crashes/" "$corpus" "$(seed "$target")" >"$log" 2>&1; then
    echo "$target: FAILED, see $log and $crashes"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb" "$log" | tr '\n' ' '
  echo
done
exit $status
