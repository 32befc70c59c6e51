#!/usr/bin/python3
"""Cuts the CJK font down to the characters the game can show, for the browser build.

Usage: web/font_subset.py CONTENT_DIR OUT_DIR

The characters are those of every text in the content's JSON files (stage names and clear
scripts in ten languages, the UI texts, the string tables, the talk records), every printable
ASCII character (numbers and the services' panels are drawn by the program), and the partly
typed syllables the clear screen shows while it types Korean: 한 appears as ㅎ, 하, 한, and a
compound vowel or final consonant takes one step per part.

The characters are split into three cuts of the Korean face of Noto Sans CJK, so that a page
downloads first only the scripts its first screen shows:
- Latin: every character that is neither Hangul nor kana or ideographs (Latin, Cyrillic, the
  punctuation, CJK punctuation and full-width forms, the game's symbols);
- Korean: Hangul syllables and letters;
- CJK: kana and ideographs, for Japanese and Chinese.

Writes OUT_DIR/HollowmereSans-CUT-Regular.otf and -Bold.otf for each CUT of CUTS and
OUT_DIR/characters-CUT.txt.
"""

import json
import subprocess
import sys
from pathlib import Path

FACES = {
    "Regular": Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
    "Bold": Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
}
# The face of the collections that the desktop build draws with first: Noto Sans CJK KR.
FACE_NUMBER = 1

# The cuts in the order the page's font chain takes them, each with the code point ranges it
# holds; a character in none of the ranges goes to the first.
CUTS = {
    "Latin": [],
    "Korean": [(0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xAC00, 0xD7AF),
               (0xD7B0, 0xD7FF)],
    "CJK": [(0x2E80, 0x2FFF), (0x3040, 0x30FF), (0x3190, 0x31FF), (0x3400, 0x4DBF),
            (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x3FFFF)],
}

HANGUL_FIRST = 0xAC00
HANGUL_LAST = 0xD7A3
# The compatibility letters (ㄱ, ㅏ, ...) that a syllable shows while it is being typed, in the
# order of the initial consonants, the vowels and the final consonants of a syllable.
INITIAL_LETTERS = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"
# Compound vowels (index into the 21 vowels) typed as two keys: the first part's index.
COMPOUND_VOWEL_FIRST = {9: 8, 10: 8, 11: 8, 14: 13, 15: 13, 16: 13, 19: 18}
# Compound finals (index into the 28 finals, 0 = none) typed as two keys: the first part's index.
COMPOUND_FINAL_FIRST = {3: 1, 5: 4, 6: 4, 9: 8, 10: 8, 11: 8, 12: 8, 13: 8, 14: 8, 15: 8, 18: 17}


def strings_of(value):
    """Every string in a JSON value, keys included."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def content_texts(content_dir):
    """(file, text) for every string of every JSON file below the content folder."""
    for path in sorted(Path(content_dir).rglob("*.json")):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for text in strings_of(data):
            yield path, text


def syllable(initial, vowel, final=0):
    return chr(HANGUL_FIRST + (initial * 21 + vowel) * 28 + final)


def typing_forms(c):
    """What a Hangul syllable shows on the way to itself while it is typed."""
    code = ord(c)
    if not HANGUL_FIRST <= code <= HANGUL_LAST:
        return []
    index = code - HANGUL_FIRST
    initial, vowel, final = index // (21 * 28), (index // 28) % 21, index % 28
    forms = [INITIAL_LETTERS[initial]]
    if vowel in COMPOUND_VOWEL_FIRST:
        forms.append(syllable(initial, COMPOUND_VOWEL_FIRST[vowel]))
    forms.append(syllable(initial, vowel))
    if final in COMPOUND_FINAL_FIRST:
        forms.append(syllable(initial, vowel, COMPOUND_FINAL_FIRST[final]))
    return forms


def characters(content_dir):
    """Every character the game can show with this content, as a sorted string."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for _, text in content_texts(content_dir):
        for c in text:
            if c.isprintable() or c == "\u3000":
                chars.add(c)
                chars.update(typing_forms(c))
    return "".join(sorted(chars))


def cut_of(c):
    """The name of the cut that holds character `c`."""
    code = ord(c)
    for name, ranges in CUTS.items():
        if any(first <= code <= last for first, last in ranges):
            return name
    return next(iter(CUTS))


def split_characters(text):
    """{cut: its characters} for a string of characters, every cut present."""
    cuts = {name: [] for name in CUTS}
    for c in text:
        cuts[cut_of(c)].append(c)
    return {name: "".join(chars) for name, chars in cuts.items()}


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    content_dir, out_dir = Path(argv[1]), Path(argv[2])
    out_dir.mkdir(parents=True, exist_ok=True)
    text = characters(content_dir)
    for style, source in FACES.items():
        if not source.is_file():
            print(f"font_subset: {source} is missing (Debian's fonts-noto-cjk)", file=sys.stderr)
            return 1
    for cut, chars in split_characters(text).items():
        chars_file = out_dir / f"characters-{cut}.txt"
        # A cut with no character would be an empty font; a space keeps it a valid one.
        chars_file.write_text(chars or " ", encoding="utf-8")
        for style, source in FACES.items():
            out = out_dir / f"HollowmereSans-{cut}-{style}.otf"
            subprocess.run(
                ["pyftsubset", str(source), f"--font-number={FACE_NUMBER}",
                 f"--text-file={chars_file}", f"--output-file={out}",
                 "--layout-features=kern,liga,locl,ccmp,mark,mkmk,vert,halt,palt",
                 "--name-IDs=*", "--notdef-outline", "--no-hinting"],
                check=True)
    # Files of an earlier build's cuts would be served and kept offline with this one's.
    made = {f"HollowmereSans-{cut}-{style}.otf" for cut in CUTS for style in FACES}
    made |= {f"characters-{cut}.txt" for cut in CUTS}
    for stale in [*out_dir.glob("HollowmereSans-*.otf*"), *out_dir.glob("characters*.txt")]:
        if stale.name not in made and stale.name.removesuffix(".br").removesuffix(".gz") not in made:
            stale.unlink()
    sizes = ", ".join(f"{cut} {len(chars)}" for cut, chars in split_characters(text).items())
    print(f"font_subset: {len(text)} characters ({sizes}) into {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
