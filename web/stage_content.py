#!/usr/bin/python3
"""Copies the content for the browser build, made smaller for the download.

Usage: web/stage_content.py CONTENT_DIR OUT_DIR [-j JOBS]

- Pictures and interface art (every PNG but the answer masks) are reduced to at most 256
  colours with pngquant; the masks, whose exact colours decide a tap, are copied as they are.
- WAV sounds become Ogg Vorbis (oggenc), which the game plays alike; a sound that already has
  an OGG beside it keeps the WAV, as the game would play that one.
- Everything else is copied as it is.

A file is made again only when its source is newer, and files whose source is gone are removed.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
from pathlib import Path


def is_mask(path):
    return path.suffix == ".png" and path.stem.endswith("_mask")


def target_of(source, content, out):
    relative = source.relative_to(content)
    if source.suffix == ".wav" and not source.with_suffix(".ogg").exists():
        relative = relative.with_suffix(".ogg")
    return out / relative


def make(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    temp = target.with_name(target.name + ".tmp")
    if source.suffix == ".png" and not is_mask(source):
        # pngquant declines (status 99) when the quality cannot be met; the file is kept whole.
        result = subprocess.run(["pngquant", "--quality=70-95", "--speed", "3", "--strip",
                                 "--force", "--output", str(temp), str(source)],
                                capture_output=True, text=True)
        if result.returncode == 99:
            shutil.copyfile(source, temp)
        elif result.returncode != 0:
            raise RuntimeError(f"pngquant {source}: {result.stderr.strip()}")
    elif source.suffix == ".wav" and target.suffix == ".ogg":
        subprocess.run(["oggenc", "-Q", "-q", "3", "-o", str(temp), str(source)], check=True)
    else:
        shutil.copyfile(source, temp)
    os.replace(temp, target)
    return target


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("content", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("-j", type=int, default=os.cpu_count())
    args = parser.parse_args()
    content, out = args.content.resolve(), args.out.resolve()
    sources = [p for p in sorted(content.rglob("*")) if p.is_file() and p.name != ".gitignore"]
    wanted = {target_of(s, content, out): s for s in sources}
    todo = [(s, t) for t, s in wanted.items()
            if not t.exists() or t.stat().st_mtime < s.stat().st_mtime]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        list(pool.map(lambda st: make(*st), todo))
    for stale in [p for p in out.rglob("*") if p.is_file() and p not in wanted]:
        stale.unlink()
    before = sum(s.stat().st_size for s in sources)
    after = sum(t.stat().st_size for t in wanted)
    print(f"stage_content: {len(todo)} of {len(wanted)} files made; "
          f"{before // 1024} KiB of content in {after // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
