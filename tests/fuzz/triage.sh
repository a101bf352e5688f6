#!/usr/bin/env bash
# Runs the fuzz target built by run.sh on each file given (or each file of
# tests/fuzz/regressions/) and prints, per file, where it first fails: the
# source line of the sanitizer report, "timeout", or "passes".
set -uo pipefail
cd "$(dirname "$0")/../.."
build_dir=${VT_FUZZ_BUILD_DIR:-build-fuzz}
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
files=("$@")
[ ${#files[@]} -eq 0 ] && files=(tests/fuzz/regressions/*)
for f in "${files[@]}"; do
  report=$(timeout ${VT_TRIAGE_SECONDS:-20} "$build_dir/bin/title_fuzz" -runs=1 "$f" 2>&1)
  status=$?
  if [ $status -eq 124 ]; then where="timeout"
  elif [ $status -eq 0 ]; then where="passes"
  else
    where=$(printf '%s\n' "$report" | grep -m1 -oE '(runtime error: [a-z -]+|AddressSanitizer: [a-z-]+|title fuzz case: .*)')
    frame=$(printf '%s\n' "$report" | grep -m1 -oE ' in [^ ]+.* /work/[^ ]+:[0-9]+' | sed -E 's/.* (\/work[^ ]+)$/\1/')
    where="$where at ${frame:-?}"
  fi
  printf '%s\t%s\n' "$(basename "$f")" "$where"
done
