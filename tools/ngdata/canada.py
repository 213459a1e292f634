"""The WHO-for-Canada percentile tables of the standard folder ("ca_bfa_boys_p_2_19_exp.txt" and
its thirteen siblings), one file per measure and sex.

One line per row, "x,P0.1,P3,P15,P50,P85,P97,P99.9", with no header and no sex column: x is the
age in months (the length in cm in the weight-for-length table) and each value the measurement
at the percentile's z, M (1 + L S z)^(1/L), of the WHO LMS at that x. The Canadian charts show
the WHO curves: birth to 5 years from the WHO Child Growth Standards 2006 (LMS by day,
who-anthro), 5 to 19 years from the WHO Growth Reference 2007 (LMS by month, who-anthroplus).

Row steps are ours:
- ages from the daily tables every 0.16 month (about five days); the LMS at age x 30.4375 days
  lies between two days and is interpolated linearly (beyond a table's last day, extended
  from its last two days, as WHO's own monthly rows at 24 and 60 months are). Length and BMI
  change from recumbent length to standing height after day 730: the birth-to-2-years tables
  take the length rows, the 2-to-5-years part the height rows;
- ages from the monthly table at each whole month from 61 on (row 60 of that table is the 2007
  curves' own and the 2006 standards cover it; the padding rows after the last month are left
  out);
- lengths every 0.5 cm.
Every table has a row at exactly the x where its chart writes the curve labels and ends where
its chart's axis ends. The two tables of the plot-engine chart hold at most the engine's 395
samples, with the engine's label samples (386 for height, 278 for weight) near the end of their
curves."""
from dataclasses import dataclass, field

from .common import read_tsv_rows, write_if_changed
from .who_curves import PERCENTILES, SEXES, lms_value, z_of

DAYS_PER_MONTH = 30.4375
ANTHRO = "who-anthro"
ANTHROPLUS = "who-anthroplus"

# The plot engine's sample count and its label samples (height, weight).
ENGINE_POINTS = 395
HEIGHT_LABEL_POINT = 386
WEIGHT_LABEL_POINT = 278


@dataclass(frozen=True)
class Part:
    """Rows of one source: keys in hundredths of the table's x (months or cm)."""
    folder: str
    table: str
    key: str                 # key column: "age" (days or months) or "length"
    first: int               # first x, in hundredths
    last: int                # last x, in hundredths (inclusive)
    step: int                # x step, in hundredths
    days: bool = False       # the key is in days: x is in months, the key x x 30.4375
    segment: str = ""        # only rows whose loh/lorh is this ("L" length, "H" height)
    extra: tuple = ()        # further x (hundredths) kept in order, such as a label row


@dataclass(frozen=True)
class Table:
    pattern: str             # file name, {sex} for "boys" or "girls"
    parts: tuple = field(default_factory=tuple)


def _first_two_years(table):
    # curve labels at 23.49 months; the axis ends at 24
    return Part(ANTHRO, table, "age", 0, 2400, 16, days=True, segment="L", extra=(2349,))


def _two_to_five(table):
    return Part(ANTHRO, table, "age", 2400, 6000, 16, days=True, segment="H")


def _five_to(table, last_month):
    return Part(ANTHROPLUS, table, "age", 6100, last_month * 100, 100)


TABLES = (
    # chart 19: BMI, 2 to 19 years, curve labels at 225 months
    Table("ca_bfa_{sex}_p_2_19_exp.txt", (_two_to_five("bmianthro.txt"), _five_to("bfawho2007.txt", 228))),
    # chart 20: length and weight, birth to 24 months
    Table("ca_lhfa_{sex}_p_exp.txt", (_first_two_years("lenanthro.txt"),)),
    Table("ca_wfa_{sex}_p_exp.txt", (_first_two_years("weianthro.txt"),)),
    # chart 21: head circumference, birth to 24 months; weight for 45 to 110 cm of length
    Table("ca_hcfa_{sex}_p_exp.txt", (_first_two_years("hcanthro.txt"),)),
    Table("ca_wfl_{sex}_p_exp.txt", (Part(ANTHRO, "wflanthro.txt", "length", 4500, 11000, 50),)),
    # chart 22: weight 2 to 10 years, height 2 to 19 years
    Table("ca_wfa_{sex}_p_2_10_exp.txt", (_two_to_five("weianthro.txt"), _five_to("wfawho2007.txt", 120))),
    Table("ca_hfa_{sex}_p_2_19_exp.txt", (_two_to_five("lenanthro.txt"), _five_to("hfawho2007.txt", 228))),
)


def x_text(hundredths: int) -> str:
    """x as the file writes it: "24", "24.16", "23.49", "108.5"."""
    whole, frac = divmod(hundredths, 100)
    return str(whole) if frac == 0 else f"{whole}.{frac:02d}".rstrip("0")


def file_name(pattern: str, sex: int) -> str:
    return pattern.format(sex=SEXES[sex])


def source_rows(source_dir, part: Part, sex: int):
    """The (key, L, M, S) rows of one sex (and segment) of the part's table, by key."""
    out = []
    for row in read_tsv_rows(source_dir / part.folder / part.table):
        if int(row["sex"]) != sex:
            continue
        if part.segment and row.get("loh", row.get("lorh", part.segment)) != part.segment:
            continue
        out.append((float(row[part.key]), float(row["l"]), float(row["m"]), float(row["s"])))
    out.sort()
    return out


def lms_at(rows, key: float):
    """L, M, S at the key: the row itself, or linear between the two rows around it (the two
    nearest end rows beyond the table's range)."""
    keys = [r[0] for r in rows]
    lo = 0
    while lo + 2 < len(rows) and keys[lo + 1] <= key:
        lo += 1
    (k0, *a), (k1, *b) = rows[lo], rows[lo + 1]
    if key == k0:
        return tuple(a)
    if key == k1:
        return tuple(b)
    t = (key - k0) / (k1 - k0)
    return tuple(p + t * (q - p) for p, q in zip(a, b))


def part_keys(part: Part):
    """The x of the part's rows, in hundredths, ascending."""
    keys = set(range(part.first, part.last + 1, part.step)) | set(part.extra)
    return sorted(keys)


def table_lines(source_dir, table: Table, sex: int):
    lines = []
    for part in table.parts:
        rows = source_rows(source_dir, part, sex)
        for x in part_keys(part):
            key = x / 100 * (DAYS_PER_MONTH if part.days else 1)
            l_value, m_value, s_value = lms_at(rows, key)
            values = [lms_value(l_value, m_value, s_value, z_of(p)) for p in PERCENTILES]
            lines.append(",".join([x_text(x)] + [f"{v:.5f}" for v in values]))
    return lines


def generate(ctx) -> None:
    for table in TABLES:
        for sex in SEXES:
            text = "".join(line + "\n" for line in table_lines(ctx.source, table, sex))
            write_if_changed(ctx.data_file(f"standard/{file_name(table.pattern, sex)}"), text)
