#!/usr/bin/env bash
# Builds the game in every build type with GCC and with Clang, warnings as errors, and runs every test in
# each: what a developer runs before a change that touches the build. Too long for CI (eight builds).
#   scripts/build_matrix.sh [JOBS]          JOBS (default 4) compile jobs per build
#   ZIPAI_MATRIX_DIR=DIR                    where the builds go (default build-matrix/, kept for the next run)
#   ZIPAI_MATRIX_TYPES="Debug Release"      a part of the matrix
#   ZIPAI_MATRIX_COMPILERS="gcc"
# Prints one line a build and its result; the exit status is 1 when any build or test failed.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-4}"
root="${ZIPAI_MATRIX_DIR:-build-matrix}"
types="${ZIPAI_MATRIX_TYPES:-Debug RelWithDebInfo Release MinSizeRel}"
compilers="${ZIPAI_MATRIX_COMPILERS:-gcc clang}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
failed=0
mkdir -p "$root"
for compiler in $compilers; do
  case "$compiler" in
    gcc) cc=gcc cxx=g++ ;;
    clang) cc=clang cxx=clang++ ;;
    *) echo "build_matrix: unknown compiler $compiler (gcc or clang)" >&2; exit 2 ;;
  esac
  if ! command -v "$cxx" >/dev/null; then
    echo "$compiler: $cxx is not installed (scripts/setup.sh installs both)"
    failed=1
    continue
  fi
  for type in $types; do
    dir="$root/$compiler-$type"
    log="$dir.log"
    start=$(date +%s)
    {
      cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_C_COMPILER="$cc" \
        -DCMAKE_CXX_COMPILER="$cxx" -DZIPAI_WERROR=ON &&
        cmake --build "$dir" -j "$jobs"
    } >"$log" 2>&1
    built=$?
    # With -Werror a warning is reported as an error naming its -Werror= flag: those count too.
    warnings=$(grep -cE 'warning:|error: .*\[-Werror' "$log")
    if [ "$built" -ne 0 ]; then
      echo "$compiler $type: the build failed ($warnings warnings), see $log"
      failed=1
      continue
    fi
    # A failing test's output goes into the log: a failure under load may not come back when run again.
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure >"$dir.tests.log" 2>&1
    tested=$?
    summary=$(grep -E 'tests passed|tests failed' "$dir.tests.log" | tail -1)
    echo "$compiler $type: built with $warnings warnings; $summary ($(($(date +%s) - start)) s)"
    [ "$tested" -eq 0 ] || { failed=1; echo "  failures: see $dir.tests.log"; }
  done
done
exit "$failed"
