"""Checks of the layering check on small made-up program trees."""
import contextlib
import io
import tempfile
import unittest
from pathlib import Path

import check_layers

# Two layers, "low" below "high"; each case adds files and names the links it declares.
CASES = {
    "one way": {
        "files": {"low/A.h": "", "high/B.cpp": '#include "low/A.h"\n'},
        "links": {"ng_low": [], "ng_high": ["ng_low"]},
        "faults": [],
    },
    "headers outside the libraries and of the own folder do not count": {
        "files": {"low/A.h": '#include "QWDraw.h"\n#include "low/A2.h"\n', "low/A2.h": "",
                  "high/B.cpp": '#include "low/A.h"\n#include <QWidget>\n#include "Version.h"\n'},
        "links": {"ng_low": [], "ng_high": ["ng_low"]},
        "faults": [],
    },
    "an upward include closes a circle": {
        "files": {"low/A.h": "", "low/A.cpp": '#include "high/B.h"\n', "high/B.h": '#include "low/A.h"\n'},
        "links": {"ng_low": ["ng_high"], "ng_high": ["ng_low"]},
        "faults": ["Include circle between ng_high, ng_low:",
                   "  app/high/B.h (ng_high) includes low/A.h (ng_low)",
                   "  app/low/A.cpp (ng_low) includes high/B.h (ng_high)"],
    },
    "an include the library does not link": {
        "files": {"low/A.h": "", "high/B.cpp": '  #  include "low/A.h"\n'},
        "links": {"ng_low": [], "ng_high": []},
        "faults": ["app/high/CMakeLists.txt: ng_high includes ng_low (app/high/B.cpp includes low/A.h) "
                   "but does not link it"],
    },
    "a link the library does not include": {
        "files": {"low/A.h": "", "high/B.cpp": ""},
        "links": {"ng_low": [], "ng_high": ["ng_low", "Qt6::Widgets"]},
        "faults": ["app/high/CMakeLists.txt: ng_high links ng_low but includes none of its headers"],
    },
    "a sub-folder is a library of its own": {
        "files": {"low/A.h": '#include "low/sub/C.h"\n', "low/sub/C.h": '#include "low/A.h"\n',
                  "high/B.cpp": ""},
        "links": {"ng_low": ["ng_sub"], "ng_sub": ["ng_low"], "ng_high": []},
        "faults": ["Include circle between ng_low, ng_sub:",
                   "  app/low/A.h (ng_low) includes low/sub/C.h (ng_sub)",
                   "  app/low/sub/C.h (ng_sub) includes low/A.h (ng_low)"],
    },
}
FOLDERS = {"ng_low": "low", "ng_high": "high", "ng_sub": "low/sub"}


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        for name, case in CASES.items():
            with self.subTest(case=name), tempfile.TemporaryDirectory() as tmp:
                app = Path(tmp) / "app"
                for path, text in case["files"].items():
                    (app / path).parent.mkdir(parents=True, exist_ok=True)
                    (app / path).write_text(text)
                listing = Path(tmp) / "layers.txt"
                listing.write_text("".join(f"{lib} {FOLDERS[lib]} {' '.join(links)}\n"
                                           for lib, links in case["links"].items()))
                faults = check_layers.check(app, check_layers.read_libraries(listing))
                self.assertEqual(faults, case["faults"])
                with contextlib.redirect_stdout(io.StringIO()) as printed:
                    status = check_layers.main(["--app", str(app), "--libraries", str(listing)])
                self.assertEqual(status, 1 if case["faults"] else 0)
                self.assertEqual(printed.getvalue().splitlines()[:len(faults)], faults)


if __name__ == "__main__":
    unittest.main()
