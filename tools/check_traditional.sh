#!/usr/bin/env bash
# Checks that the game's texts are written in Traditional Chinese, each character in one form.
#
# Every .tsv and .json file under the given files/folders (default: the repo's content/) is run once
# through OpenCC's Simplified-to-Traditional conversion; any character that the conversion changes was
# not Traditional and is reported as FILE:LINE. OpenCC prefers some older forms for characters that are
# already standard Traditional (台/臺, 吃/喫, 床/牀 ...); those are listed in traditional_allowlist.txt
# beside this script and skipped (a single character everywhere, a word only where it stands).
# Where Taiwan's standard has one form and others are in use (臺/台, 汙/污, 梁/樑), variant_forms.txt
# beside this script names the standard form, and every other form is reported wherever it stands.
#
# Usage: tools/check_traditional.sh [FILE_OR_FOLDER ...]
# Exit status: 0 when clean, 1 when a simplified character was found, 2 on a usage/setup problem.
set -euo pipefail

toolsDir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repoDir="$(dirname "$toolsDir")"
allowList="$toolsDir/traditional_allowlist.txt"
variantForms="$toolsDir/variant_forms.txt"

if ! command -v opencc >/dev/null 2>&1; then
    echo "opencc not found; installing it" >&2
    if ! apt-get install -y opencc >/dev/null 2>&1; then
        apt-get update >/dev/null && apt-get install -y opencc >/dev/null
    fi
fi

if [ "$#" -eq 0 ]; then
    set -- "$repoDir/content"
fi

files=()
for target in "$@"; do
    if [ -d "$target" ]; then
        while IFS= read -r -d '' found; do
            files+=("$found")
        done < <(find "$target" -type f \( -name '*.tsv' -o -name '*.json' \) -print0 | sort -z)
    elif [ -f "$target" ]; then
        files+=("$target")
    else
        echo "no such file or folder: $target" >&2
        exit 2
    fi
done

workDir="$(mktemp -d)"
trap 'rm -rf "$workDir"' EXIT

problems=0
for file in "${files[@]}"; do
    # char_readings.tsv lists characters one a line, out of the words that decide their form (干 in 不相干,
    # 斗 in 北斗); the same characters are checked in their words in the banks.
    if [ "$(basename "$file")" = char_readings.tsv ]; then
        continue
    fi
    converted="$workDir/converted"
    opencc -c s2t.json -i "$file" -o "$converted"
    # Compared character by character within each line: the conversion keeps the length of a line.
    if ! python3 - "$file" "$converted" "$allowList" "$variantForms" <<'PY'
import sys

original_path, converted_path, allow_path, variants_path = sys.argv[1:5]
# A variant form is reported wherever it stands: the game writes each character in one form.
standard_of = {}
try:
    with open(variants_path, encoding="utf-8") as variants:
        for line in variants:
            forms = line.split()
            if forms and not line.startswith("#"):
                for variant in forms[1:]:
                    standard_of[variant] = forms[0]
except FileNotFoundError:
    pass
# A single character is allowed everywhere; a longer entry is a word inside which its changed
# characters are allowed (萬里 keeps 里 correct there while 里 standing for 裡 is still reported).
allowed = set()
allowed_words = []
try:
    with open(allow_path, encoding="utf-8") as allow:
        for line in allow:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if len(line) == 1:
                allowed.add(line)
            else:
                allowed_words.append(line)
except FileNotFoundError:
    pass


def inside_allowed_word(line, index):
    for word in allowed_words:
        start = line.find(word)
        while start != -1:
            if start <= index < start + len(word):
                return True
            start = line.find(word, start + 1)
    return False


with open(original_path, encoding="utf-8") as f:
    original = f.read().split("\n")
with open(converted_path, encoding="utf-8") as f:
    converted = f.read().split("\n")

found = 0
for number, line in enumerate(original, start=1):
    for ch in line:
        if ch in standard_of:
            print(f"{original_path}:{number}: variant form {ch} (Taiwan standard: {standard_of[ch]})")
            found += 1
for number, (before, after) in enumerate(zip(original, converted), start=1):
    if before == after:
        continue
    if len(before) != len(after):
        print(f"{original_path}:{number}: line changed by the conversion: {after}")
        found += 1
        continue
    for index, (old, new) in enumerate(zip(before, after)):
        if old != new and old not in allowed and not inside_allowed_word(before, index):
            print(f"{original_path}:{number}: simplified character {old} (traditional: {new})")
            found += 1
sys.exit(1 if found else 0)
PY
    then
        problems=$((problems + 1))
    fi
done

if [ "$problems" -ne 0 ]; then
    echo "check_traditional: simplified characters in $problems of ${#files[@]} files" >&2
    exit 1
fi
echo "check_traditional: ${#files[@]} files checked, all Traditional"
