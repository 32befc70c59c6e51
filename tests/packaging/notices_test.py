#!/usr/bin/env python3
"""Checks the notices files against what the builds really ship: every shared library the
desktop program needs, every font the desktop game draws with and every font the browser page
carries a cut of, and every library the browser build compiles in, has an entry with a licence,
its holders and its full copyright text.

Usage: tests/packaging/notices_test.py PROGRAM NOTICES
  PROGRAM  the desktop program (build/.../app/hollowmere)
  NOTICES  the notices file the build wrote (content/Resources/Notices.txt)
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
NOTICES_SCRIPT = ROOT / "scripts" / "notices"
PROGRAM = None
NOTICES = None


def needed(program):
    out = subprocess.run(["readelf", "-d", str(program)], capture_output=True, text=True,
                         check=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def package_of(path):
    for candidate in (path, os.path.realpath(path)):
        result = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True,
                                check=False)
        if result.returncode == 0:
            return result.stdout.split(":", 1)[0].split(",")[0].strip()
    raise AssertionError(f"no package owns {path}")


def library_file(soname):
    # The file the dynamic linker would load, as ldd of the program reports it.
    out = subprocess.run(["ldd", str(PROGRAM)], capture_output=True, text=True,
                         check=True).stdout
    match = re.search(rf"^\s*{re.escape(soname)} => (\S+)", out, re.M)
    if not match:
        raise AssertionError(f"ldd does not resolve {soname}")
    return match.group(1)


def font_paths(source):
    return re.findall(r'"(/usr/share/fonts/[^"]+)"', source.read_text(encoding="utf-8"))


def entries(notices_text):
    """The summary's paragraphs: first line -> the paragraph's text."""
    summary = notices_text.split("\n==== Full texts ====\n", 1)
    if len(summary) != 2:
        raise AssertionError("the notices have no full texts after the summary")
    paragraphs = {}
    for block in summary[0].split("\n\n"):
        lines = block.splitlines()
        if len(lines) > 1 and lines[1].startswith("  Licence: "):
            paragraphs[lines[0]] = block
    return paragraphs, summary[1]


def assert_entry(test, notices_text, package, used):
    """An entry whose Used: line names `used`, with a licence and holders, and the full text of
    the package's copyright file."""
    paragraphs, full = entries(notices_text)
    found = [b for b in paragraphs.values() if used in b]
    test.assertTrue(found, f"no entry mentions {used} (package {package})")
    block = found[0]
    licence = re.search(r"^  Licence: (.+)$", block, re.M)
    test.assertTrue(licence and licence.group(1).strip(), f"{used}: no licence in\n{block}")
    test.assertRegex(block, r"(?m)^  Copyright \S", f"{used}: no copyright holder")
    # Packages built from one source (libstdc++6 and libgcc-s1) share one entry, whose text is
    # the copyright file of either: the same text.
    copyright_text = (Path("/usr/share/doc") / package / "copyright").read_text(
        encoding="utf-8", errors="replace").rstrip("\n")
    test.assertTrue(copyright_text in full,
                    f"{used}: the full text of {package}'s copyright file is missing")


class DesktopNoticesTest(unittest.TestCase):
    def setUp(self):
        self.text = Path(NOTICES).read_text(encoding="utf-8")

    def test_every_linked_library_has_an_entry(self):
        libraries = needed(PROGRAM)
        self.assertIn("libSDL2-2.0.so.0", libraries)
        for soname in libraries:
            with self.subTest(soname):
                assert_entry(self, self.text, package_of(library_file(soname)),
                             f"linked ({soname})")

    def test_every_font_the_window_draws_with_has_an_entry(self):
        fonts = font_paths(ROOT / "backends" / "sdl" / "FontChain.cpp")
        self.assertTrue(fonts, "FontChain.cpp names no font file")
        for font in fonts:
            with self.subTest(font):
                assert_entry(self, self.text, package_of(font), font)

    def test_the_game_and_the_file_agree_on_where_the_list_ends(self):
        header = (ROOT / "game" / "Outgame" / "LicencesUI.h").read_text(encoding="utf-8")
        marker = re.search(r'kSummaryEnd = "([^"]+)"', header).group(1)
        self.assertEqual(self.text.count("\n" + marker + "\n"), 1)


class WebNoticesTest(unittest.TestCase):
    """The browser build's notices, from the pins of scripts/web-deps, without the unpacked
    sources (as on a machine whose libraries came from the cache)."""

    def run_notices(self, versions_text, fonts):
        with tempfile.TemporaryDirectory() as folder:
            versions = Path(folder) / "versions"
            versions.write_text(versions_text, encoding="utf-8")
            out = Path(folder) / "NOTICES.txt"
            summary = Path(folder) / "Notices.txt"
            args = [sys.executable, str(NOTICES_SCRIPT), "web", "--versions", str(versions),
                    "--sources", str(Path(folder) / "src"), "--out", str(out),
                    "--summary-out", str(summary)]
            for font in fonts:
                args += ["--font", font]
            result = subprocess.run(args, capture_output=True, text=True, check=False)
            self.summary = summary.read_text(encoding="utf-8") if summary.exists() else None
            return result, out.read_text(encoding="utf-8") if out.exists() else None

    def pins(self):
        script = (ROOT / "scripts" / "web-deps").read_text(encoding="utf-8")
        pins = re.search(r"^pins=\(\n(.*?)^\)", script, re.M | re.S).group(1).split()
        headers = re.search(r"^header_packages=\(([^)]*)\)", script, re.M).group(1).split()
        self.assertTrue(pins and headers)
        return pins, headers

    def test_every_compiled_in_library_and_shipped_font_has_an_entry(self):
        pins, headers = self.pins()
        versions = "".join(f"{p}\n" for p in pins)
        for h in headers:
            version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", h],
                                     capture_output=True, text=True, check=True).stdout
            versions += f"{h}={version}\n"
        fonts = font_paths(ROOT / "web" / "font_subset.py")
        self.assertTrue(fonts, "font_subset.py names no font file")
        result, text = self.run_notices(versions + "emcc (Emscripten) 3.1.6 ()\n", fonts)
        self.assertEqual(result.returncode, 0, result.stderr)
        for pin in pins:
            source, version = pin.split("=", 1)
            with self.subTest(source):
                origin = re.compile(rf"(?m)^From .*(source package|same source package as) "
                                    rf"{re.escape(source)} {re.escape(version)}$")
                self.assertTrue(origin.search(text), f"no entry for {pin}")
        for h in headers:
            with self.subTest(h):
                self.assertTrue(f"From /usr/share/doc/{h}/copyright" in text, h)
        for font in fonts:
            with self.subTest(font):
                assert_entry(self, text, package_of(font), Path(font).name)
        # The page's content carries the list alone: every entry, none of the full texts.
        paragraphs, _ = entries(text)
        self.assertTrue(text.startswith(self.summary.rstrip("\n")))
        self.assertNotIn("==== Full texts ====", self.summary)
        for first_line in paragraphs:
            self.assertIn(first_line + "\n  Licence: ", self.summary)

    def test_a_library_without_a_copyright_file_fails_the_build_naming_it(self):
        result, text = self.run_notices("no-such-library-source=1.0-1\n", [])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no-such-library-source", result.stderr)
        self.assertIsNone(text)
        self.assertIsNone(self.summary)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    PROGRAM, NOTICES = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
