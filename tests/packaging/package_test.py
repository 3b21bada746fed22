#!/usr/bin/env python3
"""Builds the Debian package of a build tree with CPack, unpacks it into a temporary root with
`dpkg -x` (no root needed) and checks what a user gets: the package's fields, its files, the
desktop entry and its icon, and a headless autoplayed run of the unpacked game that finds its
assets with no flag.

  package_test.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD = SOURCE = ""


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=240, **kw)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="redlight-package-")
        out = os.path.join(cls.tmp, "out")
        made = run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out])
        if made.returncode != 0:
            raise AssertionError(f"cpack failed:\n{made.stdout}\n{made.stderr}")
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"cpack made {debs}, not one .deb")
        cls.deb = os.path.join(out, debs[0])
        cls.root = os.path.join(cls.tmp, "root")
        unpacked = run(["dpkg", "-x", cls.deb, cls.root])
        if unpacked.returncode != 0:
            raise AssertionError(f"dpkg -x failed: {unpacked.stderr}")
        cls.usr = os.path.join(cls.root, "usr")
        cls.binary = os.path.join(cls.usr, "bin", "redlight")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def field(self, name):
        got = run(["dpkg-deb", "-f", self.deb, name])
        self.assertEqual(got.returncode, 0, got.stderr)
        return got.stdout.strip()

    def test_control_fields_name_the_game_and_the_libraries_it_links(self):
        self.assertEqual(self.field("Package"), "redlight")
        self.assertEqual(self.field("Section"), "games")
        depends = self.field("Depends")
        for library in ("libsdl2", "libsqlite3", "libc6"):
            self.assertIn(library, depends)

    def test_every_asset_is_installed_under_share_redlight(self):
        def files(top):
            return {os.path.relpath(os.path.join(d, n), top) for d, _, names in os.walk(top) for n in names}

        installed = os.path.join(self.usr, "share", "redlight")
        source = files(os.path.join(SOURCE, "assets"))
        self.assertIn("LevelInfo.json", source)
        self.assertEqual(files(installed), source)

    def test_the_desktop_entry_starts_the_installed_game_with_the_projects_icon(self):
        entry = desktop_entry(os.path.join(self.usr, "share", "applications", "redlight.desktop"))
        self.assertEqual(entry.get("Type"), "Application")
        self.assertIn("Game", entry.get("Categories", "").split(";"))
        self.assertEqual(entry.get("Terminal"), "false")
        self.assertTrue(os.access(os.path.join(self.usr, "bin", entry["Exec"].split()[0]), os.X_OK))
        icon = os.path.join(self.usr, "share", "icons", "hicolor", "256x256", "apps", entry["Icon"] + ".png")
        self.assertEqual(png_size(icon), (256, 256))
        with open(icon, "rb") as a, open(os.path.join(SOURCE, "packaging", "redlight.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_the_unpacked_game_plays_headless_with_no_assets_flag(self):
        work = tempfile.mkdtemp(dir=self.tmp)
        trace = os.path.join(work, "trace.jsonl")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("SDL_", "REDLIGHT"))}
        played = run([self.binary, "--headless", "--autoplay", "--seconds", "30",
                      "--data-dir", os.path.join(work, "data"), "--trace", trace], cwd=work, env=env)
        self.assertEqual(played.returncode, 0, played.stdout + played.stderr)
        with open(trace, encoding="utf-8") as f:
            events = [json.loads(line) for line in f if line.strip()]
        states = [e["to"] for e in events if e.get("type") == "state"]
        self.assertIn("Gameplay", states, "no race started in 30 s of autoplay")
        self.assertIn("Green", [e.get("color") for e in events if e.get("type") == "light"])
        self.assertTrue(any(e.get("type") == "runner" for e in events), "no runner was caught or finished")
        # The run went the whole 30 s at 60 frames a second and closed its trace with the summary.
        summary = events[-1]
        self.assertEqual(summary.get("type"), "summary")
        self.assertAlmostEqual(summary["frames"], 30 * 60, delta=2)
        self.assertRegex(played.stdout, r"\d+ races: \d+ won, \d+ lost")

    def test_the_binary_takes_its_assets_from_its_own_tree(self):
        # Alone in another tree it finds nothing: the package does not point into a build tree.
        lone = os.path.join(self.tmp, "lone", "bin")
        os.makedirs(lone)
        shutil.copy2(self.binary, lone)
        ran = run([os.path.join(lone, "redlight"), "--headless", "--frames", "1",
                   "--data-dir", os.path.join(self.tmp, "lone", "data")], cwd=self.tmp)
        self.assertNotEqual(ran.returncode, 0)
        self.assertIn("no assets folder at " + os.path.join(self.tmp, "lone", "share", "redlight"), ran.stderr)


if __name__ == "__main__":
    BUILD, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
