"""The generated CDC percentile graph files against the agency tables they are made from."""
import math
import os
import unittest
from pathlib import Path

from ngdata import cdc_graphs
from ngdata.common import read_csv_rows

DATA = Path(os.environ.get("NG_DATA_DIR", "")) / "standard"
SOURCE = Path(os.environ.get("NG_REFERENCE_DIR", "")) / "pedbp-cdc2000"

NAMES = ["lengthage_graph.txt", "Wtageinf_graph.txt", "Wtleninf_Graph.txt", "Hcageinf_Graph.txt",
         "Bmiage_Graph.txt", "Wtage_Graph.txt", "Statage_Graph.txt", "Wtstat_Graph.txt"]


def graph_rows(name):
    text = (DATA / name).read_text(encoding="ascii")
    return [line.split(",") for line in text.splitlines() if line]


class GraphFileNames(unittest.TestCase):
    def test_every_file_exists_with_its_exact_name(self):
        present = {p.name for p in DATA.iterdir()}
        for name in NAMES:
            self.assertIn(name, present)
        # Names differ only in case from their neighbours: no other spelling may stand in.
        self.assertNotIn("Lengthage_graph.txt", present)
        self.assertNotIn("Wtageinf_Graph.txt", present)
        self.assertNotIn("bmiage_graph.txt", present)


class GraphFileRows(unittest.TestCase):
    def check_against_source(self, name, agency, key, columns, leading=False):
        source = read_csv_rows(SOURCE / agency)
        rows = graph_rows(name)
        self.assertEqual(len(rows), len(source))
        for number, (row, src) in enumerate(zip(rows, source), start=1):
            if leading:
                self.assertEqual(row[0], str(number))
                row = row[1:]
            self.assertEqual(len(row), 2 + len(columns))
            self.assertEqual(row[0], src["Sex"])
            self.assertEqual(row[1], src[key])
            self.assertEqual(row[2:], [src[c] for c in columns])

    def test_seven_curve_files_carry_nine_percentiles(self):
        cols = ["P3", "P5", "P10", "P25", "P50", "P75", "P90", "P95", "P97"]
        self.check_against_source("lengthage_graph.txt", "lenageinf.csv", "Agemos", cols)
        self.check_against_source("Wtageinf_graph.txt", "wtageinf.csv", "Agemos", cols)
        self.check_against_source("Wtleninf_Graph.txt", "wtleninf.csv", "Length", cols)
        self.check_against_source("Wtage_Graph.txt", "wtage.csv", "Agemos", cols)
        self.check_against_source("Statage_Graph.txt", "statage.csv", "Agemos", cols)
        self.check_against_source("Hcageinf_Graph.txt", "hcageinf.csv", "Agemos", cols, leading=True)

    def test_bmi_and_weight_for_stature_carry_the_85th(self):
        cols = ["P3", "P5", "P10", "P25", "P50", "P75", "P85", "P90", "P95", "P97"]
        self.check_against_source("Bmiage_Graph.txt", "bmiagerev.csv", "Agemos", cols)
        self.check_against_source("Wtstat_Graph.txt", "wtstat.csv", "Height", cols)

    def test_bmi_file_runs_to_240_and_a_half_for_both_sexes(self):
        rows = graph_rows("Bmiage_Graph.txt")
        for sex in ("1", "2"):
            ages = [float(r[1]) for r in rows if r[0] == sex]
            self.assertEqual(ages[0], 24.0)
            self.assertIn(225.5, ages)
            self.assertEqual(ages[-1], 240.5)


class EightyFifthFromLms(unittest.TestCase):
    def test_matches_the_agency_column_where_it_exists(self):
        for agency in ("bmiagerev.csv", "wtstat.csv"):
            for row in read_csv_rows(SOURCE / agency)[::25]:
                value = cdc_graphs.lms_value(float(row["L"]), float(row["M"]), float(row["S"]), cdc_graphs.Z85)
                self.assertAlmostEqual(value, float(row["P85"]), places=6)

    def test_computed_where_the_agency_row_lacks_it(self):
        row = {"Sex": "1", "Agemos": "60", "L": "-0.5", "M": "15.0", "S": "0.08"}
        lines = cdc_graphs.graph_lines([dict(row, P3="1", P5="2", P10="3", P25="4", P50="15.0", P75="6",
                                             P90="8", P95="9", P97="10")],
                                       "Agemos", cdc_graphs.PERCENTILES_85, False)
        fields = lines[0].split(",")
        expected = 15.0 * (1 - 0.5 * 0.08 * 1.0364334) ** (1 / -0.5)
        self.assertAlmostEqual(float(fields[8]), expected, places=12)
        self.assertEqual(fields[7], "6")
        self.assertEqual(fields[9], "8")

    def test_log_form_when_l_is_zero(self):
        self.assertAlmostEqual(cdc_graphs.lms_value(0.0, 10.0, 0.1, 1.0), 10.0 * math.exp(0.1))


if __name__ == "__main__":
    unittest.main()
