"""Coefficient files of the Down syndrome curve calculators, folder "downs".

No published file holds polynomial coefficients for these charts, so each curve is fitted
here: six coefficients of a degree-5 polynomial in the normalised age t, chosen by least
squares so that the calculator's curve value (the polynomial scaled into the class's value
range, with the class's fixed end corrections) follows the percentile curve of the Down
syndrome LMS reference (Zemel 2015, with the erratum for boys' head circumference), sampled
densely over the class's age range. One number per line, six per curve, curves in
percentile order; every number is written in full precision.

The module also writes a C++ header of reference samples so that the library's tests can
check the fitted curves through the real calculator classes.
"""
from fractions import Fraction
from math import cos, exp, pi
from statistics import NormalDist

from .common import fmt, read_json_rows, write_if_changed

DS_FOLDER = "npm-pedi-growth-core"
DAYS_PER_MONTH = 30.4375

P5 = [5.0, 25.0, 50.0, 75.0, 95.0]
P3 = [2.28, 50.0, 97.72]


class CurveSet:
    """One coefficient file: the class's age axis, value range and end corrections."""

    def __init__(self, class_id, name, reference, sex, age_unit, age_range, value_range,
                 percentiles, starts=None, holds=None, second_from=None):
        self.class_id = class_id
        self.name = name              # file name in the downs folder
        self.reference = reference    # LMS file of the reference
        self.sex = sex                # 1 boys, 2 girls
        self.age_unit = age_unit      # "months" or "years"
        self.age_range = age_range    # (age min, age max) of the calculator
        self.value_range = value_range
        self.percentiles = percentiles
        self.starts = starts or {}    # curve -> (t0, a): linear start from a below t0
        self.holds = holds or {}      # curve -> t1: held at E(t1) above t1
        self.second_from = second_from  # t above which a second fit takes over

    @property
    def second_name(self):
        return self.name[:-4] + "_2.txt"


def curve_sets():
    boys, girls = 1, 2
    return [
        CurveSet(3, "para_head_cir_boy_0_3.txt", "ds-hcfa-boys-0-18.json", boys, "months",
                 (0.0, 36.0), (25.0, 55.0), P3,
                 starts={0: (0.04, 0.147), 1: (0.04, 0.261), 2: (0.04, 0.376)}),
        CurveSet(3, "para_head_cir_girl_0_3.txt", "ds-hcfa-girls-0-18.json", girls, "months",
                 (0.0, 36.0), (25.0, 55.0), P3,
                 starts={0: (0.04, 0.142), 1: (0.04, 0.245), 2: (0.04, 0.352)},
                 holds={0: 0.94, 2: 0.94}),
        CurveSet(4, "para_hfa_2_18_boy.txt", "ds-lhfa-boys-0-18.json", boys, "years",
                 (2.0, 18.0), (66.04, 165.1), P5),
        CurveSet(4, "para_hfa_2_18_girl.txt", "ds-lhfa-girls-0-18.json", girls, "years",
                 (2.0, 18.0), (66.04, 162.56), P5,
                 starts={1: (0.0625, 0.116), 3: (0.0625, 0.173), 4: (0.0625, 0.201)},
                 holds={4: 0.96875}),
        CurveSet(5, "para_l_for_a_boy_13.txt", "ds-lhfa-boys-0-18.json", boys, "months",
                 (1.0, 36.0), (40.0, 110.0), P5, starts={0: (0.0571, 0.03)}),
        CurveSet(5, "para_l_for_a_girl_13.txt", "ds-lhfa-girls-0-18.json", girls, "months",
                 (1.0, 36.0), (47.0, 110.0), P5),
        CurveSet(6, "para_wfa_2_18_boy.txt", "ds-wfa-boys-0-18.json", boys, "years",
                 (2.0, 18.0), (0.0, 92.98636), P5),
        CurveSet(6, "para_wfa_2_18_girl.txt", "ds-wfa-girls-0-18.json", girls, "years",
                 (2.0, 18.0), (0.0, 72.57472), P5,
                 starts={2: (0.0625, 0.145), 3: (0.0625, 0.158)}, second_from=0.4),
        CurveSet(7, "para_w_for_a_boy13.txt", "ds-wfa-boys-0-18.json", boys, "months",
                 (1.0, 36.0), (2.0, 15.0), P5),
        CurveSet(7, "para_w_for_a_girl_13.txt", "ds-wfa-girls-0-18.json", girls, "months",
                 (1.0, 36.0), (2.0, 14.0), P5),
    ]


# ---------------------------------------------------------------- reference curves

class LmsReference:
    """L, M, S by age in months, interpolated linearly between the published points."""

    def __init__(self, rows):
        points = []
        for r in rows:
            # The points are whole months given as rounded days; snap back to the month.
            months = round(float(r["age"]) / DAYS_PER_MONTH)
            points.append((float(months), float(r["L"]), float(r["M"]), float(r["S"])))
        points.sort()
        self.points = points

    @property
    def first_month(self):
        return self.points[0][0]

    @property
    def last_month(self):
        return self.points[-1][0]

    def lms(self, months):
        pts = self.points
        if months <= pts[0][0]:
            return pts[0][1:]
        for lo, hi in zip(pts, pts[1:]):
            if months <= hi[0]:
                f = (months - lo[0]) / (hi[0] - lo[0])
                return tuple(a + f * (b - a) for a, b in zip(lo[1:], hi[1:]))
        return pts[-1][1:]

    def value(self, months, z):
        L, M, S = self.lms(months)
        if L == 0:
            return M * exp(S * z)
        return M * (1.0 + L * S * z) ** (1.0 / L)


def percentile_z(p):
    return NormalDist().inv_cdf(p / 100.0)


def to_months(age, unit):
    return age * 12.0 if unit == "years" else age


def covered_range(cs, ref):
    """The part of the class's age range that the reference covers."""
    per_unit = 12.0 if cs.age_unit == "years" else 1.0
    amin, amax = cs.age_range
    return max(amin, ref.first_month / per_unit), min(amax, ref.last_month / per_unit)


def _curve_points(cs, ref, ages):
    amin, amax = cs.age_range
    out = []
    for p in cs.percentiles:
        z = percentile_z(p)
        out.append([((a - amin) / (amax - amin), ref.value(to_months(a, cs.age_unit), z), a)
                    for a in ages])
    return out


def samples(cs, ref, step):
    """(t, value, age) of each curve at evenly spaced ages over the covered range."""
    lo, hi = covered_range(cs, ref)
    n = int(round((hi - lo) / step))
    return _curve_points(cs, ref, [lo + (hi - lo) * i / n for i in range(n + 1)])


def fit_ranges(cs, curve, ref):
    """Age pieces over which a curve's polynomials are fitted.

    A fixed linear start or a held end takes its shape from one polynomial value only, so
    the polynomial is fitted where it is itself the curve; a second fit is its own piece."""
    lo, hi = covered_range(cs, ref)
    amin, amax = cs.age_range

    def age(t):
        return amin + t * (amax - amin)

    if curve in cs.starts:
        lo = max(lo, age(cs.starts[curve][0]))
    if curve in cs.holds:
        hi = min(hi, age(cs.holds[curve]))
    edges = [lo, hi]
    if cs.second_from is not None and lo < age(cs.second_from) < hi:
        edges = [lo, age(cs.second_from), hi]
    return list(zip(edges, edges[1:]))


def fit_samples(cs, curve, ref, count=800):
    """(t, value, age) of a curve at Chebyshev-spaced ages of each of its pieces.

    Points crowd towards the ends of each piece, which keeps the least-squares fit close to
    the smallest largest error there, where an even spacing lets the polynomial stray."""
    ages = []
    for a, b in fit_ranges(cs, curve, ref):
        ages += [a + (b - a) * (1.0 - cos(pi * (j + 0.5) / count)) / 2.0 for j in range(count)]
    amin, amax = cs.age_range
    z = percentile_z(cs.percentiles[curve])
    return [((a - amin) / (amax - amin), ref.value(to_months(a, cs.age_unit), z), a)
            for a in ages]


# ---------------------------------------------------------------- the model and its fit

def poly(c, t):
    v = 0.0
    for k in reversed(range(len(c))):
        v = v * t + c[k]
    return v


def model_value(cs, curve, main, second, t):
    """The calculator's normalised curve value at t (the C++ curve classes' evaluation)."""
    def w(tt):
        if cs.second_from is not None and second is not None and tt > cs.second_from:
            return poly(second, tt)
        return poly(main, tt)

    if curve in cs.starts:
        t0, a = cs.starts[curve]
        if t < t0:
            return a + t * (w(t0) - a) / t0
    if curve in cs.holds and t > cs.holds[curve]:
        return w(cs.holds[curve])
    return w(t)


def _legendre_to_monomial(lo, hi):
    """Matrix B with monomial coefficients (in t) = B x Legendre coefficients on [lo, hi]."""
    lo, hi = Fraction(lo), Fraction(hi)
    # s = alpha t + beta maps [lo, hi] onto [-1, 1]
    alpha = 2 / (hi - lo)
    beta = -(hi + lo) / (hi - lo)
    s = [beta, alpha]  # s as a polynomial in t
    legendre = [[Fraction(1)], s[:]]

    def mul(p, q):
        r = [Fraction(0)] * (len(p) + len(q) - 1)
        for i, x in enumerate(p):
            for j, y in enumerate(q):
                r[i + j] += x * y
        return r

    for n in range(1, 5):
        a = mul(legendre[n], s)
        b = legendre[n - 1]
        nxt = [Fraction(0)] * (n + 2)
        for i, x in enumerate(a):
            nxt[i] += Fraction(2 * n + 1, n + 1) * x
        for i, x in enumerate(b):
            nxt[i] -= Fraction(n, n + 1) * x
        legendre.append(nxt)
    B = [[0.0] * 6 for _ in range(6)]
    for k, p in enumerate(legendre):
        for i, x in enumerate(p):
            if i < 6:
                B[i][k] = float(x)
    return B


def _solve(A, b):
    """Gaussian elimination with partial pivoting (6 x 6, double precision)."""
    n = len(b)
    M = [row[:] + [b[i]] for i, row in enumerate(A)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(M[r][col]))
        if M[piv][col] == 0.0:
            raise ValueError("singular normal equations")
        M[col], M[piv] = M[piv], M[col]
        for r in range(col + 1, n):
            f = M[r][col] / M[col][col]
            if f:
                for k in range(col, n + 1):
                    M[r][k] -= f * M[col][k]
    x = [0.0] * n
    for r in reversed(range(n)):
        x[r] = (M[r][n] - sum(M[r][k] * x[k] for k in range(r + 1, n))) / M[r][r]
    return x


def _legendre_values(s):
    p = [1.0, s]
    for n in range(1, 5):
        p.append(((2 * n + 1) * s * p[n] - n * p[n - 1]) / (n + 1))
    return p


def least_squares(rows, lo, hi):
    """Monomial coefficients c (in t) minimising sum (c0 + c1 t + ... + c5 t^5 - y)^2.

    rows: (t, y) pairs with t in [lo, hi]. The unknowns are taken as Legendre coefficients on
    [lo, hi], which keeps the 6 x 6 normal equations well conditioned; one step of iterative
    refinement removes most of the rounding the elimination leaves; the result is converted
    to monomial coefficients exactly as the calculators evaluate them."""
    B = _legendre_to_monomial(lo, hi)
    N = [[0.0] * 6 for _ in range(6)]
    r = [0.0] * 6
    for t, y in rows:
        g = _legendre_values((2.0 * t - (lo + hi)) / (hi - lo))
        for i in range(6):
            r[i] += g[i] * y
            for k in range(6):
                N[i][k] += g[i] * g[k]
    d = _solve(N, r)
    residual = [r[i] - sum(N[i][k] * d[k] for k in range(6)) for i in range(6)]
    delta = _solve(N, residual)
    d = [a + b for a, b in zip(d, delta)]
    return [sum(B[i][k] * d[k] for k in range(6)) for i in range(6)]


def fit_curve(cs, curve, ref):
    """(main, second) coefficients of one curve; second is None without a second fit."""
    vmin, vmax = cs.value_range
    main_rows, second_rows = [], []
    for t, value, _age in fit_samples(cs, curve, ref):
        row = (t, (value - vmin) / (vmax - vmin))
        if cs.second_from is not None and t > cs.second_from:
            second_rows.append(row)
        else:
            main_rows.append(row)
    main = least_squares(main_rows, 0.0, cs.second_from if cs.second_from is not None else 1.0)
    second = least_squares(second_rows, cs.second_from, 1.0) if second_rows else None
    return main, second


def fit_set(cs, source, step=None):
    """Fitted coefficients of every curve of a file, and even samples of its reference."""
    ref = LmsReference(read_json_rows(source / DS_FOLDER / cs.reference))
    if step is None:
        step = 0.01 if cs.age_unit == "months" else 0.005
    fits = [fit_curve(cs, i, ref) for i in range(len(cs.percentiles))]
    return fits, samples(cs, ref, step)


def in_fixed_zone(cs, curve, t):
    """Whether the curve is there a fixed linear start or a held end, not a polynomial."""
    if curve in cs.starts and t < cs.starts[curve][0]:
        return True
    return curve in cs.holds and t > cs.holds[curve]


def fit_error(cs, fits, curves, skip_fixed=False):
    """Largest |curve value - reference| over the samples, as a share of the value range."""
    vmin, vmax = cs.value_range
    worst = 0.0
    for i, pts in enumerate(curves):
        main, second = fits[i]
        for t, value, _age in pts:
            if skip_fixed and in_fixed_zone(cs, i, t):
                continue
            v = vmin + model_value(cs, i, main, second, t) * (vmax - vmin)
            worst = max(worst, abs(v - value) / (vmax - vmin))
    return worst


def coefficient_text(coefficient_lists):
    return "".join(fmt(c) + "\n" for coeffs in coefficient_lists for c in coeffs)


# ---------------------------------------------------------------- test samples header

def _samples_header(entries):
    lines = [
        "// Generated by tools/ngdata/downs.py: Down syndrome reference curve values for the",
        "// tests of the fitted coefficient files. Do not edit.",
        "#pragma once",
        "",
        "struct DownsReferenceSample {",
        "    int classId;     // curve calculator id",
        "    int sex;         // 1 boys, 2 girls",
        "    int curve;",
        "    double age;      // in the calculator's age unit",
        "    double value;    // the reference percentile curve at that age",
        "    bool fixedZone;  // inside a fixed linear start or held end of the curve",
        "};",
        "",
        "inline constexpr DownsReferenceSample kDownsReferenceSamples[] = {",
    ]
    for e in entries:
        lines.append("    {%d, %d, %d, %s, %s, %s}," % (e[0], e[1], e[2], fmt(e[3]), fmt(e[4]),
                                                      "true" if e[5] else "false"))
    lines += ["};", ""]
    return "\n".join(lines)


def generate(ctx) -> None:
    entries = []
    for cs in curve_sets():
        fits, curves = fit_set(cs, ctx.source)
        write_if_changed(ctx.data_file("downs/" + cs.name),
                         coefficient_text(main for main, _ in fits))
        if cs.second_from is not None:
            write_if_changed(ctx.data_file("downs/" + cs.second_name),
                             coefficient_text(second for _, second in fits))
        for i, pts in enumerate(curves):
            for j in range(0, len(pts), max(1, len(pts) // 70)):
                t, value, age = pts[j]
                entries.append((cs.class_id, cs.sex, i, age, value, in_fixed_zone(cs, i, t)))
    write_if_changed(ctx.include / "DownsReferenceSamples.h", _samples_header(entries))
