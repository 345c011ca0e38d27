#!/usr/bin/env python3
"""The layer check on small trees: what it reports between the components sub-folders."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402


def problems_of(files):
    """Runs the check over a tree holding `files` ({path: included path}) and returns its lines."""
    with tempfile.TemporaryDirectory() as root:
        for path, included in files.items():
            file = pathlib.Path(root) / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(f'#include "{included}"\n', encoding="utf-8")
        return check_layers.check(pathlib.Path(root))


class ComponentSubFolders(unittest.TestCase):
    def test_includes_between_sub_folders(self):
        cases = [
            # (what, file, include, reported)
            ("core reaching up to the binding", "engine/components/core/element.cpp",
             "engine/components/binding/binding.h", "higher components/binding"),
            ("a peer of the same group", "engine/components/focus/focus.cpp",
             "engine/components/hover/mouse_tracker.h", "peer components/hover"),
            ("a sub-folder missing from the order", "engine/components/core/element.cpp",
             "engine/components/drawing/canvas.h", "components/drawing has no place"),
            ("the binding over what it owns", "engine/components/binding/binding.cpp",
             "engine/components/gestures/pointer_router.h", None),
            ("gestures over focus", "engine/components/gestures/gesture_detector.cpp",
             "engine/components/focus/activatable.h", None),
            ("its own sub-folder", "engine/components/focus/focus.cpp",
             "engine/components/focus/focus_node.h", None),
            ("a test stands above them all", "engine/components/core/element_test.cpp",
             "engine/components/binding/binding.h", None),
            ("a higher layer is not ordered by sub-folder", "engine/material/theme.cpp",
             "engine/components/binding/binding.h", None),
        ]
        for what, file, include, reported in cases:
            with self.subTest(what):
                problems = problems_of({file: include})
                if reported is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(f"{file}:1: "), problems[0])
                    self.assertIn(reported, problems[0])


if __name__ == "__main__":
    unittest.main()
