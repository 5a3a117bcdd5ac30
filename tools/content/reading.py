#!/usr/bin/env python3
"""Prints the reading (pinyin with tone numbers, 注音) and the frequency of texts.

Usage:
  tools/content/reading.py TEXT [TEXT ...]
  tools/content/reading.py --file FILE      one text a line (a bank's first column, or a list)

One line a text: text, pinyin, 注音, frequency, and the flags: characters whose reading the phrase
table does not settle (check them, and settle them in content/readings_fixes.tsv). A text is marked
"*" after its frequency when the table lacks it as a phrase (the frequency is then an estimate).
Needs the Debian package libchewing3-data (scripts/setup.sh installs it); no network.
"""

import sys

import readings


def main(argv):
    texts = []
    if len(argv) >= 2 and argv[0] == "--file":
        with open(argv[1], encoding="utf-8") as f:
            texts = [line.split("\t")[0].rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    else:
        texts = argv
    if not texts:
        print(__doc__, file=sys.stderr)
        return 2
    reader = readings.default_reader()
    for text in texts:
        r = reader.read(text)
        marks = "" if r.in_table else "*"
        notes = "; ".join(message for _, message in r.flags)
        print(f"{text}\t{r.pinyin}\t{r.zhuyin_text}\t{r.frequency}{marks}\t{notes}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
