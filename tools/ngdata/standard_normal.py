"""The normal table "standard/ndtable.txt": areas under the standard normal density between
0 and z for z = 0.00 .. 3.49, one line per tenth (row label, then the ten hundredths)."""
import math

from .common import fmt, write_if_changed


def normal_area(z: float) -> float:
    return 0.5 * math.erf(z / math.sqrt(2.0))


def table_text() -> str:
    lines = []
    for row in range(35):
        label = f"{row // 10}.{row % 10}"
        areas = [fmt(normal_area((row * 10 + col) / 100.0)) for col in range(10)]
        lines.append(",".join([label] + areas))
    return "\n".join(lines) + "\n"


def generate(ctx) -> None:
    write_if_changed(ctx.data_file("standard/ndtable.txt"), table_text())
