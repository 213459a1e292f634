// Row reading, interpolation and percentile forwarding shared by the LMS calculators
// (CDC CalculateObj and WHO CWHOCalculateObj).
#pragma once

#include <QString>

namespace qwc {

inline double Interpolate(double x, double x0, double x1, double v0, double v1)
{
    return v0 + (x - x0) / (x1 - x0) * (v1 - v0);
}

// M, L, S of a table row: 1, or 0 (values set to 0) when there is no row.
template <typename Row>
int CopyMLS(const Row *row, double &M, double &L, double &S)
{
    if (row) {
        M = row->M;
        L = row->L;
        S = row->S;
        return 1;
    }
    M = L = S = 0;
    return 0;
}

// M, L, S at x from the rows x0 and x1, each interpolated on its own (or the row x0 itself
// when x0 == x1); exact(x, M, L, S) reads one row.
template <typename Exact>
int InterpolateMLS(Exact exact, double x, double x0, double x1, double &M, double &L, double &S)
{
    if (x0 == x1)
        return exact(x0, M, L, S);
    double m0, l0, s0, m1, l1, s1;
    if (!exact(x0, m0, l0, s0) || !exact(x1, m1, l1, s1)) {
        M = L = S = 0;
        return 0;
    }
    M = Interpolate(x, x0, x1, m0, m1);
    L = Interpolate(x, x0, x1, l0, l1);
    S = Interpolate(x, x0, x1, s0, s1);
    return 1;
}

// The table cache's loader of an LMS list.
template <typename List>
bool LoadLMSTable(const QString &path, List &table)
{
    return table.LoadDataFromFile(path);
}

// The percentile of the z-score member zcode(z, args...): -1 when it has no result.
template <typename Calc, typename... Params, typename... Args>
double PercentileOfZcode(const Calc &calc, int (Calc::*zcode)(double &, Params...) const,
                         Args... args)
{
    double z = 0;
    return (calc.*zcode)(z, args...) ? calc.GetPercentileFromZ(z) : -1;
}

} // namespace qwc
