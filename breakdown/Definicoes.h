#pragma once

#include "CLSGeral.h"

#include <QString>

class Camada_BaseDados;

// The module's own table of breakdown definitions and the rules of the definitions tab.

// Creates Tabela_Bravent with its key at start-up when the database lacks it; an existing table
// is never altered.
void pCriarTabelaBravent(Camada_BaseDados& banco);
bool fExisteProduto(Camada_BaseDados& banco, const QString& codigo);
bool fExisteSubProduto(Camada_BaseDados& banco, const QString& produto, const QString& subProduto);
double fSomaPorcentagem(Camada_BaseDados& banco, const QString& produto);

// Where a refused input sends the focus.
enum class Foco { Nenhum, Produto, SubProduto, Porcentagem, Quantidade, Valor };

// A definition as the tab holds it when the user saves: the combos' texts and values (-1 when
// nothing is chosen) and the typed percentage.
struct DefinicaoDigitada {
    QString textoProduto;
    QString produto;
    QString textoSubProduto;
    QString subProduto;
    double porcentagem = 0;
};

// Saves one definition within the 100 percent rule: inserts it, or updates the existing row of
// that product and cut. Refusals are shown (and set foco); true when a row was written.
bool fSalvar(Camada_BaseDados& banco, const DefinicaoDigitada& definicao, Foco* foco = nullptr);

// The run tab's checks before a calculation and before a posting; refusals are shown.
bool fPodeProcessar(const QString& textoProduto, double quantidade, double valor, Foco* foco = nullptr);
bool fPodeAtualizar(const QString& textoProduto, double quantidade, double valor, Foco* foco = nullptr);
