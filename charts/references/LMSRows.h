// Row reading, interpolation and percentile forwarding shared by the LMS calculators
// (CDC CalculateObj and WHO CWHOCalculateObj).
#pragma once

#include "ReferenceLists.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

// The key and sex of a row of either table kind (the WHO tables hold one sex each).
inline double KeyOf(const _TAGAGLMSdata &row) { return row.x; }
inline int SexOf(const _TAGAGLMSdata &row) { return row.sex; }
inline double KeyOf(const _TAGWHOLMSdata &row) { return row.key; }
inline int SexOf(const _TAGWHOLMSdata &) { return 0; }

// L, M and S of one row.
struct CLMSValues
{
    double L;
    double M;
    double S;
};

// The rows of a table that passed its check, by sex with their keys in order, for lookups by
// binary search over contiguous keys. A checked table holds each key once per sex, so Find
// answers as the list's FindLMSData does.
class CLMSIndex
{
public:
    template <typename List>
    void Build(const List &list)
    {
        m_parts.clear();
        for (int i = 0; i < list.GetSize(); ++i) {
            const auto &row = *list.GetAt(i);
            const int sex = SexOf(row);
            auto part = std::find_if(m_parts.begin(), m_parts.end(),
                                     [sex](const Part &p) { return p.sex == sex; });
            if (part == m_parts.end())
                part = m_parts.insert(m_parts.end(), Part{sex, {}, {}, 0, 0});
            part->keys.push_back(KeyOf(row));
            part->rows.push_back(CLMSValues{row.L, row.M, row.S});
        }
        for (Part &part : m_parts) {
            const double span = part.keys.back() - part.keys.front();
            part.first = part.keys.front();
            part.scale = part.keys.size() > 1 && span > 0 && std::isfinite(span)
                             ? double(part.keys.size() - 1) / span
                             : 0;
        }
    }

    // The row of exactly this key and sex; null when there is none.
    const CLMSValues *Find(double key, int sex) const
    {
        for (const Part &part : m_parts) {
            if (part.sex != sex)
                continue;
            // The keys are nearly evenly spaced (months, half months, half centimetres): the
            // row is where its key's share of the span puts it, or next to that place.
            const std::size_t last = part.keys.size() - 1;
            const double guess = (key - part.first) * part.scale;
            if (guess >= 0 && guess <= double(last)) {
                const std::size_t at = std::size_t(guess + 0.5);
                if (part.keys[at] == key)
                    return &part.rows[at];
                if (at > 0 && part.keys[at - 1] == key)
                    return &part.rows[at - 1];
                if (at < last && part.keys[at + 1] == key)
                    return &part.rows[at + 1];
            }
            const auto at = std::lower_bound(part.keys.begin(), part.keys.end(), key);
            if (at == part.keys.end() || !(*at == key))
                return nullptr;
            return &part.rows[std::size_t(at - part.keys.begin())];
        }
        return nullptr;
    }

private:
    struct Part
    {
        int sex;
        std::vector<double> keys;
        std::vector<CLMSValues> rows;
        double first = 0;
        double scale = 0; // rows per unit of key
    };
    std::vector<Part> m_parts;
};

// An LMS table as the calculators keep it: the rows, their index once they passed the check
// made at reading, and otherwise why they failed (a failed table is kept as well, so that it
// is not read again on every query while its file stays the same).
template <typename List>
struct CCheckedLMSTable
{
    List rows;
    QString problem;
    CLMSIndex index;
};

template <typename List>
bool LoadCheckedLMSTable(const QString &path, CCheckedLMSTable<List> &table)
{
    if (!table.rows.LoadDataFromFile(path))
        return false;
    table.problem = table.rows.CheckLMSRows();
    if (table.problem.isEmpty())
        table.index.Build(table.rows);
    return true;
}

// The kept table when it can serve a query; null when the file is missing (kept is null) or
// its rows failed their check, with problem saying why.
template <typename List>
std::shared_ptr<const CCheckedLMSTable<List>>
UsableTable(std::shared_ptr<const CCheckedLMSTable<List>> kept, QString &problem)
{
    if (!kept) {
        problem = QStringLiteral("the file is missing or cannot be read");
        return nullptr;
    }
    if (!kept->problem.isEmpty()) {
        problem = kept->problem;
        return nullptr;
    }
    return kept;
}

// The rows of a kept table; null when the file is missing (kept is null) or failed its
// check, with problem saying why (the rows share the kept table's ownership).
template <typename List>
std::shared_ptr<const List> UsableRows(const std::shared_ptr<const CCheckedLMSTable<List>> &kept,
                                       QString &problem)
{
    const auto usable = UsableTable<List>(kept, problem);
    return usable ? std::shared_ptr<const List>(usable, &usable->rows) : nullptr;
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
