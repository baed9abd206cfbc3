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
// A number typed in a number box (FormaNumero::Digitada): as lerNumeroDaCaixa reads it, without a
// limit of decimals or of size (any finite number).
std::optional<double> lerNumeroDigitado(const QString& texto);

// How many decimals each number box holds; a number typed for a box is read to that precision.
namespace CasasDaCaixa {
inline constexpr int Porcentagem = 2;
inline constexpr int Quantidade = 3;
inline constexpr int Valor = 2;
inline constexpr int Qualquer = -1;
} // namespace CasasDaCaixa

// Why a typed number was refused.
enum class RecusaNumero { Nenhuma, NaoENumero, CasasDemais, GrandeDemais };

struct LeituraNumero {
    std::optional<double> valor; // set exactly when recusa is Nenhuma
    RecusaNumero recusa = RecusaNumero::Nenhuma;
};

// Reads a number as the number boxes take it from the keyboard: an optional sign, digits and one
// decimal separator, where a full stop is a decimal comma ("12.5" and "12,5" are both twelve and a
// half), with blanks around it. Anything else is refused, an invisible character (a byte-order
// mark, a zero-width space, a no-break space) too: it is never skipped. A box of casas decimals
// refuses a number with more (trailing zeros aside), so that what is checked is what is stored;
// every box refuses a number beyond what the currency columns hold (Moeda::kMaiorInteiro).
LeituraNumero lerNumeroDaCaixa(const QString& texto, int casas);
// The reason of a refusal as the user is told it ("Use no máximo 2 casas decimais.").
QString motivoDaRecusa(RecusaNumero recusa, int casas);
