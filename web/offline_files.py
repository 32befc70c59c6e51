#!/usr/bin/python3
"""Writes the page's service worker (FOLDER/sw.js, from web/sw.js) with the list of the files of
this build and the SHA-256 of each, and the build's version (a digest of that list).

The worker serves a visit without network from what earlier visits fetched, and uses the list
to keep the files of one version together: a file whose bytes are not the listed ones belongs
to another version and is never kept or served with this one. A new build gives a new sw.js,
which the browser installs as the next version.

Usage: web/offline_files.py FOLDER   (run last, once every file of the page is in FOLDER)
"""

import argparse
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Build trees and test output in the folder, not part of the page.
SKIPPED_DIRS = {"deps", "cmake", "test-output"}
# The worker itself, logs, and compressed twins of listed files (the server sends those in
# their place, and the worker sees the decoded bytes).
SKIPPED_SUFFIXES = (".br", ".gz", ".log")
SKIPPED_NAMES = {"sw.js"}


def page_files(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        rel_root = os.path.relpath(root, folder)
        if rel_root == ".":
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        else:
            dirs.sort()
        for name in sorted(names):
            if name in SKIPPED_NAMES or name.endswith(SKIPPED_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder).replace(os.sep, "/")
            digest = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
            files[rel] = digest.hexdigest()
    return files


def main():
    parser = argparse.ArgumentParser(description="Writes FOLDER/sw.js with this build's files.")
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print(f"offline_files: {args.folder} has no index.html", file=sys.stderr)
        return 1
    files = page_files(args.folder)
    listing = json.dumps(files, sort_keys=True, separators=(",", ":"))
    version = hashlib.sha256(listing.encode()).hexdigest()[:16]
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        template = f.read()
    for placeholder in ("'@VERSION@'", "'@FILES@'"):
        if template.count(placeholder) != 1:
            print(f"offline_files: web/sw.js must hold {placeholder} once", file=sys.stderr)
            return 1
    worker = template.replace("'@VERSION@'", json.dumps(version)).replace("'@FILES@'", listing)
    with open(os.path.join(args.folder, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"offline_files: version {version}, {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
