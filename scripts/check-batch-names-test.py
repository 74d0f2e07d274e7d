#!/usr/bin/env python3
"""Tests of scripts/check-batch-names.py on small project trees of their own."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-batch-names.py")

CMAKE = "set(QX_GAME_FOLDERS\n    shop quiz\n    CACHE INTERNAL \"the game\")\n"

HELPER = """#include "shop/A.h"

namespace qx {

namespace {

// Writes a key's text.
void setKey(const Field& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    field->setText("{");
}

}  // namespace

void A::setKey(int x) { (void)x; }

}  // namespace qx
"""

CASES = [
    # (what, files of src/, the faults; none: the check passes)
    ("one file-local helper of its name", {"shop/A.cpp": HELPER}, []),
    ("two files of a folder define a file-local helper of one name",
     {"shop/A.cpp": HELPER, "shop/B.cpp": "namespace qx {\nnamespace {\nvoid setKey(int a) {}\n}\n}\n"},
     ["src/shop: setKey is a file-local function of A.cpp, B.cpp"]),
    ("a static function at file scope counts",
     {"shop/A.cpp": HELPER, "shop/C.cpp": "namespace qx {\nstatic void setKey(int a) {}\n}\n"},
     ["src/shop: setKey is a file-local function of A.cpp, C.cpp"]),
    ("a template helper counts",
     {"shop/A.cpp": HELPER, "shop/D.cpp": "namespace {\ntemplate <typename T>\nvoid setKey(T a) {}\n}\n"},
     ["src/shop: setKey is a file-local function of A.cpp, D.cpp"]),
    ("a member's definition, a named namespace's function, a class's static member and a lambda "
     "variable do not count",
     {"shop/A.cpp": HELPER,
      "shop/E.cpp": "#include <x>\nnamespace qx {\nvoid E::setKey() {}\nnamespace helpers {\nvoid setKey() {}\n}\n"
                    "namespace {\nstruct S {\n    static void setKey() {}\n};\n"
                    "const auto setKey = [](int a) { return a; };\n}\n}\n"},
     []),
    ("files of two folders do not batch together",
     {"shop/A.cpp": HELPER, "quiz/A.cpp": HELPER}, []),
    ("a macro at file scope is no function",
     {"shop/A.cpp": "namespace {\nQX_REGISTER(A, [] { return 1; });\n}\n",
      "shop/B.cpp": "namespace {\nQX_REGISTER(B, [] { return 2; });\n}\n"}, []),
    ("a folder below a game folder is checked on its own",
     {"shop/vip/A.cpp": HELPER, "shop/vip/B.cpp": HELPER, "shop/A.cpp": HELPER},
     ["src/shop/vip: setKey is a file-local function of A.cpp, B.cpp"]),
]


class BatchNamesTest(unittest.TestCase):
    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, "src"))
                with open(os.path.join(root, "src", "CMakeLists.txt"), "w") as out:
                    out.write(CMAKE)
                for path, text in files.items():
                    full = os.path.join(root, "src", path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w") as out:
                        out.write(text)
                run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
                faults = run.stdout.splitlines()[:-1]
                self.assertEqual(faults, expected)
                self.assertEqual(run.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
