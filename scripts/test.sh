#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZIPAI_BUILD_DIR:-build}"
scripts/setup.sh "$build" "$@"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
