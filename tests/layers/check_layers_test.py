#!/usr/bin/env python3
# Cases for scripts/check-layers against the project's own table (docs/ARCHITECTURE.md): each row
# plants one source file with one include in a fresh tree, runs the checker as CI does and expects
# either a clean pass or the one violation line. A small stand-in for the installed Qt headers
# makes the Qt module rows independent of the machine.
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
CHECKER = SOURCE / "scripts" / "check-layers"
TABLE = SOURCE / "docs" / "ARCHITECTURE.md"
QT_CLASSES = {"QtCore": ["QString", "QTimer"], "QtGui": ["QImage"], "QtWidgets": ["QWidget"]}

# (file, include, headers that exist in the tree, expected line after "file:1: include ", or None)
CASES = [
    ("core/A.cpp", '"platform/system/Log.h"', ["platform/system/Log.h"], None),
    ("effects/A.cpp", '"effects/B.h"', ["effects/B.h"], None),
    ("effects/A.cpp", '"core/SettingsFile.h"', ["core/SettingsFile.h"],
     '"core/SettingsFile.h" — layer effects/ may not use core/'),
    ("effects/A.cpp", '"platform/system/Random.h"', ["platform/system/Random.h"], None),
    ("effects/A.cpp", '"platform/system/Registry.h"', ["platform/system/Registry.h"],
     '"platform/system/Registry.h" — layer effects/ may not use platform/system/'),
    ("music/A.cpp", '"mpegdll/MpegDllApi.h"', ["mpegdll/MpegDllApi.h"], None),
    ("music/A.cpp", '"mpegdll/DecoderPlayer.h"', ["mpegdll/DecoderPlayer.h"],
     '"mpegdll/DecoderPlayer.h" — layer music/ may not use mpegdll/'),
    ("display/A.cpp", '"platform/ui/UiCallQueue.h"', ["platform/ui/UiCallQueue.h"], None),
    ("display/A.cpp", '"platform/ui/PreviewHost.h"', ["platform/ui/PreviewHost.h"],
     '"platform/ui/PreviewHost.h" — layer display/ may not use platform/ui/'),
    ("show/A.cpp", '"platform/audio/WavRecorder.h"', ["platform/audio/WavRecorder.h"], None),
    ("dialog/A.cpp", '"music/MPEGPlayer.h"', ["music/MPEGPlayer.h"],
     '"music/MPEGPlayer.h" — layer dialog/ may not use music/'),
    ("platform/audio/A.cpp", '"platform/system/Log.h"', ["platform/system/Log.h"],
     '"platform/system/Log.h" — layer platform/audio/ may not use platform/system/'),
    ("core/A.cpp", '"display/Missing.h"', [],
     '"display/Missing.h" — layer core/ may not use display/'),
    ("core/A.cpp", '"A.moc"', [], None),
    ("core/A.cpp", '"jpeglib.h"', [], '"jpeglib.h" — layer core/ may not use libjpeg'),
    ("tests/unit/core/A.cpp", '"Fixture.h"', ["tests/unit/core/Fixture.h"], None),
    ("tests/unit/core/A.cpp", '"unit/system/TempDir.h"', ["tests/unit/system/TempDir.h"], None),
    ("tests/unit/effects/A.cpp", '"unit/display/Support.h"', ["tests/unit/display/Support.h"],
     '"unit/display/Support.h" — layer tests/unit/effects/ may not use tests/'),
    ("tests/unit/display/A.cpp", '"platform/ui/PreviewHost.h"', ["platform/ui/PreviewHost.h"],
     None),
    ("tools/A.cpp", '"show/RunVantorscreen.h"', ["show/RunVantorscreen.h"], None),
    # Qt, by module: a bare class header counts as the module that installs it
    ("core/A.cpp", "<QString>", [], "<QString> — layer core/ may not use QtCore"),
    ("effects/A.cpp", "<QtGui/QImage>", [], "<QtGui/QImage> — layer effects/ may not use QtGui"),
    ("display/A.h", "<QWidget>", [], "<QWidget> — layer display/ may not use QtWidgets"),
    ("platform/graphics/A.cpp", "<QImage>", [], None),
    ("platform/graphics/A.cpp", "<QWidget>", [],
     "<QWidget> — layer platform/graphics/ may not use QtWidgets"),
    ("music/A.cpp", "<QTimer>", [], None),
    ("tests/unit/effects/A.cpp", "<QImage>", [],
     "<QImage> — layer tests/unit/effects/ may not use QtGui"),
    ("tests/unit/ui/A.cpp", "<QWidget>", [], None),
    # X11 and the other outside libraries
    ("display/A.cpp", "<X11/Xlib.h>", [], "<X11/Xlib.h> — layer display/ may not use X11"),
    ("show/A.cpp", "<X11/Xlib.h>", [], "<X11/Xlib.h> — layer show/ may not use X11"),
    ("platform/ui/A.cpp", "<X11/extensions/XShm.h>", [], None),
    ("platform/graphics/A.cpp", "<jpeglib.h>", [], None),
    ("platform/graphics/A.cpp", "<libexif/exif-data.h>", [], None),
    ("music/A.cpp", "<gif_lib.h>", [], "<gif_lib.h> — layer music/ may not use giflib"),
    ("core/A.cpp", "<gst/gst.h>", [], "<gst/gst.h> — layer core/ may not use GStreamer"),
    ("effects/A.cpp", "<mpg123.h>", [], "<mpg123.h> — layer effects/ may not use mpg123"),
    ("mpegdll/A.cpp", "<out123.h>", [], None),
    ("platform/system/A.cpp", "<security/pam_appl.h>", [], None),
    ("show/A.cpp", "<security/pam_appl.h>", [],
     "<security/pam_appl.h> — layer show/ may not use PAM"),
    ("core/A.cpp", "<unistd.h>", [], "<unistd.h> — layer core/ may not use POSIX"),
    ("platform/audio/A.cpp", "<sys/file.h>", [], None),
    ("effects/A.cpp", "<vector>", [], None),
    ("effects/A.cpp", "<emmintrin.h>", [], None),
    ("core/A.cpp", "<stdint.h>", [], None),
    ("core/A.cpp", "<foo/bar.h>", [],
     "<foo/bar.h> — layer core/ may not use a library the outside-library table does not name"),
    ("tests/e2e/a.c", "<foo/bar.h>", [], None),
    ("bench/A.cpp", "<benchmark/benchmark.h>", [], None),
]


def make_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run_checker(root, qt, table=TABLE):
    return subprocess.run([sys.executable, str(CHECKER), "--root", str(root), "--table", str(table),
                           "--qt-headers", str(qt)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name) / "tree"
        self.root.mkdir()
        self.qt = Path(self.dir.name) / "qt"
        make_tree(self.qt, {f"{module}/{cls}": "" for module, classes in QT_CLASSES.items()
                            for cls in classes})

    def tearDown(self):
        self.dir.cleanup()

    def test_cases(self):
        for source, include, headers, expected in CASES:
            with self.subTest(source=source, include=include):
                tree = Path(tempfile.mkdtemp(dir=self.dir.name))
                make_tree(tree, {source: f"#include {include}\n", **{h: "" for h in headers}})
                result = run_checker(tree, self.qt)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertEqual(result.stdout.strip(),
                                     "check-layers: every include keeps to the layer table")
                else:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stdout.splitlines(),
                                     [f"{source}:1: include {expected}"])

    def test_line_numbers_and_every_violation(self):
        make_tree(self.root, {"core/B.h": "// one\n#include <QString>\n\n#include <X11/Xlib.h>\n"
                              "#include <vector>\n  #  include \"show/ShowMode.h\"\n"})
        result = run_checker(self.root, self.qt)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), [
            "core/B.h:2: include <QString> — layer core/ may not use QtCore",
            "core/B.h:4: include <X11/Xlib.h> — layer core/ may not use X11",
            'core/B.h:6: include "show/ShowMode.h" — layer core/ may not use show/'])

    def test_folder_outside_the_table(self):
        make_tree(self.root, {"misc/A.cpp": "#include <vector>\n", "build-asan/core/A.cpp":
                              "#include <QString>\n", "docs/example.cpp": "#include <QString>\n",
                              "out/CMakeCache.txt": "", "out/moc_A.cpp": "#include <QString>\n"})
        result = run_checker(self.root, self.qt)
        self.assertEqual(result.stdout.splitlines(),
                         ["misc/A.cpp:1: the file's folder is not in the layer table"])

    def test_a_broken_table_is_an_error_not_a_pass(self):
        table = Path(self.dir.name) / "table.md"
        text = TABLE.read_text().replace("| `POSIX`, `GStreamer`,", "| `POSIX`, `Gstreamer`,")
        self.assertNotEqual(text, TABLE.read_text())
        table.write_text(text)
        make_tree(self.root, {"core/A.cpp": "#include <vector>\n"})
        result = run_checker(self.root, self.qt, table)
        self.assertEqual(result.returncode, 2)
        self.assertIn("library Gstreamer is not in the library table", result.stderr)

    def test_a_tree_without_sources_is_an_error_not_a_pass(self):
        result = run_checker(self.root, self.qt)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no C or C++ source under", result.stderr)

    def test_a_bare_qt_header_without_the_qt_headers_is_an_error(self):
        make_tree(self.root, {"tools/A.cpp": "#include <QString>\n",
                              "core/A.cpp": "#include <QString>\n"})
        result = run_checker(self.root, self.root / "nowhere")
        self.assertEqual(result.returncode, 2)
        self.assertIn("<QString> is a Qt header but no Qt headers were found", result.stderr)


if __name__ == "__main__":
    unittest.main()
