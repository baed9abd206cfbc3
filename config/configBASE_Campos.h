#pragma once

// The configuration record's columns and yes/no settings as data: the loading and the writers
// walk these tables instead of naming each property twice.

#include "configBASE.h"

#include <QVariant>
#include <span>
#include <variant>

using MembroConfig =
    std::variant<QString configBASE::*, qint16 configBASE::*, qint32 configBASE::*, Moeda configBASE::*>;

// When a column's value gives way to the property's replacement value.
enum class Substituicao {
    Nulo,            // a null column
    BrancoOuAusente, // null, blank after trimming, missing or unreadable (also written in its place)
    NuloOuVazio,     // null or the empty text
    NuloOuZero,      // null or 0
};

struct ColunaConfig {
    const char* coluna;
    MembroConfig membro;
    QVariant substituto; // invalid: 0 or the empty text
    Substituicao substituicao = Substituicao::Nulo;
    int corteAoGravar = 0;       // stored as the first n characters of the trimmed text
    bool naGravacaoGeral = true; // written back by GravacaoGeral
};

// Every column-backed property, in loading order (the summer-time window last).
std::span<const ColunaConfig> colunasConfig();

// A setting's default: a constant, or another setting read earlier (or its opposite).
struct PadraoAjuste {
    bool valor = false;
    bool configBASE::*outro = nullptr;
    bool oposto = false;

    bool para(const configBASE& c) const { return outro ? (c.*outro != oposto) : valor; }
};

struct AjusteSimNao {
    const char* nome;
    qint32 codigo;
    bool configBASE::*membro;
    PadraoAjuste padrao;
};

// Every yes/no setting, in loading order.
std::span<const AjusteSimNao> ajustesSimNao();

// A tax calculation kind and its pair of columns: the rate is stored with kind "P" (by
// percentage), the value with any other kind, and the other column gets 0.
struct ParCalculo {
    QString configBASE::*calculo;
    const char* colunaAliquota;
    Moeda configBASE::*aliquota;
    const char* colunaValor;
    Moeda configBASE::*valor;
};

std::span<const ParCalculo> paresCalculo();
