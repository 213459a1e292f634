"""The eight CDC 2000 percentile graph files of the standard folder.

Each line is "sex,x,P3,P5,P10,P25,P50,P75,[P85,]P90,P95,P97" with the agency file's own digits;
the head-circumference file carries one leading field (the row's number) that the charts
skip. Boys' rows come first, then girls', each in the agency file's order. The BMI-for-age and
weight-for-stature files carry the 85th percentile; where an agency file lacks that column it
is computed from the row's L, M and S."""
import math

from .common import fmt, read_csv_rows, write_if_changed

CDC_FOLDER = "pedbp-cdc2000"

# z of the 85th percentile of the standard normal distribution
Z85 = 1.0364334

PERCENTILES_7 = ["P3", "P5", "P10", "P25", "P50", "P75", "P90", "P95", "P97"]
PERCENTILES_85 = ["P3", "P5", "P10", "P25", "P50", "P75", "P85", "P90", "P95", "P97"]

# graph file name (exact case, as the charts open it) -> (agency file, key column, columns,
# leading field)
GRAPH_FILES = {
    "lengthage_graph.txt": ("lenageinf.csv", "Agemos", PERCENTILES_7, False),
    "Wtageinf_graph.txt": ("wtageinf.csv", "Agemos", PERCENTILES_7, False),
    "Wtleninf_Graph.txt": ("wtleninf.csv", "Length", PERCENTILES_7, False),
    "Hcageinf_Graph.txt": ("hcageinf.csv", "Agemos", PERCENTILES_7, True),
    "Bmiage_Graph.txt": ("bmiagerev.csv", "Agemos", PERCENTILES_85, False),
    "Wtage_Graph.txt": ("wtage.csv", "Agemos", PERCENTILES_7, False),
    "Statage_Graph.txt": ("statage.csv", "Agemos", PERCENTILES_7, False),
    "Wtstat_Graph.txt": ("wtstat.csv", "Height", PERCENTILES_85, False),
}


def lms_value(l_value: float, m_value: float, s_value: float, z: float) -> float:
    """The measurement at z of an LMS row (the inverse of the LMS z-score)."""
    if l_value == 0:
        return m_value * math.exp(s_value * z)
    return m_value * (1.0 + l_value * s_value * z) ** (1.0 / l_value)


def percentile_field(row: dict, column: str) -> str:
    text = row.get(column, "")
    if text:
        return text
    if column == "P85":
        return fmt(lms_value(float(row["L"]), float(row["M"]), float(row["S"]), Z85))
    raise KeyError(f"column {column} missing from an agency row")


def graph_lines(rows, key, columns, leading):
    lines = []
    for number, row in enumerate(rows, start=1):
        fields = [row["Sex"], row[key]] + [percentile_field(row, c) for c in columns]
        if leading:
            fields.insert(0, str(number))
        lines.append(",".join(fields))
    return lines


def graph_text(source, name) -> str:
    agency, key, columns, leading = GRAPH_FILES[name]
    rows = read_csv_rows(source / CDC_FOLDER / agency)
    return "".join(line + "\n" for line in graph_lines(rows, key, columns, leading))


def generate(ctx) -> None:
    for name in GRAPH_FILES:
        write_if_changed(ctx.data_file(f"standard/{name}"), graph_text(ctx.source, name))
