// The one number reader of every reference-file reader: locale-free, with the rules of the
// wide-character C runtime's _wtof and _wtoi. A user locale with decimal commas never changes
// what a table file reads as.
#pragma once

#include <QStringView>

namespace qwc {

// Leading number of text: blanks (space, tab, line breaks) are skipped, then an optional sign,
// digits with an optional decimal point and an optional exponent. Trailing text is ignored
// ("12.7,x" reads 12.7); text that does not start with a number reads 0, as does a number
// outside the range of double. "inf" and "nan" are not numbers here.
double ReadDouble(QStringView text);

// True when text, blanks around it aside, is one finite number and nothing else ("12.5",
// " -3e2 "; not "", "abc", "12.5x" or "1e999"); value is what ReadDouble reads either way.
// The table checks use it to tell a field that is no number from a true 0.
bool ReadFieldNumber(QStringView text, double &value);

// Leading whole number of text: blanks, optional sign, decimal digits; anything after the
// digits is ignored ("2.9" reads 2); no digits read 0. Values beyond the int range are clamped.
int ReadInt(QStringView text);

} // namespace qwc
