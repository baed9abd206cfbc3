#pragma once

#include "ArquivoDesmArq.h"

#include <QByteArray>
#include <QList>

class Loja;

// The one-time import's benchmarks: a legacy file of 5,000 bulk products of 20 cuts each (the shop's
// products "P1".."P5000" and their cuts "Pi.1".."Pi.20", made by Loja::criarArvore).
inline constexpr int kProdutosImportacao = 5000;
inline constexpr int kCortesImportacao = 20;

// The file's bytes, as the suite's older program wrote it: "CARCAÇA i", the cut's code, 5 %.
QByteArray arquivoImportacao();

// The reference: the same rows inserted by hand in one transaction (the table emptied first), with a
// prepared statement on the shop's own connection.
void importarReferencia(Loja& loja, const QList<LinhaDesmArq>& linhas);
