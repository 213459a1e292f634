"""Readers of the agency file formats and writers that keep outputs stable."""
import csv
import io
import json
import re
import zipfile
import xml.etree.ElementTree as ET
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Context:
    source: Path   # the published agency tables
    out: Path      # the program's data folder
    include: Path  # generated C++ headers

    def data_file(self, relative: str) -> Path:
        path = self.out / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        return path


def write_if_changed(path: Path, text: str, newline: str = "\n") -> None:
    """Writes text (with the given line end) only when it differs, so builds stay incremental."""
    data = text.replace("\n", newline).encode("utf-8")
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return
    path.write_bytes(data)


def read_csv_rows(path: Path):
    """Rows of a CSV with any line ends (CR, LF or CR LF); header lines repeated inside are skipped."""
    text = path.read_text(encoding="utf-8-sig").replace("\r\n", "\n").replace("\r", "\n")
    rows = list(csv.reader(io.StringIO(text)))
    header = [h.strip() for h in rows[0]]
    out = []
    for row in rows[1:]:
        if not row or not row[0].strip():
            continue
        try:
            float(row[0])
        except ValueError:
            continue  # repeated header before the girls' rows
        out.append({h: v.strip() for h, v in zip(header, row)})
    return out


def read_tsv_rows(path: Path):
    """Rows of a tab-separated table with a header line; column names are trimmed."""
    text = path.read_text(encoding="utf-8-sig").replace("\r\n", "\n").replace("\r", "\n")
    lines = [line for line in text.split("\n") if line.strip()]
    header = [h.strip() for h in lines[0].split("\t")]
    return [{h: v.strip() for h, v in zip(header, line.split("\t"))} for line in lines[1:]]


def read_json_rows(path: Path):
    return json.loads(path.read_text(encoding="utf-8"))


_NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def read_xlsx_rows(path: Path):
    """Rows of the first sheet of a workbook as dictionaries keyed by the header row."""
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            root = ET.fromstring(z.read("xl/sharedStrings.xml"))
            for si in root.findall("m:si", _NS):
                shared.append("".join(t.text or "" for t in si.iter(f"{{{_NS['m']}}}t")))
        sheets = sorted(n for n in z.namelist() if re.match(r"xl/worksheets/sheet\d+\.xml", n))
        root = ET.fromstring(z.read(sheets[0]))
    table = []
    for row in root.iter(f"{{{_NS['m']}}}row"):
        cells = {}
        for c in row.findall("m:c", _NS):
            ref = c.get("r")
            col = re.match(r"[A-Z]+", ref).group(0)
            v = c.find("m:v", _NS)
            if v is None:
                isv = c.find("m:is", _NS)
                text = "".join(t.text or "" for t in isv.iter(f"{{{_NS['m']}}}t")) if isv is not None else ""
            elif c.get("t") == "s":
                text = shared[int(v.text)]
            else:
                text = v.text or ""
            cells[col] = text
        table.append(cells)
    header = table[0]
    cols = sorted(header, key=lambda s: (len(s), s))
    names = [header[c].strip() for c in cols]
    return [{n: r.get(c, "") for n, c in zip(names, cols)} for r in table[1:] if r]


def fmt(value: float) -> str:
    """Full-precision number text that reads back to the same double."""
    return repr(float(value))
