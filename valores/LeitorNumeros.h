#pragma once

#include <QString>
#include <optional>

// The one reader of numbers written as text: the number boxes, the command line, the engine's
// conversions and the configuration record all read through it. Only finite numbers are read:
// "inf" and "nan" are no numbers to the suite.

// How the text writes the number.
enum class FormaNumero {
    // The default form: decimal comma, thousands separators allowed ("12,5", "1.234,5", "-3").
    Brasileira,
    // The default form or else the plain SQL form ("12.5"), as the suite converts stored values.
    BrasileiraOuPonto,
    // As the number boxes take it from the keyboard: a full stop is a decimal comma, so "12.5" and
    // "12,5" are both twelve and a half; no thousands separators, no exponent.
    Digitada,
};

// The number the text holds in that form; nothing when it holds none.
std::optional<double> lerNumero(const QString& texto, FormaNumero forma = FormaNumero::Brasileira);
// A number typed in a number box (FormaNumero::Digitada).
std::optional<double> lerNumeroDigitado(const QString& texto);
