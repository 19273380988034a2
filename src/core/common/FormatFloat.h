#pragma once

#include <QString>

namespace zep {

// Formats a number with a display mask, in the program's fixed locale ("." thousands, "," decimal).
//
// The mask follows the original's FormatFloat rules:
// - up to three sections "positive;negative;zero". A negative value uses the negative section without a
//   sign; when that section is missing or empty, the positive one with "-" before the first digit. Zero
//   uses the zero section, or the positive one when it is missing or empty. A value that rounds to zero
//   at the section's decimals counts as zero, so "-0" never appears;
// - "0" prints a digit or a zero, "#" a digit only when there is one (so "#,###" shows 0 as an empty
//   text); integer digits beyond the placeholders are all printed; after the decimal point "#" places
//   print only up to the last digit that is not zero;
// - the first "." marks the decimal point (further ones are ignored); any "," switches thousands
//   grouping on, wherever it stands;
// - text between single or double quotes and any other character are copied as they stand (the
//   scientific forms "E+"/"E-" are not supported and copy as text);
// - rounding is half away from zero on the stored value (see DecimalText).
// An empty mask gives the general notation with 15 significant digits. NaN and infinities give "NAN",
// "INF" and "-INF".
QString FormatFloat(const QString& mask, double value);

} // namespace zep
