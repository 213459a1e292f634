"""Checks of the generated Down syndrome coefficient files against their LMS reference."""
import os
import unittest
from pathlib import Path

from ngdata import downs

DATA = Path(os.environ.get("NG_DATA_DIR", ""))
REFERENCE = Path(os.environ.get("NG_REFERENCE_DIR", ""))

# Largest allowed distance of a fitted curve from its reference curve, as a share of the
# calculator's value range, where the polynomials themselves make the curve.
MAX_FIT_ERROR = 0.02


def read_coefficients(path):
    lines = [line for line in path.read_text().split("\n") if line.strip()]
    return lines, [float(line) for line in lines]


class GeneratedFiles(unittest.TestCase):
    def test_every_file_holds_six_full_precision_numbers_per_curve(self):
        for cs in downs.curve_sets():
            names = [cs.name] + ([cs.second_name] if cs.second_from is not None else [])
            for name in names:
                with self.subTest(file=name):
                    lines, values = read_coefficients(DATA / "downs" / name)
                    self.assertEqual(len(values), 6 * len(cs.percentiles))
                    for text, value in zip(lines, values):
                        self.assertEqual(text, repr(value))

    def test_no_second_fit_where_the_calculator_reads_none(self):
        self.assertFalse((DATA / "downs" / "para_wfa_2_18_boy_2.txt").exists())

    def test_no_achondroplasia_files(self):
        folder = DATA / "achon"
        self.assertFalse(folder.exists() and any(folder.iterdir()))

    def test_curves_follow_the_reference(self):
        for cs in downs.curve_sets():
            with self.subTest(file=cs.name):
                _, main = read_coefficients(DATA / "downs" / cs.name)
                second = None
                if cs.second_from is not None:
                    _, second = read_coefficients(DATA / "downs" / cs.second_name)
                fits = [(main[6 * i:6 * i + 6], second[6 * i:6 * i + 6] if second else None)
                        for i in range(len(cs.percentiles))]
                ref = downs.LmsReference(
                    downs.read_json_rows(REFERENCE / downs.DS_FOLDER / cs.reference))
                curves = downs.samples(cs, ref, 0.02 if cs.age_unit == "months" else 0.01)
                error = downs.fit_error(cs, fits, curves, skip_fixed=True)
                print(f"{cs.name}: largest error {100 * error:.3f}% of the value range "
                      f"({100 * downs.fit_error(cs, fits, curves):.3f}% with the fixed ends)")
                self.assertLess(error, MAX_FIT_ERROR)

    def test_curves_keep_their_percentile_order(self):
        for cs in downs.curve_sets():
            _, main = read_coefficients(DATA / "downs" / cs.name)
            second = None
            if cs.second_from is not None:
                _, second = read_coefficients(DATA / "downs" / cs.second_name)
            for j in range(101):
                t = j / 100
                values = [downs.model_value(cs, i, main[6 * i:6 * i + 6],
                                            second[6 * i:6 * i + 6] if second else None, t)
                          for i in range(len(cs.percentiles))]
                with self.subTest(file=cs.name, t=t):
                    self.assertEqual(values, sorted(values))


class Fit(unittest.TestCase):
    def test_least_squares_recovers_a_polynomial(self):
        c = [1.5, -2.25, 3.0, 0.5, -1.0, 0.75]
        for lo, hi in ((0.0, 1.0), (0.4, 1.0), (0.0, 0.4)):
            rows = [(t, downs.poly(c, t)) for t in (lo + (hi - lo) * i / 200 for i in range(201))]
            for got, want in zip(downs.least_squares(rows, lo, hi), c):
                self.assertAlmostEqual(got, want, delta=1e-8)

    def test_month_points_snap_to_whole_months(self):
        ref = downs.LmsReference([{"age": d, "L": 1, "M": 10, "S": 0.1}
                                  for d in (0, 30, 61, 730, 913, 6574)])
        self.assertEqual([p[0] for p in ref.points], [0, 1, 2, 24, 30, 216])


if __name__ == "__main__":
    unittest.main()
