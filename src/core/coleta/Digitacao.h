#pragma once

#include <QString>

namespace zep {

// What a numeric field or grid cell takes while the user types. The limits of the screens count what the
// user types, the digits and the decimal comma, never the thousands points the display adds nor a sign; a
// value loaded whole may be longer than the limit (stored by another program), and its editor then lets it
// be shortened or corrected, never lengthened. The editors apply these rules to every change, however the
// text arrives (typed, pasted, dropped); a loaded value is shown whole and is not checked by them.
namespace Digitacao {

// The characters a limit counts in a typed number: the digits and the decimal comma.
int CaracteresContados(const QString& texto);

// Whether an editor that held `anterior` may come to hold `texto` under a limit of `limite` counted
// characters: within the limit, or no longer than before.
bool CabeNoLimite(const QString& anterior, const QString& texto, int limite);

// A number field above a grid (totals, beneficiaries, rates): digits and thousands points, and, when
// `casasDecimais` is above 0, one comma followed by at most that many decimals; no sign, no letter.
bool NumeroDigitavel(const QString& anterior, const QString& texto, int limite, int casasDecimais);

} // namespace Digitacao

} // namespace zep
