"""Packs the game's files for the page: one content.data with every file's bytes end to end, and
content.js, the page's loader (web/content.js) with the table of where each file lies in it.

  pack_content.py TEMPLATE OUT_DIR SOURCE@TARGET...

A SOURCE folder is packed with everything below it (hidden files and folders left out, as an editor's or
a version tool's), at TARGET in the game's file system; a SOURCE file is packed as TARGET. Files are in
the order of their paths, so the same tree packs to the same bytes.
"""

import json
import os
import sys

PLACEHOLDER = "__ZIPAI_PACKED_FILES__"


def files_of(source, target):
    """(source path, target path) of every file a SOURCE@TARGET pair names, sorted by target."""
    if os.path.isfile(source):
        return [(source, target)]
    if not os.path.isdir(source):
        sys.exit("pack_content: %s is neither a file nor a folder" % source)
    found = []
    for folder, dirs, names in os.walk(source):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(names):
            if name.startswith("."):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, source).replace(os.sep, "/")
            found.append((path, target.rstrip("/") + "/" + rel))
    return sorted(found, key=lambda pair: pair[1])


def pack(pairs, out_dir):
    """Writes OUT_DIR/content.data; returns the table [[target, start, end], ...]."""
    table = []
    seen = set()
    offset = 0
    with open(os.path.join(out_dir, "content.data"), "wb") as data:
        for source, target in pairs:
            if not target.startswith("/"):
                sys.exit("pack_content: %s: the target must be an absolute path" % target)
            if target in seen:
                sys.exit("pack_content: %s is packed twice" % target)
            seen.add(target)
            with open(source, "rb") as f:
                body = f.read()
            data.write(body)
            table.append([target, offset, offset + len(body)])
            offset += len(body)
    return table


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: pack_content.py TEMPLATE OUT_DIR SOURCE@TARGET...")
    template, out_dir, mappings = sys.argv[1], sys.argv[2], sys.argv[3:]
    pairs = []
    for mapping in mappings:
        source, sep, target = mapping.rpartition("@")
        if not sep or not source or not target:
            sys.exit("pack_content: %s: expected SOURCE@TARGET" % mapping)
        pairs.extend(files_of(source, target))
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if PLACEHOLDER not in text:
        sys.exit("pack_content: %s has no %s" % (template, PLACEHOLDER))
    table = pack(pairs, out_dir)
    text = text.replace(PLACEHOLDER, json.dumps(table, ensure_ascii=False, separators=(",", ":")))
    with open(os.path.join(out_dir, "content.js"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
