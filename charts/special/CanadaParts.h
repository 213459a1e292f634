// Pieces the WHO-for-Canada charts share: the page header, the reader of the Canada percentile
// tables, their seven-curve sets and the parents' lines of the measurement tables.
//
// A Canada percentile table is one text file per measure and sex in the data folder, one row a
// line: "x,P0.1,P3,P15,P50,P85,P97,P99.9" (x the age in months, or the length in cm), with no
// header and no sex column. Lines are read as every reference file is (ReferenceFile.h: pieces
// of at most 1023 characters, lines of 5 characters or fewer skipped); a line that ends early
// repeats its last value in the fields that follow; fields after the eighth are ignored. Rows
// are kept in file order, nothing is sorted or checked.
#pragma once

#include "QWChartDesc.h"
#include "ReferenceLists.h"

#include <QString>

#include <array>
#include <vector>

inline const QString kCanadaHeader = QStringLiteral("WHO GROWTH CHARTS FOR CANADA");

// x and the seven percentile values of one table row.
using CCanadaRow = std::array<double, 8>;

// The rows of the table at path; false (no rows) when it cannot be read.
bool ReadCanadaTable(const QString& path, std::vector<CCanadaRow>& rows);

// The table "folder/name" appended to a curve list: values 1..7 in record slots 1..7, or in the
// BMI list's slots 1, 2, 3, 4, 5, 7, 9. The number of rows appended.
int AppendCanadaTable(const QString& folder, const QString& name, CWeightDataList& list);
int AppendCanadaTable(const QString& folder, const QString& name, CLengthDataList& list);
int AppendCanadaTable(const QString& folder, const QString& name, CBMIDataList& list);

// "stem_boys_p..." or "stem_girls_p...": the file of a sex, from a name with "%1" for the sex.
QString CanadaFile(const char* pattern, bool boys);

// The seven curves of a table (record slots targetSlots) with their labels "0.1" .. "99.9" at
// the row whose x is labelAt; rows from cutoff on are passed over (with inclusive, after it).
CQWCurveSetDesc CanadaCurves(const QString& file, int list, int axis, double labelAt, double cutoff,
                             std::vector<int> targetSlots = {1, 2, 3, 4, 5, 6, 7});

// "Mother's HEIGHT: %.2f" / "Father's HEIGHT: %.2f", the caption alone for a stature of -1.
QString CanadaParentLine(bool mother, float cm);
