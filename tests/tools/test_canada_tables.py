"""The generated WHO-for-Canada percentile tables against the WHO LMS tables they are made from:
names, row ranges and the rows the charts need, and sample rows recomputed from the source."""
import math
import os
import unittest
from pathlib import Path

from ngdata.common import read_tsv_rows

DATA = Path(os.environ.get("NG_DATA_DIR", "")) / "standard"
SOURCE = Path(os.environ.get("NG_REFERENCE_DIR", ""))

# z of the 0.1st, 3rd, 15th, 50th, 85th, 97th and 99.9th percentile
Z = (-3.090232306167813, -1.880793608151251, -1.0364333894937898, 0.0,
     1.0364333894937898, 1.880793608151251, 3.090232306167813)

# file (with {sex}) -> first x, last x (where the chart's axis ends), the x of the curve labels
TABLES = {
    "ca_bfa_{sex}_p_2_19_exp.txt": (24, 228, 225),
    "ca_lhfa_{sex}_p_exp.txt": (0, 24, 23.49),
    "ca_wfa_{sex}_p_exp.txt": (0, 24, 23.49),
    "ca_hcfa_{sex}_p_exp.txt": (0, 24, 23.49),
    "ca_wfl_{sex}_p_exp.txt": (45, 110, 108.5),
    "ca_wfa_{sex}_p_2_10_exp.txt": (24, 120, None),
    "ca_hfa_{sex}_p_2_19_exp.txt": (24, 228, None),
}
# the plot-engine chart's tables: their sample count and label sample
ENGINE = {"ca_wfa_{sex}_p_2_10_exp.txt": 278, "ca_hfa_{sex}_p_2_19_exp.txt": 386}


def rows_of(pattern, sex):
    text = (DATA / pattern.format(sex=sex)).read_text(encoding="ascii")
    return [[float(f) for f in line.split(",")] for line in text.splitlines() if line]


def lms(folder, table, key, sex, segment=None):
    """{key: (L, M, S)} of one sex, and of one loh segment when given."""
    out = {}
    for r in read_tsv_rows(SOURCE / folder / table):
        if int(r["sex"]) == sex and (segment is None or r["loh"] == segment):
            out[float(r[key])] = (float(r["l"]), float(r["m"]), float(r["s"]))
    return out


def values(l_value, m_value, s_value):
    return [m_value * (1 + l_value * s_value * z) ** (1 / l_value) for z in Z]


def row_at(rows, x):
    return next(r for r in rows if r[0] == x)


class CanadaTableShapes(unittest.TestCase):
    def test_fourteen_files_with_their_exact_names(self):
        present = {p.name for p in DATA.iterdir() if p.name.startswith("ca_")}
        expected = {p.format(sex=s) for p in TABLES for s in ("boys", "girls")}
        self.assertEqual(present, expected)

    def test_rows_run_where_the_axes_run_and_hold_the_label_rows(self):
        for pattern, (first, last, label) in TABLES.items():
            for sex in ("boys", "girls"):
                with self.subTest(file=pattern.format(sex=sex)):
                    rows = rows_of(pattern, sex)
                    xs = [r[0] for r in rows]
                    self.assertEqual((xs[0], xs[-1]), (first, last))
                    self.assertEqual(xs, sorted(xs))
                    # x and seven percentiles, no sex column, the percentiles in order
                    self.assertTrue(all(len(r) == 8 for r in rows))
                    self.assertTrue(all(r[1] < r[2] < r[3] < r[4] < r[5] < r[6] < r[7] for r in rows))
                    if label is not None:
                        self.assertIn(label, xs)

    def test_plot_engine_tables_fit_its_samples_with_the_label_sample_inside(self):
        for pattern, label_point in ENGINE.items():
            for sex in ("boys", "girls"):
                with self.subTest(file=pattern.format(sex=sex)):
                    rows = rows_of(pattern, sex)
                    self.assertLessEqual(len(rows), 395)
                    self.assertGreater(len(rows), label_point)
                    # the labels stand on the last years of the curves, not on their end
                    last = rows[-1][0]
                    self.assertTrue(last - 12 < rows[label_point][0] < last - 3)


class CanadaTableValues(unittest.TestCase):
    """Rows whose x falls on a source key are that key's LMS values; others lie between."""

    def check(self, pattern, sex, x, lms_row, places=4):
        row = row_at(rows_of(pattern, "boys" if sex == 1 else "girls"), x)
        for got, want in zip(row[1:], values(*lms_row)):
            self.assertAlmostEqual(got, want, places=places)

    def test_daily_rows_of_the_first_two_years_are_the_recumbent_length(self):
        for sex in (1, 2):
            length = lms("who-anthro", "lenanthro.txt", "age", sex, "L")
            weight = lms("who-anthro", "weianthro.txt", "age", sex)
            head = lms("who-anthro", "hcanthro.txt", "age", sex)
            # 16 months are day 487, birth day 0
            for x, day in ((0, 0), (16, 487)):
                self.check("ca_lhfa_{sex}_p_exp.txt", sex, x, length[day])
                self.check("ca_wfa_{sex}_p_exp.txt", sex, x, weight[day])
                self.check("ca_hcfa_{sex}_p_exp.txt", sex, x, head[day])

    def test_the_label_row_lies_between_its_two_days(self):
        # 23.49 months are day 714.979: nearly all of the way from day 714 to day 715
        for sex in (1, 2):
            length = lms("who-anthro", "lenanthro.txt", "age", sex, "L")
            t = 23.49 * 30.4375 - 714
            between = [a + t * (b - a) for a, b in zip(length[714], length[715])]
            self.check("ca_lhfa_{sex}_p_exp.txt", sex, 23.49, between)

    def test_two_to_five_years_stand_and_five_to_nineteen_come_from_the_2007_reference(self):
        for sex in (1, 2):
            height = lms("who-anthro", "lenanthro.txt", "age", sex, "H")
            bmi = lms("who-anthro", "bmianthro.txt", "age", sex, "H")
            weight = lms("who-anthro", "weianthro.txt", "age", sex)
            # 32 and 48 months are days 974 and 1461
            for x, day in ((32, 974), (48, 1461)):
                self.check("ca_hfa_{sex}_p_2_19_exp.txt", sex, x, height[day])
                self.check("ca_bfa_{sex}_p_2_19_exp.txt", sex, x, bmi[day])
                self.check("ca_wfa_{sex}_p_2_10_exp.txt", sex, x, weight[day])
            h2007 = lms("who-anthroplus", "hfawho2007.txt", "age", sex)
            b2007 = lms("who-anthroplus", "bfawho2007.txt", "age", sex)
            w2007 = lms("who-anthroplus", "wfawho2007.txt", "age", sex)
            for month in (61, 150, 225, 228):
                self.check("ca_hfa_{sex}_p_2_19_exp.txt", sex, month, h2007[month])
                self.check("ca_bfa_{sex}_p_2_19_exp.txt", sex, month, b2007[month])
            for month in (61, 120):
                self.check("ca_wfa_{sex}_p_2_10_exp.txt", sex, month, w2007[month])

    def test_weight_for_length_by_half_centimetre(self):
        for sex in (1, 2):
            wfl = lms("who-anthro", "wflanthro.txt", "length", sex)
            for cm in (45, 80.5, 108.5, 110):
                self.check("ca_wfl_{sex}_p_exp.txt", sex, cm, wfl[cm])
            self.assertEqual(len(rows_of("ca_wfl_{sex}_p_exp.txt", "boys" if sex == 1 else "girls")), 131)

    def test_every_value_is_a_measurement_not_a_z_or_a_blank(self):
        for pattern in TABLES:
            rows = rows_of(pattern, "girls")
            self.assertTrue(all(math.isfinite(v) and v > 0 for r in rows for v in r[1:]))


if __name__ == "__main__":
    unittest.main()
