#!/usr/bin/env bash
# Refreshes the list of component types in docs/content_guide.md from the registry (zipai components).
#   scripts/content_guide.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
scripts/setup.sh "$build" >/dev/null
list="$("$build/src/app/zipai" components --markdown)"
python3 - docs/content_guide.md "$list" <<'PY'
import sys
path, listing = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8").read()
begin, end = "<!-- components:begin -->", "<!-- components:end -->"
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(path, "w", encoding="utf-8").write(head + begin + "\n" + listing.rstrip() + "\n" + end + tail)
PY
