"""Writes the site's service worker: its template with the list of the site's files and a version that is
a hash of their bytes, so that every build that changes a file is a new offline copy.

  stamp_worker.py TEMPLATE SITE_DIR      (writes SITE_DIR/sw.js)
"""

import hashlib
import json
import os
import sys


def site_files(site):
    """Every file of the site but the worker itself, as paths relative to the site, sorted."""
    found = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel != "sw.js":
                found.append(rel)
    return found


def version_of(site, files):
    digest = hashlib.sha256()
    for rel in files:
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: stamp_worker.py TEMPLATE SITE_DIR")
    template, site = sys.argv[1:]
    files = site_files(site)
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for placeholder in ("__ZIPAI_VERSION__", "__ZIPAI_FILES__"):
        if placeholder not in text:
            sys.exit("stamp_worker: %s has no %s" % (template, placeholder))
    text = text.replace("__ZIPAI_VERSION__", version_of(site, files))
    text = text.replace("__ZIPAI_FILES__", json.dumps(files, ensure_ascii=False))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
