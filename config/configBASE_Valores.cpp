/*
 * Converts between the values of TABELA_CONFIG's columns and the typed properties of configBASE
 * reached through the member pointers in ColunaConfig. lerColunaConfig takes a field, decides by
 * the column's Substituicao whether the replacement value goes in instead, and hands the chosen
 * value to atribuir, which picks the conversion by the property's type: text as it is, currency
 * through comoNumero, integers through comoInteiro with a range check. valorParaGravar goes the
 * other way for GravacaoGeral. Values that cannot be converted throw TipoIncompativel, and values
 * out of range throw Estouro.
 */
#include "configBASE_Valores.h"

#include "ErroBanco.h"
#include "LeitorNumeros.h"
#include "MapaErros.h"
#include "Registros.h"

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void tiposIncompativeis() {
    throw erroNumerado(NumeroErro::TipoIncompativel);
}

// A value as a number, as the suite converts it: texts in the Brazilian form or with a point.
double comoNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True becomes -1, false 0.
        return v.toBool() ? -1 : 0;
    case QMetaType::QString: {
        // Text that lerNumero cannot read in either form throws TipoIncompativel rather than
        // becoming 0.
        const auto d = lerNumero(v.toString(), FormaNumero::BrasileiraOuPonto);
        if (!d)
            tiposIncompativeis();
        return *d;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            tiposIncompativeis();
        return d;
    }
    }
}

template <class Inteiro> Inteiro comoInteiro(const QVariant& v) {
    // Rounding comes before the range check: 2.5 gives 2 and 3.5 gives 4; for qint16, 32767.4
    // still fits while 32767.6 rounds to 32768 and throws Estouro.
    const double d = std::nearbyint(comoNumero(v)); // halves to even, as the suite's conversions
    if (d < std::numeric_limits<Inteiro>::min() || d > std::numeric_limits<Inteiro>::max())
        throw erroNumerado(NumeroErro::Estouro);
    return Inteiro(d);
}

// Puts a value into the property; an invalid value is the property's zero.
void atribuir(configBASE& c, const MembroConfig& membro, const QVariant& v) {
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(c.*m)>;
            // Null counts as invalid: both empty the text and set numbers and currency to their
            // default.
            if (!v.isValid() || v.isNull())
                c.*m = T{};
            else if constexpr (std::is_same_v<T, QString>)
                c.*m = v.toString();
            else if constexpr (std::is_same_v<T, Moeda>)
                c.*m = Moeda::deDouble(comoNumero(v));
            else
                c.*m = comoInteiro<T>(v);
        },
        membro);
}

// True when the property holds its type's default: the empty text, 0 or Moeda{}.
bool ehZero(const configBASE& c, const MembroConfig& membro) {
    return std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(c.*m)>;
            return c.*m == T{};
        },
        membro);
}

} // namespace

void lerColunaConfig(configBASE& c, const Registros* rs, const ColunaConfig& coluna) {
    try {
        if (!rs)
            throw erroNumerado(NumeroErro::ObjetoInvalido);
        QVariant v = rs->campo(QLatin1String(coluna.coluna));
        // A null field is replaced under every kind of substitution; the kinds only add further
        // cases.
        bool substituir = v.isNull();
        if (!substituir && coluna.substituicao == Substituicao::BrancoOuAusente)
            substituir = v.toString().trimmed().isEmpty();
        if (!substituir && coluna.substituicao == Substituicao::NuloOuVazio)
            substituir = v.toString().isEmpty();
        // The replacement value goes through the same conversion, so an invalid one lands as 0 or
        // the empty text.
        atribuir(c, coluna.membro, substituir ? coluna.substituto : v);
        // NuloOuZero is checked after conversion: a qint16 column holding "0" or 0.4 first becomes
        // 0 and then takes the replacement.
        if (coluna.substituicao == Substituicao::NuloOuZero && ehZero(c, coluna.membro))
            atribuir(c, coluna.membro, coluna.substituto);
    } catch (const ErroBanco&) {
        if (coluna.substituicao != Substituicao::BrancoOuAusente)
            throw;
        atribuir(c, coluna.membro, coluna.substituto);
    }
}

QVariant valorParaGravar(const configBASE& c, const ColunaConfig& coluna) {
    return std::visit(
        [&](auto m) -> QVariant {
            using T = std::remove_cvref_t<decltype(c.*m)>;
            const T& valor = c.*m;
            if constexpr (std::is_same_v<T, QString>) {
                // A blank text is stored as the replacement value, matching the way it is read
                // back.
                if (coluna.substituicao == Substituicao::BrancoOuAusente && valor.trimmed().isEmpty())
                    return coluna.substituto.toString();
                // With a cut of 2, "  SP " is stored as "SP"; without a cut the text is stored
                // untrimmed.
                return coluna.corteAoGravar > 0 ? valor.trimmed().left(coluna.corteAoGravar) : valor;
            } else if constexpr (std::is_same_v<T, Moeda>) {
                return valor.paraDouble();
            } else {
                // The QVariant keeps qint16 or qint32, so the column receives the property's
                // width.
                return QVariant::fromValue(valor);
            }
        },
        coluna.membro);
}
