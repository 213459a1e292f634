"""The generated standard folder against the agency tables it is made from."""
import csv
import json
import math
import os
import re
import unittest
from pathlib import Path

DATA = Path(os.environ.get("NG_DATA_DIR", "")) / "standard"
SOURCE = Path(os.environ.get("NG_REFERENCE_DIR", ""))
INCLUDE = Path(os.environ.get("NG_INCLUDE_DIR", ""))

CDC_STEMS = ["wtageinf", "wtage", "lenageinf", "statage", "bmiage", "hcageinf", "wtleninf", "wtstat"]
WHO_STEMS = [
    "acfa_boys_p_3_5", "acfa_girls_p_3_5",
    "Bmi_boys_0_2_percentiles", "Bmi_boys_2_5_percentiles",
    "Bmi_girls_0_2_percentiles", "Bmi_girls_2_5_percentiles",
    "Bmi_boys_5_19_percentiles", "Bmi_girls_5_19_percentiles",
    "hcfa_boys_p_0_5", "hcfa_girls_p_0_5",
    "Lhfa_boys_0_2_percentiles", "Lhfa_boys_2_5_percentiles",
    "Lhfa_girls_0_2_percentiles", "Lhfa_girls_2_5_percentiles",
    "hfa_boys_5_19_percentiles", "hfa_girls_5_19_percentiles",
    "ssfa_boys_p_3_5", "ssfa_girls_p_3_5", "tsfa_boys_p_3_5", "tsfa_girls_p_3_5",
    "Wfa_boys_0_5_percentiles", "Wfa_girls_0_5_percentiles",
    "Wfa_boys_5_10_percentiles", "Wfa_girls_5_10_percentiles",
    "Wfh_boys_2_5_percentiles", "Wfh_girls_2_5_percentiles",
    "Wfl_boys_0_2_percentiles", "Wfl_girls_0_2_percentiles",
]


def generated(stem):
    """Rows of a generated table as tuples of floats."""
    text = (DATA / f"{stem}.txt").read_text(encoding="ascii")
    return [tuple(float(f) for f in line.split(",")) for line in text.splitlines() if line]


def source_lines(path):
    text = path.read_bytes().decode("utf-8-sig").replace("\r\n", "\n").replace("\r", "\n")
    return [line for line in text.split("\n") if line.strip()]


def cdc_source(name):
    """Agency CDC rows keyed by (x, sex) with L, M, S; repeated header lines skipped."""
    lines = source_lines(SOURCE / "pedbp-cdc2000" / name)
    out = {}
    for row in csv.reader(lines[1:]):
        if row[0].strip() == "Sex":
            continue
        out[(float(row[1]), int(row[0]))] = tuple(float(v) for v in row[2:5])
    return out


def tsv_source(path):
    lines = source_lines(path)
    header = [h.strip() for h in lines[0].split("\t")]
    return [dict(zip(header, (v.strip() for v in line.split("\t")))) for line in lines[1:]]


class FolderTest(unittest.TestCase):
    def test_every_named_file_exists_with_its_exact_name(self):
        present = {p.name for p in DATA.iterdir()}
        for stem in ["ndtable"] + CDC_STEMS + WHO_STEMS:
            self.assertIn(f"{stem}.txt", present)

    def test_every_line_is_plain_comma_separated_numbers(self):
        for stem in CDC_STEMS + WHO_STEMS:
            width = 5 if stem in CDC_STEMS else 4
            for row in generated(stem):
                self.assertEqual(len(row), width, stem)
                self.assertTrue(all(math.isfinite(v) for v in row), stem)


class NormalTableTest(unittest.TestCase):
    def test_layout_and_areas(self):
        lines = (DATA / "ndtable.txt").read_text(encoding="ascii").splitlines()
        self.assertEqual(len(lines), 35)
        areas = []
        for i, line in enumerate(lines):
            fields = line.split(",")
            self.assertEqual(len(fields), 11)
            self.assertAlmostEqual(float(fields[0]), i / 10)
            areas += [float(f) for f in fields[1:]]
        self.assertEqual(areas[0], 0.0)
        self.assertAlmostEqual(areas[100], 0.3413447, places=7)
        self.assertAlmostEqual(areas[196], 0.4750021, places=7)
        self.assertAlmostEqual(areas[349], 0.4997585, places=7)
        self.assertEqual(areas, sorted(areas))


class CdcTablesTest(unittest.TestCase):
    SOURCES = {"wtageinf": "wtageinf.csv", "wtage": "wtage.csv", "lenageinf": "lenageinf.csv",
               "statage": "statage.csv", "bmiage": "bmiagerev.csv", "hcageinf": "hcageinf.csv",
               "wtleninf": "wtleninf.csv", "wtstat": "wtstat.csv"}

    def test_rows_equal_the_agency_rows(self):
        for stem, name in self.SOURCES.items():
            with self.subTest(stem=stem):
                src = cdc_source(name)
                rows = generated(stem)
                for x, sex, m, l, s in rows:
                    self.assertEqual((l, m, s), src[(x, int(sex))])
                # Everything of the agency file up to the last key the calculator uses.
                last = max(x for x, *_ in rows)
                self.assertEqual(len(rows), sum(1 for (x, _) in src if x <= last))

    def test_chosen_rows(self):
        cases = [  # stem, x, sex, what the row shows
            ("wtageinf", 0.0, 1, "first row"),
            ("wtageinf", 36.0, 2, "last row"),
            ("wtageinf", 0.5, 1, "half-month row"),
            ("wtage", 24.0, 1, "first row of 2-20 y, L negative"),
            ("lenageinf", 35.5, 2, "girls' row after the repeated header"),
            ("bmiage", 240.0, 2, "last row, from the revised file"),
            ("wtleninf", 45.5, 1, "half-centimetre row"),
            ("wtstat", 121.5, 2, "last row"),
        ]
        for stem, x, sex, what in cases:
            with self.subTest(stem=stem, what=what):
                found = [r for r in generated(stem) if r[0] == x and r[1] == sex]
                self.assertEqual(len(found), 1)
                _, _, m, l, s = found[0]
                self.assertEqual((l, m, s), cdc_source(self.SOURCES[stem])[(x, sex)])
        self.assertLess(generated("wtage")[0][3], 0)

    def test_boys_first_then_girls_in_key_order(self):
        rows = generated("bmiage")
        self.assertEqual(rows[0][:2], (24.0, 1.0))
        self.assertEqual(rows[-1][:2], (240.0, 2.0))
        self.assertNotIn(240.5, [r[0] for r in rows])


class WhoTablesTest(unittest.TestCase):
    def monthly(self, name, key="Month"):
        return {float(r[key]): (float(r["L"]), float(r["M"]), float(r["S"]))
                for r in tsv_source(SOURCE / "pygrowup-who-monthly" / name)}

    def plus(self, name, sex):
        return {float(r["age"]): (float(r["l"]), float(r["m"]), float(r["s"]))
                for r in tsv_source(SOURCE / "who-anthroplus" / name) if int(r["sex"]) == sex}

    def as_dict(self, stem):
        return {k: (l, m, s) for k, l, m, s in generated(stem)}

    def test_birth_to_five_tables_equal_the_monthly_tables(self):
        pairs = [("Wfa_boys_0_5_percentiles", "wfa_boys_0_5_zscores.txt", "Month"),
                 ("Lhfa_girls_2_5_percentiles", "lhfa_girls_2_5_zscores.txt", "Month"),
                 ("Bmi_boys_0_2_percentiles", "bmi_boys_0_2_zcores.txt", "Month"),
                 ("hcfa_girls_p_0_5", "tab_hcfa_girls_z_0_5.txt", "Month"),
                 ("tsfa_boys_p_3_5", "tab_tsfa_boys_z_3_5.txt", "Month"),
                 ("Wfl_boys_0_2_percentiles", "wfl_boys_0_2_zscores.txt", "Length")]
        for stem, name, key in pairs:
            with self.subTest(stem=stem):
                self.assertEqual(self.as_dict(stem), self.monthly(name, key))

    def test_girls_length_and_height_tables_from_the_json_conversions(self):
        for stem, name, key in [("Wfl_girls_0_2_percentiles", "wfl_girls_0_2_zscores.json", "Length"),
                                ("Wfh_girls_2_5_percentiles", "wfh_girls_2_5_zscores.json", "Height")]:
            data = json.loads((SOURCE / "pygrowup-who-json" / name).read_text())
            expect = {float(r[key]): (float(r["L"]), float(r["M"]), float(r["S"])) for r in data}
            self.assertEqual(self.as_dict(stem), expect)
            self.assertIn(65.5, expect)  # half-centimetre rows

    def test_chosen_rows(self):
        t = self.as_dict("Wfa_boys_0_5_percentiles")
        self.assertEqual(t[0.0], (0.3487, 3.3464, 0.14602))  # first row
        self.assertEqual(min(t), 0.0)
        self.assertEqual(max(t), 60.0)  # last row
        bmi = self.as_dict("Bmi_girls_2_5_percentiles")
        self.assertLess(bmi[60.0][0], 0)  # L negative
        self.assertEqual(bmi[60.0], self.monthly("bmi_girls_2_5_zscores.txt")[60.0])
        wfh = self.as_dict("Wfh_boys_2_5_percentiles")
        self.assertEqual(wfh[87.5], self.monthly("wfh_boys_2_5_zscores.txt", "Height")[87.5])
        self.assertEqual((min(wfh), max(wfh)), (65.0, 120.0))

    def test_five_to_nineteen_tables_run_from_60_to_the_last_published_month(self):
        cases = [("hfa_boys_5_19_percentiles", "hfawho2007.txt", 1, 228),
                 ("Bmi_girls_5_19_percentiles", "bfawho2007.txt", 2, 228),
                 ("Wfa_girls_5_10_percentiles", "wfawho2007.txt", 2, 120)]
        for stem, name, sex, last in cases:
            with self.subTest(stem=stem):
                t = self.as_dict(stem)
                src = self.plus(name, sex)
                self.assertEqual(sorted(t), [float(m) for m in range(60, last + 1)])
                for key, lms in t.items():
                    self.assertEqual(lms, src[key])
                # Row 60 is the 2007 curves' own; 61 onwards equal WHO's published tables.
                indicator = {"hfawho2007.txt": "hfa", "bfawho2007.txt": "bmi", "wfawho2007.txt": "wfa"}[name]
                sexname = "boys" if sex == 1 else "girls"
                published = self.monthly(f"{indicator}_{sexname}_z_WHO2007_exp.txt")
                self.assertEqual(min(published), 61.0)
                for key in range(61, last + 1):
                    self.assertEqual(t[float(key)], published[float(key)])


class WeeklyHeaderTest(unittest.TestCase):
    ARRAYS = {"kBoyWeightByWeek": ("weianthro.txt", 1), "kGirlWeightByWeek": ("weianthro.txt", 2),
              "kBoyHeightByWeek": ("lenanthro.txt", 1), "kGirlHeightByWeek": ("lenanthro.txt", 2),
              "kBoyBMIByWeek": ("bmianthro.txt", 1), "kGirlBMIByWeek": ("bmianthro.txt", 2),
              "kBoyHCByWeek": ("hcanthro.txt", 1), "kGirlHCByWeek": ("hcanthro.txt", 2)}

    def parse(self):
        text = (INCLUDE / "WHOWeeklyTables.h").read_text(encoding="ascii")
        arrays = {}
        for name, body in re.findall(r"WeeklyLMS (\w+)\[kWeeklyRows\] = \{(.*?)\n\};", text, re.S):
            arrays[name] = [tuple(float(v) for v in row.split(","))
                            for row in re.findall(r"\{([^{}]*)\}", body)]
        return arrays

    def test_weekly_rows_equal_the_daily_rows_at_seven_days_a_week(self):
        arrays = self.parse()
        self.assertEqual(set(arrays), set(self.ARRAYS))
        for name, (daily, sex) in self.ARRAYS.items():
            with self.subTest(array=name):
                rows = {int(r["age"]): (float(r["l"]), float(r["m"]), float(r["s"]))
                        for r in tsv_source(SOURCE / "who-anthro" / daily) if int(r["sex"]) == sex}
                self.assertEqual(len(arrays[name]), 14)
                for week, lms in enumerate(arrays[name]):
                    self.assertEqual(lms, rows[7 * week], f"week {week}")


if __name__ == "__main__":
    unittest.main()
