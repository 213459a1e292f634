"""The WHO percentile curve files of the standard folder ("Wfa_boys_p_exp.txt" and siblings).

One line per row of the agency's LMS table, "x,P0.1,P3,P15,P50,P85,P97,P99.9": x is the
table's own key (the age in days, the age in completed months of the 5-to-19-year reference,
or the length or height in cm by 0.1 cm) as the agency wrote
it, and each value is the measurement at the percentile's z, M (1 + L S z)^(1/L), or M exp(S z)
when L is 0. No header line. A file holds only the rows its chart draws (the key range of its
entry), so that no row lies beyond the chart's axis.

A chart family adds its files as entries of CURVE_FILES: the file name pattern with {sex} for
"boys" or "girls", the agency folder and table, the key column and the key range kept."""
import math
from dataclasses import dataclass
from statistics import NormalDist

from .common import read_tsv_rows, write_if_changed

# The seven percentiles of every file, in column order.
PERCENTILES = (0.1, 3.0, 15.0, 50.0, 85.0, 97.0, 99.9)
SEXES = {1: "boys", 2: "girls"}


@dataclass(frozen=True)
class CurveSource:
    folder: str      # agency folder under the reference sources
    table: str       # tab-separated LMS table with columns sex, key, l, m, s
    key: str         # key column: age in days, or length/height in cm
    first: float     # first key kept (inclusive)
    last: float      # last key kept (inclusive)


ANTHRO = "who-anthro"
ANTHROPLUS = "who-anthroplus"

# file name pattern (exact case, as the charts open it) -> its source rows
CURVE_FILES = {
    # birth to 5 years, by day (the charts draw to 1826.25 days)
    "Wfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "weianthro.txt", "age", 0, 1826.25),
    "lhfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "lenanthro.txt", "age", 0, 1826.25),
    "Bfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "bmianthro.txt", "age", 0, 1826.25),
    "Hcfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "hcanthro.txt", "age", 0, 1826.25),
    # 3 months to 5 years, by day
    "Acfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "acanthro.txt", "age", 91, 1826.25),
    "Ssfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "ssanthro.txt", "age", 91, 1826.25),
    "Tsfa_{sex}_p_exp.txt": CurveSource(ANTHRO, "tsanthro.txt", "age", 91, 1826.25),
    # by 0.1 cm of length (45 to 110) or height (65 to 120)
    "Wfl_{sex}_p_exp.txt": CurveSource(ANTHRO, "wflanthro.txt", "length", 45, 110),
    "Wfh_{sex}_p_exp.txt": CurveSource(ANTHRO, "wfhanthro.txt", "height", 65, 120),
    # the short-range infant charts, by day: to 6 months (day 183; the 13-week weight and
    # length charts read these files up to day 91.5), to 13 weeks (day 91) and to 2 years
    # (day 730, the last whole day before 24 months)
    "Wfa_{sex}_p_exp06.txt": CurveSource(ANTHRO, "weianthro.txt", "age", 0, 183),
    "lhfa_{sex}_p_exp06.txt": CurveSource(ANTHRO, "lenanthro.txt", "age", 0, 183),
    "Hcfa_{sex}_p_exp013.txt": CurveSource(ANTHRO, "hcanthro.txt", "age", 0, 91),
    "Wfa_{sex}_p_exp02.txt": CurveSource(ANTHRO, "weianthro.txt", "age", 0, 730),
    "lhfa_{sex}_p_exp02.txt": CurveSource(ANTHRO, "lenanthro.txt", "age", 0, 730),
    "Hcfa_{sex}_p_exp02.txt": CurveSource(ANTHRO, "hcanthro.txt", "age", 0, 730),
    # the 5-to-19-year charts, by completed month: weight to 10 years (120), height and BMI
    # to 19 years (228); the boundary rows the agency package adds beyond them are left out
    "wfa_{sex}_p_5_10_exp.txt": CurveSource(ANTHROPLUS, "wfawho2007.txt", "age", 60, 120),
    "hfa_{sex}_p_5_19_exp.txt": CurveSource(ANTHROPLUS, "hfawho2007.txt", "age", 60, 228),
    "Bfa_{sex}_p_5_19_exp.txt": CurveSource(ANTHROPLUS, "bfawho2007.txt", "age", 60, 228),
}


def z_of(percentile: float) -> float:
    return NormalDist().inv_cdf(percentile / 100.0)


def lms_value(l_value: float, m_value: float, s_value: float, z: float) -> float:
    """The measurement at z of an LMS row."""
    if l_value == 0:
        return m_value * math.exp(s_value * z)
    return m_value * (1.0 + l_value * s_value * z) ** (1.0 / l_value)


def file_name(pattern: str, sex: int) -> str:
    return pattern.format(sex=SEXES[sex])


def source_rows(source_dir, entry: CurveSource, sex: int):
    """The (key text, L, M, S) rows of one sex within the entry's key range, in table order."""
    out = []
    for row in read_tsv_rows(source_dir / entry.folder / entry.table):
        if int(row["sex"]) != sex:
            continue
        key = row[entry.key]
        if not entry.first <= float(key) <= entry.last:
            continue
        out.append((key, float(row["l"]), float(row["m"]), float(row["s"])))
    return out


def curve_line(key: str, l_value: float, m_value: float, s_value: float) -> str:
    values = [lms_value(l_value, m_value, s_value, z_of(p)) for p in PERCENTILES]
    return ",".join([key] + [f"{v:.5f}" for v in values])


def curve_text(source_dir, pattern: str, sex: int) -> str:
    entry = CURVE_FILES[pattern]
    return "".join(curve_line(*row) + "\n" for row in source_rows(source_dir, entry, sex))


def generate(ctx) -> None:
    for pattern in CURVE_FILES:
        for sex in SEXES:
            write_if_changed(ctx.data_file(f"standard/{file_name(pattern, sex)}"),
                             curve_text(ctx.source, pattern, sex))
