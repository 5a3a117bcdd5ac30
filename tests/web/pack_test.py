"""The page's content pack (tools/web/pack_content.py): every file of the content lands in content.data
once, at the place content.js's table names, in the order of the paths; hidden files stay out; a pack that
would lose a file or name it twice stops the build.

  python3 tests/web/pack_test.py        (ctest runs it; the page's loader itself runs in tests/web/game.test.mjs)
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKER = os.path.join(REPO, "tools", "web", "pack_content.py")
TEMPLATE = os.path.join(REPO, "web", "content.js")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def pack(out, *specs, template=TEMPLATE):
    return subprocess.run([sys.executable, PACKER, template, out, *specs], capture_output=True, text=True)


def table_of(out):
    """The table the packer wrote into content.js."""
    with open(os.path.join(out, "content.js"), encoding="utf-8") as f:
        for line in f:
            if line.strip().startswith("var FILES = "):
                return json.loads(line.strip()[len("var FILES = "):].rstrip(";"))
    raise AssertionError("content.js has no table of files")


class Pack(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "content")
        self.out = os.path.join(self.tmp.name, "site")
        os.makedirs(self.out)

    def tearDown(self):
        self.tmp.cleanup()

    def test_every_file_is_a_slice_of_the_data_at_its_path(self):
        files = {
            "settings.json": b"{}",
            "screens/menus/KW_StartMenu.json": b'{"nodes": []}',
            "sprites/\u5c0f\u8c93.png": bytes(range(256)) * 3,
            "sounds/empty.ogg": b"",
        }
        for rel, data in files.items():
            write(os.path.join(self.src, rel), data)
        write(os.path.join(self.src, ".notes"), b"an editor's file")
        write(os.path.join(self.src, ".git", "HEAD"), b"ref")
        font = os.path.join(self.tmp.name, "face.otf")
        write(font, b"OTTO")
        run = pack(self.out, self.src + "@/content", font + "@/fonts/zipai-tc.otf")
        self.assertEqual(run.returncode, 0, run.stderr)

        table = table_of(self.out)
        with open(os.path.join(self.out, "content.data"), "rb") as f:
            data = f.read()
        expected = {"/content/" + rel: body for rel, body in files.items()}
        expected["/fonts/zipai-tc.otf"] = b"OTTO"
        self.assertEqual({path: data[start:end] for path, start, end in table}, expected)
        self.assertEqual([row[0] for row in table], sorted(expected), "in the order of the paths")
        ends = [0] + [end for _, _, end in table]
        self.assertEqual([start for _, start, _ in table], ends[:-1], "end to end, nothing between")
        self.assertEqual(len(data), ends[-1])

    def test_the_same_tree_packs_to_the_same_bytes(self):
        for rel in ("b/two.json", "a/one.json", "c.tsv"):
            write(os.path.join(self.src, rel), rel.encode())
        again = os.path.join(self.tmp.name, "again")
        os.makedirs(again)
        for out in (self.out, again):
            self.assertEqual(pack(out, self.src + "@/content").returncode, 0)
        for name in ("content.data", "content.js"):
            with open(os.path.join(self.out, name), "rb") as a, open(os.path.join(again, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_a_pack_that_would_be_wrong_stops_the_build(self):
        write(os.path.join(self.src, "settings.json"), b"{}")
        no_placeholder = os.path.join(self.tmp.name, "template.js")
        write(no_placeholder, b"// no table here\n")
        for why, run in [
            ("a file packed twice", pack(self.out, self.src + "@/content", self.src + "@/content")),
            ("a missing source", pack(self.out, os.path.join(self.tmp.name, "nothing") + "@/content")),
            ("a relative target", pack(self.out, self.src + "@content")),
            ("no target", pack(self.out, self.src)),
            ("a template without the table's place", pack(self.out, self.src + "@/content", template=no_placeholder)),
        ]:
            with self.subTest(why):
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("pack_content", run.stderr)


if __name__ == "__main__":
    unittest.main()
