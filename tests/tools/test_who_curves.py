"""The generated WHO percentile curve files against the LMS tables they are made from, and
against WHO's own percentile workbooks where those exist."""
import math
import os
import unittest
from pathlib import Path

from ngdata import who_curves
from ngdata.common import read_tsv_rows, read_xlsx_rows

DATA = Path(os.environ.get("NG_DATA_DIR", "")) / "standard"
SOURCE = Path(os.environ.get("NG_REFERENCE_DIR", ""))

# file stem -> (LMS table, key column, first key, last key, rows per sex)
FILES = {
    "Wfa": ("weianthro.txt", "age", 0, 1826, 1827),
    "lhfa": ("lenanthro.txt", "age", 0, 1826, 1827),
    "Bfa": ("bmianthro.txt", "age", 0, 1826, 1827),
    "Hcfa": ("hcanthro.txt", "age", 0, 1826, 1827),
    "Acfa": ("acanthro.txt", "age", 91, 1826, 1736),
    "Ssfa": ("ssanthro.txt", "age", 91, 1826, 1736),
    "Tsfa": ("tsanthro.txt", "age", 91, 1826, 1736),
    "Wfl": ("wflanthro.txt", "length", 45, 110, 651),
    "Wfh": ("wfhanthro.txt", "height", 65, 120, 551),
}
# z of the 0.1st, 3rd, 15th, 50th, 85th, 97th and 99.9th percentile
Z = (-3.090232306167813, -1.880793608151251, -1.0364333894937898, 0.0,
     1.0364333894937898, 1.880793608151251, 3.090232306167813)


def written(name):
    text = (DATA / name).read_text(encoding="ascii")
    return [[float(f) for f in line.split(",")] for line in text.splitlines() if line]


def lms_rows(table, key, sex):
    return [(float(r[key]), float(r["l"]), float(r["m"]), float(r["s"]))
            for r in read_tsv_rows(SOURCE / "who-anthro" / table) if int(r["sex"]) == sex]


def expected(l_value, m_value, s_value, z):
    if l_value == 0:
        return m_value * math.exp(s_value * z)
    return m_value * (1 + l_value * s_value * z) ** (1 / l_value)


class CurveFileNames(unittest.TestCase):
    def test_every_file_exists_with_its_exact_name(self):
        present = {p.name for p in DATA.iterdir()}
        for stem in FILES:
            for sex in ("boys", "girls"):
                self.assertIn(f"{stem}_{sex}_p_exp.txt", present)
        # The charts open these spellings only; a neighbour in another case must not stand in.
        for wrong in ("wfa_boys_p_exp.txt", "Lhfa_boys_p_exp.txt", "bfa_girls_p_exp.txt",
                      "HCfa_boys_p_exp.txt", "acfa_girls_p_exp.txt", "wfl_boys_p_exp.txt"):
            self.assertNotIn(wrong, present)


class CurveFileRows(unittest.TestCase):
    def test_rows_are_the_lms_values_at_the_seven_percentiles(self):
        for stem, (table, key, first, last, count) in FILES.items():
            for sex, name in ((1, "boys"), (2, "girls")):
                with self.subTest(file=f"{stem}_{name}"):
                    rows = written(f"{stem}_{name}_p_exp.txt")
                    source = lms_rows(table, key, sex)
                    self.assertEqual(len(rows), count)
                    self.assertEqual(rows[0][0], first)
                    self.assertEqual(rows[-1][0], last)
                    by_key = {r[0]: r for r in source}
                    for row in rows[:: max(1, count // 7)] + [rows[-1]]:
                        self.assertEqual(len(row), 8)
                        _, l_value, m_value, s_value = by_key[row[0]]
                        for value, z in zip(row[1:], Z):
                            self.assertAlmostEqual(value, expected(l_value, m_value, s_value, z), delta=6e-6)

    def test_keys_ascend_in_table_steps(self):
        for stem, (_, key, _, _, _) in FILES.items():
            rows = written(f"{stem}_girls_p_exp.txt")
            step = 1.0 if key == "age" else 0.1
            gaps = {round(b[0] - a[0], 6) for a, b in zip(rows, rows[1:])}
            self.assertEqual(gaps, {step}, stem)

    def test_values_rise_with_the_percentile(self):
        for stem in FILES:
            for row in written(f"{stem}_boys_p_exp.txt")[::50]:
                self.assertEqual(row[1:], sorted(row[1:]), stem)

    def test_no_row_lies_beyond_its_axis(self):
        # Birth-to-5-year axes end at 1826.25 days, the size axes at 110 and 120 cm.
        ends = {"Wfl": (45, 110), "Wfh": (65, 120), "Acfa": (91, 1826.25), "Ssfa": (91, 1826.25),
                "Tsfa": (91, 1826.25)}
        for stem in FILES:
            lo, hi = ends.get(stem, (0, 1826.25))
            for sex in ("boys", "girls"):
                keys = [r[0] for r in written(f"{stem}_{sex}_p_exp.txt")]
                self.assertGreaterEqual(min(keys), lo)
                self.assertLessEqual(max(keys), hi)


class AgainstWhoWorkbooks(unittest.TestCase):
    """WHO's own percentile tables (three decimals) for the indicators that have them."""

    WORKBOOKS = {"Wfa": "wfa", "lhfa": "lhfa", "Bfa": "bfa", "Hcfa": "hcfa", "Wfl": "wfl", "Wfh": "wfh"}
    COLUMNS = ("P01", "P3", "P15", "P50", "P85", "P97", "P999")

    def test_written_values_round_to_the_published_ones(self):
        for stem, prefix in self.WORKBOOKS.items():
            for sex in ("boys", "girls"):
                with self.subTest(file=f"{stem}_{sex}"):
                    book = read_xlsx_rows(SOURCE / "pedbp-who-expanded" / f"{prefix}-{sex}-percentiles.xlsx")
                    key = next(iter(book[0]))
                    published = {round(float(r[key]), 1): r for r in book if r.get(key)}
                    rows = written(f"{stem}_{sex}_p_exp.txt")
                    for row in rows[::97]:
                        ref = published[round(row[0], 1)]
                        for value, column in zip(row[1:], self.COLUMNS):
                            self.assertAlmostEqual(value, float(ref[column]), delta=0.0011)


# The files of the short-range infant charts and of the 5-to-19-year charts: file name pattern
# -> (agency folder, LMS table, first key, last key). Each ends where its chart's axis ends.
RANGED = {
    "Wfa_{sex}_p_exp06.txt": ("who-anthro", "weianthro.txt", 0, 183),
    "lhfa_{sex}_p_exp06.txt": ("who-anthro", "lenanthro.txt", 0, 183),
    "Hcfa_{sex}_p_exp013.txt": ("who-anthro", "hcanthro.txt", 0, 91),
    "Wfa_{sex}_p_exp02.txt": ("who-anthro", "weianthro.txt", 0, 730),
    "lhfa_{sex}_p_exp02.txt": ("who-anthro", "lenanthro.txt", 0, 730),
    "Hcfa_{sex}_p_exp02.txt": ("who-anthro", "hcanthro.txt", 0, 730),
    "wfa_{sex}_p_5_10_exp.txt": ("who-anthroplus", "wfawho2007.txt", 60, 120),
    "hfa_{sex}_p_5_19_exp.txt": ("who-anthroplus", "hfawho2007.txt", 60, 228),
    "Bfa_{sex}_p_5_19_exp.txt": ("who-anthroplus", "bfawho2007.txt", 60, 228),
}


def ranged_lms(folder, table, sex):
    return {float(r["age"]): (float(r["l"]), float(r["m"]), float(r["s"]))
            for r in read_tsv_rows(SOURCE / folder / table) if int(r["sex"]) == sex}


class RangedCurveFiles(unittest.TestCase):
    def test_exact_names(self):
        present = {p.name for p in DATA.iterdir()}
        for pattern in RANGED:
            for sex in ("boys", "girls"):
                self.assertIn(pattern.format(sex=sex), present)
        # Neighbours in another case or with the suffix elsewhere are not written.
        for wrong in ("wfa_boys_p_exp06.txt", "Lhfa_girls_p_exp02.txt", "hcfa_boys_p_exp013.txt",
                      "Hcfa_boys_p_exp13.txt", "Wfa_boys_p_5_10_exp.txt", "Hfa_girls_p_5_19_exp.txt",
                      "bfa_boys_p_5_19_exp.txt", "Hcfa_boys_p_exp06.txt", "Wfa_boys_p_exp013.txt"):
            self.assertNotIn(wrong, present)

    def test_every_row_from_the_first_to_the_last_key(self):
        for pattern, (folder, table, first, last) in RANGED.items():
            for sex, name in ((1, "boys"), (2, "girls")):
                with self.subTest(file=pattern.format(sex=name)):
                    rows = written(pattern.format(sex=name))
                    self.assertEqual([r[0] for r in rows], [float(k) for k in range(first, last + 1)])
                    lms = ranged_lms(folder, table, sex)
                    for row in rows:
                        self.assertEqual(len(row), 8)
                        l_value, m_value, s_value = lms[row[0]]
                        for value, z in zip(row[1:], Z):
                            self.assertAlmostEqual(value, expected(l_value, m_value, s_value, z), delta=6e-6)

    def test_infant_files_are_the_first_lines_of_the_five_year_files(self):
        for short, whole in (("Wfa_{sex}_p_exp06.txt", "Wfa_{sex}_p_exp.txt"),
                             ("lhfa_{sex}_p_exp02.txt", "lhfa_{sex}_p_exp.txt"),
                             ("Hcfa_{sex}_p_exp013.txt", "Hcfa_{sex}_p_exp.txt")):
            for sex in ("boys", "girls"):
                part = (DATA / short.format(sex=sex)).read_text(encoding="ascii")
                full = (DATA / whole.format(sex=sex)).read_text(encoding="ascii")
                self.assertTrue(full.startswith(part), short)
                self.assertGreater(len(full), len(part))

    def test_school_age_values_round_to_the_published_ones(self):
        books = {"wfa_{sex}_p_5_10_exp.txt": "wfa", "hfa_{sex}_p_5_19_exp.txt": "hfa",
                 "Bfa_{sex}_p_5_19_exp.txt": "bfa"}
        columns = ("P01", "P3", "P15", "P50", "P85", "P97", "P999")
        for pattern, prefix in books.items():
            for sex in ("boys", "girls"):
                with self.subTest(file=pattern.format(sex=sex)):
                    book = read_xlsx_rows(SOURCE / "pedbp-who-expanded" / f"{prefix}-{sex}-5-19-percentiles.xlsx")
                    published = {round(float(r["Month"])): r for r in book if r.get("Month")}
                    rows = written(pattern.format(sex=sex))
                    compared = 0
                    for row in rows:
                        ref = published.get(round(row[0]))
                        if ref is None:
                            continue  # the published tables start at 61 months
                        compared += 1
                        for value, column in zip(row[1:], columns):
                            self.assertAlmostEqual(value, float(ref[column]), delta=0.0011)
                    self.assertEqual(compared, len(rows) - 1)


class Formula(unittest.TestCase):
    def test_z_of_the_percentiles(self):
        for p, z in zip(who_curves.PERCENTILES, Z):
            self.assertAlmostEqual(who_curves.z_of(p), z, places=12)

    def test_log_form_when_l_is_zero(self):
        self.assertAlmostEqual(who_curves.lms_value(0.0, 10.0, 0.1, 1.0), 10.0 * math.exp(0.1))

    def test_a_line_is_key_and_seven_values(self):
        line = who_curves.curve_line("45.5", 1.0, 10.0, 0.1)
        fields = line.split(",")
        self.assertEqual(fields[0], "45.5")
        self.assertEqual([float(f) for f in fields[1:]], [round(10 * (1 + 0.1 * z), 5) for z in Z])


if __name__ == "__main__":
    unittest.main()
