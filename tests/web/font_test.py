"""The page's font is cut to the characters the game uses: every character of the shipped content and of
the code's texts is in the cut font, a character an author adds is cut in with it, and one the face lacks
stops the build with its name instead of shipping an empty box.

  python3 tests/web/font_test.py        (Debian's python3 with python3-fonttools; ctest runs it)
"""

import os
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(REPO, "tools", "web")
sys.path.insert(0, TOOLS)
import font_chars  # noqa: E402


def cut(content, source, out, *extra):
    return subprocess.run(
        [sys.executable, os.path.join(TOOLS, "font_subset.py"), "--content", content, "--source", source,
         "--out", out, *extra],
        capture_output=True, text=True)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class ShippedGame(unittest.TestCase):
    def test_the_cut_font_has_every_character_of_the_content_and_the_code(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "zipai-tc.otf")
            run = cut(os.path.join(REPO, "content"), os.path.join(REPO, "src"), out)
            self.assertEqual(run.returncode, 0, run.stderr)
            cmap = TTFont(out).getBestCmap()
            # Read afresh here: every character of every text file of the content, whatever its kind.
            wanted = set()
            for folder, _, names in os.walk(os.path.join(REPO, "content")):
                for name in names:
                    try:
                        with open(os.path.join(folder, name), encoding="utf-8") as f:
                            wanted.update(f.read())
                    except UnicodeDecodeError:
                        continue  # a picture or a sound
            wanted = {c for c in wanted if c.isprintable()}
            lacking = sorted(c for c in wanted if ord(c) not in cmap)
            self.assertEqual(lacking, [])
            for c in "字牌分數最高得分遊戲結束恭喜過關0123456789":
                self.assertIn(ord(c), cmap, c)
            # Hundreds of kilobytes, not the collection's megabytes.
            self.assertLess(os.path.getsize(out), 2_000_000)


class AuthorsEdits(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = cls.tmp.name
        cls.content = os.path.join(root, "content")
        cls.source = os.path.join(root, "src")
        # A bank line with 龘 (rare), a screen text with 鑫, a code text with 嬲 and one written as 靐;
        # 齉 only in a comment and 爨 only in a character literal, which draw nothing.
        write(os.path.join(cls.content, "banks", "rare.tsv"), "龘\tlóng\n")
        write(os.path.join(cls.content, "screens", "S.json"), '{"nodes": [{"name": "鑫"}]}\n')
        write(os.path.join(cls.source, "a.cpp"),
              '// 齉\nconst char* t = "嬲"; char32_t c = U\'爨\';\nconst char* u = "\\u9750";\n')
        cls.out = os.path.join(root, "cut.otf")
        cls.cutting = cut(cls.content, cls.source, cls.out)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_characters_of_banks_screens_and_code_texts_are_cut_in(self):
        self.assertEqual(self.cutting.returncode, 0, self.cutting.stderr)
        cmap = TTFont(self.out).getBestCmap()
        for c in "龘鑫嬲靐ó":
            self.assertIn(ord(c), cmap, c)

    def test_comments_and_character_literals_are_left_out(self):
        cmap = TTFont(self.out).getBestCmap()
        self.assertNotIn(ord("齉"), cmap)
        self.assertNotIn(ord("爨"), cmap)

    def test_a_character_the_face_lacks_stops_the_cut_with_its_name(self):
        # The cut font is a face that lacks every character it was not cut for.
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "content", "banks", "b.tsv"), "龘鑫\n齉\n")
            run = cut(os.path.join(tmp, "content"), self.source, os.path.join(tmp, "x.otf"),
                      "--font", self.out, "--index", "0")
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("U+9F49 齉", run.stderr)
            self.assertNotIn("龘", run.stderr)


class StringLiterals(unittest.TestCase):
    def test_literals_of_each_form(self):
        cases = [
            ('f("甲");', ["甲"]),
            ('u8"乙" L"丙"', ["乙", "丙"]),
            ('R"x(丁"戊)x"', ['丁"戊']),
            ('"a\\"b"', ['a\\"b']),
            ("'\"' \"己\"", ["己"]),
            ('/* "庚" */ "辛" // "壬"', ["辛"]),
            ('"\\u4E00\\U00004E8C"', ["一二"]),
        ]
        for source, literals in cases:
            with self.subTest(source=source):
                self.assertEqual(list(font_chars.string_literals(source)), literals)


if __name__ == "__main__":
    unittest.main(verbosity=2)
