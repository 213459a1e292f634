#!/usr/bin/env python3
"""Writes an Excel 97-2003 (.xls) workbook from a sheet description, for the import tests.

Usage: make_xls.py SHEET.txt OUT.xls [--password]

The description (read the same way by the tests' .xlsx writer): lines starting with '#' are
comments; '@sheet NAME' starts a sheet; '@date1904' counts the workbook's dates from 1904;
'@merge A3:A4' merges a block of the current sheet; '@inline' only concerns .xlsx files.
Every other line is one row, its cells separated by tabs: 'n:' a number, 'd:' or 'D:' a date
written yyyy-mm-dd, 'b:' a boolean 1 or 0, 't:' a text as it stands, an empty cell nothing,
anything else a text. --password marks the workbook as protected by a password (its
password record becomes a file-protection record), which readers must refuse.
"""
import datetime
import re
import sys

import xlwt


def cell_ref(ref):
    m = re.fullmatch(r"([A-Z]+)([0-9]+)", ref)
    col = 0
    for ch in m.group(1):
        col = col * 26 + ord(ch) - ord("A") + 1
    return int(m.group(2)) - 1, col - 1


def main():
    source, target = sys.argv[1], sys.argv[2]
    password = "--password" in sys.argv[3:]
    book = xlwt.Workbook(encoding="utf-8")
    with open(source, encoding="utf-8") as f:
        lines = [line.rstrip("\r\n") for line in f]
    # Dates are converted when written, so the date system is set first.
    if any(line.strip() == "@date1904" for line in lines):
        book.dates_1904 = True
    date_style = xlwt.easyxf(num_format_str="M/D/YYYY")
    long_date_style = xlwt.easyxf(num_format_str="DD MMM YYYY")
    sheet = None
    row = 0
    for line in lines:
        if line.startswith("#"):
            continue
        if line.startswith("@"):
            word, _, rest = line[1:].partition(" ")
            if word == "sheet":
                sheet = book.add_sheet(rest.strip())
                row = 0
            elif word == "merge":
                (r1, c1), (r2, c2) = (cell_ref(x) for x in rest.strip().split(":"))
                sheet.merge(r1, r2, c1, c2)
            continue
        if sheet is None:
            sheet = book.add_sheet("Sheet1")
        for col, cell in enumerate(line.split("\t")):
            if cell == "":
                continue
            kind, value = (cell[0], cell[2:]) if len(cell) > 1 and cell[1] == ":" else ("", cell)
            if kind == "n":
                sheet.write(row, col, float(value))
            elif kind in ("d", "D"):
                day = datetime.datetime.strptime(value, "%Y-%m-%d")
                sheet.write(row, col, day, date_style if kind == "d" else long_date_style)
            elif kind == "b":
                sheet.write(row, col, value == "1")
            elif kind == "t":
                sheet.write(row, col, value)
            else:
                sheet.write(row, col, cell)
        row += 1
    book.save(target)
    if password:
        data = bytearray(open(target, "rb").read())
        at = data.find(b"\x13\x00\x02\x00")  # PASSWORD, two bytes
        if at < 0:
            sys.exit("no password record to turn into a file-protection record")
        data[at:at + 2] = b"\x2f\x00"  # FILEPASS
        open(target, "wb").write(data)


if __name__ == "__main__":
    main()
