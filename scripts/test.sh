#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test.
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   the same under ASan + UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

if [ "${1:-}" = "--sanitize" ]; then
  export VT_BUILD_DIR=build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  bash scripts/build.sh -DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF
else
  export VT_BUILD_DIR=build
  bash scripts/build.sh
fi
ctest --test-dir "$VT_BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
