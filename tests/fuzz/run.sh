#!/usr/bin/env bash
# Builds the title fuzz target with clang, ASan and UBSan into build-fuzz/
# (or $VT_FUZZ_BUILD_DIR) and runs it for $1 seconds (default 60), starting
# from the fixture titles and the kept inputs, in $2 parallel jobs (default 1)
# that go on past a failure, with the target $3 (default title_fuzz, which
# draws; title_reader_fuzz only reads and walks). Failing inputs are written to
# tests/fuzz/regressions/, to be committed with their fix. VT_FUZZ_TIMEOUT
# (seconds, default 10) is the time one input may take before it counts as
# a failure: lower it to hunt for slow inputs.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build_dir=${VT_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVT_BUILD_FUZZ=ON -DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF -DVT_BUILD_TESTS=ON \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
target=${3:-title_fuzz}
cmake --build "$build_dir" --target "$target"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fixtures/titles/*.vnt examples/*.vnt "$corpus"/
mkdir -p tests/fuzz/regressions
cp tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=${2:-1}
parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs" -ignore_crashes=1); fi
"$build_dir/bin/$target" "${parallel[@]}" -max_total_time="$seconds" -max_len=4096 -timeout="${VT_FUZZ_TIMEOUT:-10}" \
  -rss_limit_mb=2048 -artifact_prefix="tests/fuzz/regressions/$target-" "$corpus"
