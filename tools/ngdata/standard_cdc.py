"""The eight CDC 2000 LMS tables of the standard folder, lines "x,sex,M,L,S".

Values are the CDC files' own digits. Boys' rows come first, then girls', each in key order,
as the agency files list them."""
from .common import read_csv_rows, write_if_changed

# stem -> (agency file, key column, last key the calculator looks up)
CDC_TABLES = {
    "wtageinf": ("wtageinf.csv", "Agemos", 36.0),
    "wtage": ("wtage.csv", "Agemos", 240.0),
    "lenageinf": ("lenageinf.csv", "Agemos", 36.0),
    "statage": ("statage.csv", "Agemos", 240.0),
    # The revised BMI file; its extra 240.5 row lies beyond the 20-year range and is dropped.
    "bmiage": ("bmiagerev.csv", "Agemos", 240.0),
    "hcageinf": ("hcageinf.csv", "Agemos", 36.0),
    "wtleninf": ("wtleninf.csv", "Length", 103.5),
    "wtstat": ("wtstat.csv", "Height", 121.5),
}

CDC_FOLDER = "pedbp-cdc2000"


def cdc_rows(source, stem):
    """(x, sex, M, L, S) text fields of one stem, in file order."""
    name, key, last = CDC_TABLES[stem]
    rows = []
    for r in read_csv_rows(source / CDC_FOLDER / name):
        if float(r[key]) > last:
            continue
        rows.append((r[key], r["Sex"], r["M"], r["L"], r["S"]))
    return rows


def table_text(source, stem) -> str:
    return "".join(",".join(row) + "\n" for row in cdc_rows(source, stem))


def generate(ctx) -> None:
    for stem in CDC_TABLES:
        write_if_changed(ctx.data_file(f"standard/{stem}.txt"), table_text(ctx.source, stem))
