/*
 * Decodes a queue's operation code into the change it stands for. It builds the caption and detail
 * lines that describe a change in an error report. It also derives the server's lower-case,
 * length-bounded name for a table's index.
 */
#include "EstruturaSQL.h"

#include "Camada_BaseDados.h"

#include <QCryptographicHash>

namespace EstruturaSQL {

namespace {

QString simNao(bool v) {
    return v ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Each detail begins with CR LF and a tab, so a caption followed by details reads as one line with
// indented lines under it.
QString linha(const QString& rotulo, const QString& valor) {
    return QStringLiteral("\r\n\t") + rotulo + valor;
}

} // namespace

// The code indexes the queue's own table: Campo with 3 gives ValorPadrao, and Tabela with 2 gives
// RenomearTabela. A negative code, or one past the table (Tabela 3, Campo 5), gives Nenhuma.
Mudanca mudancaDe(Fila fila, int tipoOperacao) {
    switch (fila) {
    case Fila::Tabela: {
        static const Mudanca m[] = {Mudanca::CriarTabela, Mudanca::ExcluirTabela, Mudanca::RenomearTabela};
        return tipoOperacao >= 0 && tipoOperacao < 3 ? m[tipoOperacao] : Mudanca::Nenhuma;
    }
    case Fila::Campo: {
        static const Mudanca m[] = {Mudanca::CriarCampo, Mudanca::ExcluirCampo, Mudanca::RenomearCampo,
                                    Mudanca::ValorPadrao, Mudanca::Tamanho};
        return tipoOperacao >= 0 && tipoOperacao < 5 ? m[tipoOperacao] : Mudanca::Nenhuma;
    }
    case Fila::Indice: {
        static const Mudanca m[] = {Mudanca::CriarIndice, Mudanca::ExcluirIndice, Mudanca::RenomearIndice};
        return tipoOperacao >= 0 && tipoOperacao < 3 ? m[tipoOperacao] : Mudanca::Nenhuma;
    }
    }
    // Reached only for a Fila value outside its three enumerators.
    return Mudanca::Nenhuma;
}

QString descricao(const Camada_BaseDados_Estrutura& r, Mudanca mudanca) {
    const QString tabela = linha(QStringLiteral("Tabela: "), r.Tabela);
    const QString campo = linha(QStringLiteral("Campo: "), r.Campo);
    const QString indice = linha(QStringLiteral("Índice: "), r.Indice);
    switch (mudanca) {
    case Mudanca::CriarTabela:
        return QStringLiteral("Criando Tabela") + tabela +
               linha(QStringLiteral("Campos: "), r.CamposSeparadosPorVirgula);
    case Mudanca::ExcluirTabela:
        return QStringLiteral("Deletando Tabela") + tabela;
    case Mudanca::RenomearTabela:
        return QStringLiteral("Alterando Nome de Tabela") + tabela +
               linha(QStringLiteral("Nova Tabela: "), r.TabelaDestino);
    case Mudanca::CriarCampo:
        return QStringLiteral("Criando Campo") + tabela + campo;
    case Mudanca::ExcluirCampo:
        return QStringLiteral("Deletando Campo") + tabela + campo;
    case Mudanca::RenomearCampo:
        return QStringLiteral("Alterando Nome de Campo") + tabela + campo +
               linha(QStringLiteral("Novo Campo: "), r.CampoDestino);
    case Mudanca::ValorPadrao:
        return QStringLiteral("Alterando Valor Padrão de Campo") + tabela + campo +
               linha(QStringLiteral("Valor Padrão: "), r.ValorPadrao) +
               linha(QStringLiteral("Campo Texto: "), simNao(r.CampoTexto));
    // The new size comes from CampoDestino, and the text-column line is always Sim here.
    case Mudanca::Tamanho:
        return QStringLiteral("Alterando Tamanho do Campo") + tabela + campo +
               linha(QStringLiteral("Tamanho: "), r.CampoDestino) +
               linha(QStringLiteral("Campo Texto: "), QStringLiteral("Sim"));
    case Mudanca::CriarIndice:
        return QStringLiteral("Criando Índice") + tabela + indice +
               linha(QStringLiteral("Campos: "), r.CamposSeparadosPorVirgula) +
               linha(QStringLiteral("Índice Único: "), simNao(r.Unico)) +
               linha(QStringLiteral("Índice Primário: "), simNao(r.Primario));
    case Mudanca::ExcluirIndice:
        return QStringLiteral("Deletando Índice") + tabela + indice;
    case Mudanca::RenomearIndice:
        return QStringLiteral("Alterando Nome de Índice") + tabela + indice +
               linha(QStringLiteral("Novo Índice: "), r.IndiceDestino);
    case Mudanca::Nenhuma:
        break;
    }
    return {};
}

QString nomeIndiceServidor(const QString& tabela, const QString& indice) {
    // Lower-cased so names differing only in case share one server name. For example, TABELA_PRO
    // with PrimaryKey gives tabela_pro__primarykey (22 bytes), returned unchanged.
    const QString nome = (tabela + QStringLiteral("__") + indice).toLower();
    // The server keeps 63 bytes of a name: a longer one keeps its start and a digest of the whole.
    if (nome.toUtf8().size() <= 63)
        return nome;
    // The digest covers the whole lowered name, so long names sharing their first 50 characters
    // still differ in the 12-hex-digit suffix, barring a SHA-1 prefix collision.
    const QString resumo = QString::fromLatin1(
        QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    return nome.left(50) + u'_' + resumo;
}

} // namespace EstruturaSQL
