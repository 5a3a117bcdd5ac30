#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZIPAI_BUILD_DIR:-build}"
scripts/setup.sh "$build" "$@"
# Sanitized builds: leaks that system libraries keep for a process's life are not ours to report.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure -j "${ZIPAI_JOBS:-$(nproc)}"
