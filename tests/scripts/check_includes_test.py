#!/usr/bin/env python3
"""scripts/check-includes on a copy of the tree: it passes as the tree stands, and each planted
fault (an upward include, a private header, a cycle, a missing rule) makes it fail and name it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-includes")


def copy_tree(dst):
    """The READMEs, C++ sources and the exceptions list: all the check reads."""
    for dirpath, dirnames, filenames in os.walk(REPO):
        rel = os.path.relpath(dirpath, REPO)
        dirnames[:] = [d for d in dirnames
                       if not d.startswith(".") and not (rel == "." and d.startswith("build"))]
        for name in filenames:
            if name == "README.md" or name.endswith((".h", ".cpp")) or name == "include-exceptions":
                os.makedirs(os.path.join(dst, rel), exist_ok=True)
                shutil.copy(os.path.join(dirpath, name), os.path.join(dst, rel, name))


def run_check(root):
    out = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return out.returncode, out.stderr


def append_line(root, path, text):
    """Appends a line to path (made when missing); returns its line number."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    lines = []
    if os.path.exists(full):
        with open(full, encoding="utf-8") as f:
            lines = f.read().splitlines()
    lines.append(text)
    with open(full, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return len(lines)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def replace_text(root, path, old, new):
    full = os.path.join(root, path)
    with open(full, encoding="utf-8") as f:
        text = f.read()
    assert old in text, f"{path} no longer holds {old!r}"
    with open(full, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, 1))


# (what is planted, file, line appended, expected exit status, texts the report must hold;
# "{line}" is the planted line's number)
PLANTED_INCLUDES = [
    ("upward include from the lowest layer", "base/strings.cpp",
     '#include "frame/errors/zq_error.h"', 1,
     ['base/strings.cpp:{line}: #include "frame/errors/zq_error.h": base/ may include only '
      "nothing"]),
    ("layer two steps up", "frame/errors/zq_error.cpp",
     '#include "backend/user/r_user_data.h"', 1,
     ['frame/errors/zq_error.cpp:{line}: #include "backend/user/r_user_data.h": frame/ may '
      "include only base/, platform/"]),
    ("sub-folder rule: tween reaching the engine", "platform/tween/tween.cpp",
     '#include "platform/engine/engine.h"', 1,
     ['platform/tween/tween.cpp:{line}: #include "platform/engine/engine.h": platform/tween/ '
      "may include only base/, platform/math/",
      "platform/: sub-folders include each other"]),
    ("sub-folders of frame including each other", "frame/logging/logger_util.cpp",
     '#include "frame/pool/object_pool.h"', 1,
     ["frame/: sub-folders include each other",
      "frame/logging -> frame/pool (frame/logging/logger_util.cpp:{line})"]),
    ("private header from another module", "frame/errors/zq_error.cpp",
     '#include "platform/rx/internal/observer_list.h"', 1,
     ['frame/errors/zq_error.cpp:{line}: #include "platform/rx/internal/observer_list.h": '
      "platform/rx/internal/ is private to platform/rx/"]),
    ("climbing relative include", "frame/errors/zq_error.cpp",
     '#include "../logging/logger_util.h"', 1,
     ['frame/errors/zq_error.cpp:{line}: #include "../logging/logger_util.h" is not rooted']),
    ("new top-level folder without a rule", "gadgets/gadget.h",
     '#include "base/strings.h"', 1,
     ['gadgets/README.md: no "May include:" line']),
    ("a test including its own module's private header", "tests/platform/rx/planted_test.cpp",
     '#include "platform/rx/internal/observer_list.h"', 0, []),
    ("downward include", "backend/user/r_user_data.cpp",
     '#include "frame/errors/zq_error.h"', 0, []),
    ("tolerated include that is gone", "scripts/include-exceptions",
     "base/strings.cpp frame/errors/zq_error.h", 0,
     ['scripts/include-exceptions:{line}: base/strings.cpp no longer includes '
      '"frame/errors/zq_error.h"; remove the line']),
    ("tolerated upward include", "scripts/include-exceptions",
     "backend/user/r_user_data.cpp account/device_link/i_device_link_system.h", 0, []),
]

# (what is changed, file, text, replacement, expected exit status, texts the report must hold)
CHANGED_RULES = [
    ("top-level rule line removed", "frame/README.md", "May include:", "Includes:", 1,
     ['frame/README.md: no "May include:" line']),
    ("rule naming a folder that is not there", "platform/tween/README.md",
     "platform/math/ (never", "platform/maths/ (never", 1,
     ['platform/tween/README.md:', '"platform/maths" names no file or folder']),
]


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_includes_")
        copy_tree(self.root)

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_tree_as_it_stands_passes(self):
        status, report = run_check(self.root)
        self.assertEqual(status, 0, report)
        self.assertNotIn("error:", report)

    def test_planted_includes(self):
        for name, path, line, status, texts in PLANTED_INCLUDES:
            with self.subTest(name):
                full = os.path.join(self.root, path)
                saved = read_text(full) if os.path.exists(full) else None
                line_no = append_line(self.root, path, line)
                got, report = run_check(self.root)
                if saved is None:
                    # Only the planted file goes (its folder may hold files others include).
                    os.remove(full)
                else:
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(saved)
                self.assertEqual(got, status, report)
                for text in texts:
                    self.assertIn(text.format(line=line_no), report)
                if status == 0:
                    self.assertNotIn("error:", report)

    def test_changed_rules(self):
        for name, path, old, new, status, texts in CHANGED_RULES:
            with self.subTest(name):
                full = os.path.join(self.root, path)
                saved = read_text(full)
                replace_text(self.root, path, old, new)
                got, report = run_check(self.root)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(saved)
                self.assertEqual(got, status, report)
                for text in texts:
                    self.assertIn(text, report)

    def test_top_level_folders_including_each_other(self):
        # Two folders whose rules allow anything: only the direction of their includes can
        # break a rule.
        for folder, other in (("alpha", "beta"), ("beta", "alpha")):
            append_line(self.root, f"{folder}/README.md", "May include: anything.")
            append_line(self.root, f"{folder}/{folder}.h", "#pragma once")
        append_line(self.root, "alpha/alpha.h", '#include "beta/beta.h"')
        got, report = run_check(self.root)
        self.assertEqual(got, 0, report)  # one way only
        append_line(self.root, "beta/beta.h", '#include "alpha/alpha.h"')
        got, report = run_check(self.root)
        self.assertEqual(got, 1, report)
        self.assertIn("top-level folders include each other: alpha/ -> beta/ (alpha/alpha.h:2); "
                      "beta/ -> alpha/ (beta/beta.h:2)", report)


if __name__ == "__main__":
    unittest.main()
