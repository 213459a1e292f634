#pragma once
// How the Excel import reads a workbook cell: the text the preview shows and the import
// matches on, dates, and the locale-free number readers of the typed column numbers and the
// sheet's measurements.

#include "exchange/Workbook.h"

#include <QDate>
#include <QString>

// The text of a cell: a whole number as "%d" ("3"), any other number with three decimals
// ("2.500", "-0.250"), a boolean as -1 or 0, a date as the date alone in the user's short
// locale format, a text unchanged, an empty cell empty.
QString FormatCell(const CWorkbookCell &cell);

// Whether `text` is a date written m/d/yyyy (one or two digits for month and day, four for
// the year) naming a real calendar day; `date` receives it.
bool IsDateText(const QString &text, QDate *date = nullptr);

// The leading decimal number of `text`: blanks, a sign, digits with a decimal point and an
// exponent; reading stops at the first character that cannot continue the number, and a text
// without one reads 0. `whole` tells whether the number is all the text holds (blanks around
// it allowed).
double LeadingNumber(const QString &text, bool *whole = nullptr);
// The leading whole number: blanks, a sign, digits; none reads 0; clamped to the int range.
int LeadingInteger(const QString &text);

// "B3" for row 2, column 1 (0-based), as Excel names the cell.
QString CellName(int row, int column);
