// Row reading, interpolation and percentile forwarding shared by the LMS calculators
// (CDC CalculateObj and WHO CWHOCalculateObj).
#pragma once

#include <QString>

#include <memory>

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

// An LMS table as the calculators keep it: the rows and, when they failed the check at
// reading, why (a failed table is kept as well, so that it is not read again on every query
// while its file stays the same).
template <typename List>
struct CCheckedLMSTable
{
    List rows;
    QString problem;
};

template <typename List>
bool LoadCheckedLMSTable(const QString &path, CCheckedLMSTable<List> &table)
{
    if (!table.rows.LoadDataFromFile(path))
        return false;
    table.problem = table.rows.CheckLMSRows();
    return true;
}

// The rows of a kept table; null when the file is missing (kept is null) or failed its
// check, with problem saying why (the rows share the kept table's ownership).
template <typename List>
std::shared_ptr<const List> UsableRows(const std::shared_ptr<const CCheckedLMSTable<List>> &kept,
                                       QString &problem)
{
    if (!kept) {
        problem = QStringLiteral("the file is missing or cannot be read");
        return nullptr;
    }
    if (!kept->problem.isEmpty()) {
        problem = kept->problem;
        return nullptr;
    }
    return std::shared_ptr<const List>(kept, &kept->rows);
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
