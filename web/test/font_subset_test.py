#!/usr/bin/python3
"""Checks the browser build's cut-down fonts against the content: every character of every text
record, every printable ASCII character and every partly typed Korean syllable the clear screen
can show has a glyph in one of the cuts, in the regular and in the bold style alike.

Usage: web/test/font_subset_test.py CONTENT_DIR FONT_DIR
"""

import sys
import unicodedata
from pathlib import Path

from fontTools.ttLib import TTFont

# The content's texts are read as the subsetter reads them; the characters they need are found
# here on their own.
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from font_subset import CUTS, content_texts  # noqa: E402

# Compound vowels and the vowel typed first, by their names in Unicode's conjoining jamo.
FIRST_VOWEL = {"WA": "O", "WAE": "O", "OE": "O", "WEO": "U", "WE": "U", "WI": "U", "YI": "EU"}


def typed_forms(c):
    """The shapes a syllable takes while it is typed, found through Unicode's decomposition."""
    jamo = unicodedata.normalize("NFD", c)
    if len(jamo) < 2 or not unicodedata.name(jamo[0], "").startswith("HANGUL CHOSEONG"):
        return []
    initial, vowel, final = jamo[0], jamo[1], jamo[2:]
    letter = unicodedata.lookup(
        unicodedata.name(initial).replace("HANGUL CHOSEONG", "HANGUL LETTER"))
    forms = [letter]
    vowel_name = unicodedata.name(vowel).removeprefix("HANGUL JUNGSEONG ")
    if vowel_name in FIRST_VOWEL:
        first = unicodedata.lookup("HANGUL JUNGSEONG " + FIRST_VOWEL[vowel_name])
        forms.append(unicodedata.normalize("NFC", initial + first))
    forms.append(unicodedata.normalize("NFC", initial + vowel))
    if final:
        parts = unicodedata.name(final).removeprefix("HANGUL JONGSEONG ").split("-")
        if len(parts) == 2:
            first = unicodedata.lookup("HANGUL JONGSEONG " + parts[0])
            forms.append(unicodedata.normalize("NFC", initial + vowel + first))
    return forms


def main(argv):
    content, fonts = Path(argv[1]), Path(argv[2])
    wanted = {}  # character -> where it is first needed
    for c in map(chr, range(0x20, 0x7F)):
        wanted[c] = "printable ASCII"
    records = 0
    for path, text in content_texts(content):
        records += 1
        for c in text:
            if not c.isprintable() and c != "\u3000":
                continue
            wanted.setdefault(c, f"{path.relative_to(content)}: {text[:40]!r}")
            for form in typed_forms(c):
                wanted.setdefault(form, f"typing {c} in {path.relative_to(content)}")
    failures = 0
    for style in ("Regular", "Bold"):
        cmap = set()
        for cut in CUTS:
            cmap.update(TTFont(fonts / f"HollowmereSans-{cut}-{style}.otf").getBestCmap())
        missing = [c for c in wanted if ord(c) not in cmap]
        for c in missing[:20]:
            print(f"FAIL {style}: U+{ord(c):04X} {c!r} has no glyph (needed by {wanted[c]})")
        failures += len(missing)
    checks = 2 * len(wanted)
    print(f"font subset: {len(wanted)} characters of {records} texts checked in 2 fonts")
    print(f"{checks - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
