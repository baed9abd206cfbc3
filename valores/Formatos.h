#pragma once

#include <QString>

// Numbers as the suite shows and reads them, in the Brazilian form (decimal comma).

// The default number-to-text form: up to 15 significant digits, no thousands separator, no
// trailing zeros ("12,5", "100", "0,001").
QString textoNumero(double valor);

// The fixed display formats: "0.00", "0.000", "00.000" (at least that many integer digits and
// exactly that many decimals) and "standard" (thousands separators and two decimals). Halves round
// away from zero on the decimal value. An unknown pattern gives the default form.
QString formatar(double valor, const QString& formato);
