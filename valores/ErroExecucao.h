#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

// A run-time failure of the module's own code (a division by zero, a missing value where a number
// is due...), with the number and text the suite's reports give it. Routines with an error trap
// catch it and report "Ocorreu o erro n - texto - Linha: passo".
class ErroExecucao : public std::runtime_error {
public:
    ErroExecucao(long numero, const QString& descricao);
    long numero;
    QString descricao;
};

namespace NumeroExecucao {
inline constexpr long Estouro = 6;
inline constexpr long DivisaoPorZero = 11;
inline constexpr long TiposIncompativeis = 13;
inline constexpr long ObjetoNaoDefinido = 91;
inline constexpr long UsoInvalidoDeNulo = 94;
} // namespace NumeroExecucao

// The run-time's text for one of the numbers above, empty for any other; written only here, also for
// the database layer's failures of these numbers.
QString textoErroExecucao(long numero);
[[noreturn]] void lancarErroExecucao(long numero);

// A number from a field: a null field is an invalid use of null, a text that is no number a type
// mismatch.
double numero(const QVariant& valor);
// A number typed in the default form ("12,5"); anything else is a type mismatch.
double numeroDeTexto(const QString& texto);
// a / b, with the suite's failures for a zero divisor (0 / 0 overflows).
double dividir(double a, double b);
