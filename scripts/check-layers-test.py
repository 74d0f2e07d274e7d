#!/usr/bin/env python3
"""Tests of scripts/check-layers.py on small project trees of their own."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers.py")

LAYERS = """\
layer platform sealed
layer core sealed
layer server
layer quiz
layer quiz/screen
layer shop
active Screen Controller
beside localserver core platform/KeyedHash.h
"""

# A tree that holds: every include points down, a model above is reached, the server uses what
# it may.
BASE = {
    "src/platform/Loop.h": "#pragma once\n#include <vector>\n",
    "src/platform/KeyedHash.h": '#include "platform/Loop.h"\n',
    "src/platform/Display.h": "",
    "src/core/Value.h": '#include "platform/Loop.h"\n',
    "src/server/User.h": '#include "core/Value.h"\n#include "quiz/Quiz.h"\n',
    "src/quiz/Quiz.h": '#include "server/IQuizController.h"\n',
    "src/quiz/QuizController.h": '#include "quiz/Quiz.h"\n',
    "src/quiz/screen/QuizScreen.h": '#include "quiz/QuizController.h"\n',
    "src/server/IQuizController.h": "",
    "src/shop/Shop.cpp": '#include "quiz/screen/QuizScreen.h"\n#include "Shop.h"\n',
    "src/shop/Shop.h": "",
    "localserver/Server.cpp": '#include "localserver/Server.h"\n#include "platform/KeyedHash.h"\n'
                              '#include "core/Value.h"\n#include <QTimer>\n',
    "localserver/Server.h": "",
    "tests/support/Fixture.h": "",
}

CASES = [
    # (what, files changed or added, the faults' beginnings; none: the check passes)
    ("the tree as it is", {}, []),
    ("a sealed layer includes a model above it",
     {"src/core/Store.h": '#include "server/User.h"\n'},
     ["src/core/Store.h includes server/User.h: core is sealed"]),
    ("the bottom layer includes the one above it",
     {"src/platform/Display.h": '#include "core/Value.h"\n'},
     ["src/platform/Display.h includes core/Value.h: platform is sealed"]),
    ("a layer includes a controller above it",
     {"src/server/Session.cpp": '#include "quiz/QuizController.h"\n'},
     ["src/server/Session.cpp includes quiz/QuizController.h: quiz is above server"]),
    ("a parent folder includes a screen of its sub-folder's higher layer",
     {"src/quiz/Round.cpp": '#include "quiz/screen/QuizScreen.h"\n'},
     ["src/quiz/Round.cpp includes quiz/screen/QuizScreen.h: quiz/screen is above quiz"]),
    ("an include relative to the includer's folder is resolved",
     {"src/core/Store.cpp": '#include "../server/User.h"\n'},
     ["src/core/Store.cpp includes server/User.h: core is sealed"]),
    ("a folder of src/ without a layer",
     {"src/party/Party.h": '#include "core/Value.h"\n'},
     ["src/party/ has no layer"]),
    ("the client includes the local server",
     {"src/server/Login.cpp": '#include "localserver/Server.h"\n'},
     ["src/server/Login.cpp includes localserver/Server.h: the client includes only files of src/"]),
    ("the local server includes a platform file other than the key hash",
     {"localserver/Frontend.cpp": '#include "platform/Display.h"\n'},
     ["localserver/Frontend.cpp includes src/platform/Display.h: localserver/ reaches only"]),
    ("the local server includes a model of the client",
     {"localserver/Frontend.cpp": '#include "server/User.h"\n'},
     ["localserver/Frontend.cpp includes src/server/User.h"]),
    ("the local server includes the tests' support",
     {"localserver/Frontend.cpp": '#include "tests/support/Fixture.h"\n'},
     ["localserver/Frontend.cpp includes tests/support/Fixture.h"]),
    ("two files include each other",
     {"src/shop/Shop.h": '#include "shop/Shop.cpp"\n'},
     ["include cycle: src/shop/Shop.cpp -> src/shop/Shop.h -> src/shop/Shop.cpp"]),
    ("a cycle through three files of two layers, each include pointing down or at a model",
     {"src/server/IQuizController.h": '#include "server/User.h"\n'},
     ["include cycle: src/quiz/Quiz.h -> src/server/IQuizController.h -> src/server/User.h -> src/quiz/Quiz.h"]),
    ("a file that includes itself", {"src/shop/Shop.h": '#include "Shop.h"\n'},
     ["include cycle: src/shop/Shop.h -> src/shop/Shop.h"]),
    ("an include in a comment or of a system header is no fault",
     {"src/core/Store.cpp": '// #include "quiz/screen/QuizScreen.h"\n#include <quiz/screen/QuizScreen.h>\n'},
     []),
]


def make_tree(root, changes, layers=LAYERS):
    os.makedirs(os.path.join(root, "scripts"))
    with open(os.path.join(root, "scripts", "layers.txt"), "w", encoding="utf-8") as f:
        f.write(layers)
    for path, text in {**BASE, **changes}.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True,
                          check=False)
    lines = done.stdout.splitlines()
    return done.returncode, lines[:-1], lines[-1] if lines else ""


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for what, changes, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                make_tree(root, changes)
                status, faults, summary = run_check(root)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, beginning in zip(sorted(faults), sorted(expected)):
                    self.assertTrue(fault.startswith(beginning), f"{fault!r} vs {beginning!r}")
                self.assertEqual(status, 1 if expected else 0)
                self.assertTrue(summary.startswith(f"layers check: {len(expected)} fault(s) in "), summary)

    def test_summary_counts_the_files_of_both_folders(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {})
            _, _, summary = run_check(root)
            self.assertEqual(summary, "layers check: 0 fault(s) in 13 files of src/, localserver/")

    def test_an_unreadable_layer_list_fails_and_says_where(self):
        for layers, said in [("layer core\nlayers server\n", "layers.txt:2: cannot read"),
                             ("layer core\nlayer core\n", "layers.txt:2: core is listed twice"),
                             ("# nothing\n", "no layer")]:
            with self.subTest(layers), tempfile.TemporaryDirectory() as root:
                make_tree(root, {}, layers)
                status, _, summary = run_check(root)
                self.assertEqual(status, 2)
                self.assertIn(said, summary)


if __name__ == "__main__":
    unittest.main()
