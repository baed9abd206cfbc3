#pragma once

#include <QString>
#include <optional>

// Numbers as the suite shows and reads them, in the Brazilian form (decimal comma).

// The default number-to-text form: up to 15 significant digits, no thousands separator, no
// trailing zeros ("12,5", "100", "0,001").
QString textoNumero(double valor);

// The fixed display formats: "0.00", "0.000", "00.000" (at least that many integer digits and
// exactly that many decimals) and "standard" (thousands separators and two decimals). Halves round
// away from zero on the decimal value. An unknown pattern gives the default form.
QString formatar(double valor, const QString& formato);

// Reads a number in the default form ("12,5", "-3", "1.234,5" with thousands separators).
std::optional<double> lerNumero(const QString& texto);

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
std::optional<double> lerNumeroDigitado(const QString& texto, int casas = CasasDaCaixa::Qualquer);
// The reason of a refusal as the user is told it ("Use no máximo 2 casas decimais.").
QString motivoDaRecusa(RecusaNumero recusa, int casas);
