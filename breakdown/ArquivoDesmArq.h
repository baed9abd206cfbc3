#pragma once

#include "Moeda.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The legacy definitions file DesmArq.dat: Windows-1252 text, one definition a line (ended by CR LF),
// fields split at TAB: the bulk product's name, the cut's code in the suite, the cut's percentage
// with the decimal comma. Fields beyond the third are ignored.

inline constexpr int kTamanhoCodigo = 20;                 // the code columns of Tabela_Bravent and Tabela_Pro
inline constexpr int kTamanhoNomeDesmArq = 255;           // the longest name the linking grid takes
inline constexpr qint64 kTamanhoMaximoDesmArq = 64 << 20; // far above any shop's definitions

// One line of the file, in file order.
struct LinhaDesmArq {
    QString Codigo;      // the suite code linked to the line's bulk-product name (filled on import)
    QString Nome;        // field 1, without surrounding blanks: names differing only by them are one
    QString SubProduto;  // field 2, as it stands
    QString Porcentagem; // field 3, as it stands
    Moeda valor;         // field 3 read as a number
    int numeroLinha = 0; // its line in the file, from 1
};

// Why a file cannot be linked: its line (0: the file as a whole) and what is wrong with it.
struct ErroDesmArq {
    int linha = 0;
    QString motivo;

    // The message the user sees: the file, the line and the reason.
    QString mensagem() const;
};

struct ConteudoDesmArq {
    QList<LinhaDesmArq> linhas; // empty after an error
    std::optional<ErroDesmArq> erro;
};

// Called now and then while a file is read: bytes read so far and in all.
using ProgressoDesmArq = std::function<void(qint64 feito, qint64 total)>;

// Reads the file's bytes; never throws, whatever they hold. Blank lines at the end of the file and a
// DOS end-of-file mark (Ctrl+Z) after the last line are ignored; a file without lines has none.
ConteudoDesmArq fLerDesmArq(const QByteArray& dados, const ProgressoDesmArq& progresso = {});
// Reads the file at caminho (an unreadable file or one above the size limit is an error of line 0).
ConteudoDesmArq fLerArquivoDesmArq(const QString& caminho, const ProgressoDesmArq& progresso = {});
