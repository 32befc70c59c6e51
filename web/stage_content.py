#!/usr/bin/python3
"""Copies the content for the browser build, made smaller for the download.

Usage: web/stage_content.py CONTENT_DIR OUT_DIR [--later LATER_DIR --list LIST] [-j JOBS]

- Stage pictures (the pictures stage records name) and large interface art (a PNG of 256 KiB
  or more) become lossy WebP (cwebp, quality 85) from the full-colour originals: painted scenes
  are a fraction of their PNG size so. The game loads a picture by its name, whichever of the
  two files is there.
- Other pictures and interface art (every other PNG but the answer masks) are reduced to at
  most 256 colours with pngquant, then stored as lossless WebP (15 % smaller than that PNG,
  the same pixels); the masks, whose exact colours decide a tap, are copied as they are.
- WAV sounds become Ogg Vorbis (oggenc), which the game plays alike; a sound that already has
  an OGG beside it keeps the WAV, as the game would play that one.
- Everything else is copied as it is.
- With --later, the stages' pictures and masks (the images that stage records name) go to
  LATER_DIR instead, for the page to download when a stage is near, and LIST (JSON) names each
  with its pixel size: [{"path": "Resources/Stages/Stage01_picture.png", "width": 1080,
  "height": 1920}, ...], paths relative to the content folder.

A file is made again only when its source is newer, and files whose source is gone are removed.
"""

import argparse
import concurrent.futures
import json
import os
import struct
import shutil
import subprocess
import sys
from pathlib import Path


WEBP_QUALITY = 85
LARGE_ART = 256 * 1024


def is_mask(path):
    return path.suffix == ".png" and path.stem.endswith("_mask")


def lossy(source, pictures):
    """Whether the PNG ships as lossy WebP: a stage picture, or large interface art."""
    return source in pictures or source.stat().st_size >= LARGE_ART


def as_webp(source):
    """Every PNG but the masks ships as WebP."""
    return source.suffix == ".png" and not is_mask(source)


def target_of(source, content, out, pictures, later=None, later_dir=None):
    relative = source.relative_to(content)
    if source.suffix == ".wav" and not source.with_suffix(".ogg").exists():
        relative = relative.with_suffix(".ogg")
    if as_webp(source):
        relative = relative.with_suffix(".webp")
    if later is not None and source in later:
        return later_dir / relative
    return out / relative


def stage_images(content):
    """The image files that stage records name, as found on disk: (pictures, masks)."""
    pictures, masks = set(), set()
    resources = content / "Resources"
    for record in sorted(resources.rglob("*.json")):
        try:
            data = json.loads(record.read_text(encoding="utf-8"))
        except (OSError, ValueError) as error:
            raise RuntimeError(f"{record}: not readable as JSON ({error})")
        if not isinstance(data, dict) or data.get("type") != "StageData":
            continue
        for field in ("showedSprite", "answerTexture"):
            name = data.get(field)
            if not isinstance(name, str) or not name:
                raise RuntimeError(f"{record}: \"{field}\" names no image")
            image = resources / (name + ".png")
            if not image.is_file():
                raise RuntimeError(f"{record}: \"{field}\" names {image}, which is not there")
            (pictures if field == "showedSprite" else masks).add(image)
    return pictures, masks


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise RuntimeError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def cwebp(source, temp, options):
    result = subprocess.run(["cwebp", "-quiet", *options, "-metadata", "none", str(source),
                             "-o", str(temp)], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"cwebp {source}: {result.stderr.strip()}")


def make(source, target, pictures):
    target.parent.mkdir(parents=True, exist_ok=True)
    temp = target.with_name(target.name + ".tmp")
    if target.suffix == ".webp" and lossy(source, pictures):
        cwebp(source, temp, ["-q", str(WEBP_QUALITY), "-m", "6", "-alpha_q", "100"])
    elif target.suffix == ".webp":
        quantized = target.with_name(target.name + ".png.tmp")
        # pngquant declines (status 99) when the quality cannot be met; the original is used.
        result = subprocess.run(["pngquant", "--quality=70-95", "--speed", "3", "--strip",
                                 "--force", "--output", str(quantized), str(source)],
                                capture_output=True, text=True)
        if result.returncode == 99:
            shutil.copyfile(source, quantized)
        elif result.returncode != 0:
            raise RuntimeError(f"pngquant {source}: {result.stderr.strip()}")
        cwebp(quantized, temp, ["-lossless", "-z", "9", "-exact"])
        quantized.unlink()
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
    parser.add_argument("--later", type=Path)
    parser.add_argument("--list", type=Path)
    parser.add_argument("-j", type=int, default=os.cpu_count())
    args = parser.parse_args()
    if (args.later is None) != (args.list is None):
        parser.error("--later and --list go together")
    content, out = args.content.resolve(), args.out.resolve()
    later_dir = args.later.resolve() if args.later else None
    pictures, masks = stage_images(content)
    later = (pictures | masks) if later_dir else None
    sources = [p for p in sorted(content.rglob("*")) if p.is_file() and p.name != ".gitignore"]
    wanted = {target_of(s, content, out, pictures, later, later_dir): s for s in sources}
    todo = [(s, t) for t, s in wanted.items()
            if not t.exists() or t.stat().st_mtime < s.stat().st_mtime]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        list(pool.map(lambda st: make(*st, pictures), todo))
    for folder in [out] + ([later_dir] if later_dir else []):
        # The build's compressed copies of a file (.br, .gz) stay while the file does.
        for stale in [p for p in folder.rglob("*") if p.is_file() and p not in wanted and
                      not (p.suffix in (".br", ".gz") and p.with_suffix("") in wanted)]:
            stale.unlink()
    if later_dir:
        listed = []
        for target, source in sorted(wanted.items()):
            if source in later:
                width, height = png_size(source)  # a WebP copy keeps the original's size
                listed.append({"path": target.relative_to(later_dir).as_posix(),
                               "width": width, "height": height})
        args.list.parent.mkdir(parents=True, exist_ok=True)
        args.list.write_text(json.dumps(listed, indent=1) + "\n", encoding="utf-8")
    before = sum(s.stat().st_size for s in sources)
    after = sum(t.stat().st_size for t in wanted)
    print(f"stage_content: {len(todo)} of {len(wanted)} files made; "
          f"{before // 1024} KiB of content in {after // 1024} KiB" +
          (f", {len(later)} of them downloaded when their stage is near" if later_dir else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
