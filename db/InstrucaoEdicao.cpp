#include "InstrucaoEdicao.h"

QString textoEdicao(const InstrucaoEdicao& instrucao,
                    const std::function<QString(const ValorEdicao&)>& escrever) {
    const qsizetype n = std::min(instrucao.campos.size(), instrucao.valores.size());
    if (instrucao.insercao) {
        QString campos, valores;
        bool algumCampo = false, algumValor = false;
        for (qsizetype i = 0; i < n; ++i) {
            // A separator once something stands before it (checked on the item, not on the whole text).
            if (algumCampo)
                campos += QStringLiteral(", ");
            algumCampo = algumCampo || !QStringView(instrucao.campos[i]).trimmed().isEmpty();
            campos += instrucao.campos[i];
            const QString valor = escrever(instrucao.valores[i]);
            if (algumValor)
                valores += QStringLiteral(", ");
            algumValor = algumValor || !QStringView(valor).trimmed().isEmpty();
            valores += valor;
        }
        // The server numbers the identity column itself unless told to take the value given.
        return QStringLiteral("INSERT INTO ") + instrucao.tabela + QStringLiteral(" (") + campos +
               (instrucao.identidadeExplicita ? QStringLiteral(") OVERRIDING SYSTEM VALUE VALUES (")
                                              : QStringLiteral(") VALUES (")) +
               valores + u')';
    }
    QString atribuicoes;
    for (qsizetype i = 0; i < n; ++i) {
        if (!QStringView(atribuicoes).trimmed().isEmpty())
            atribuicoes += QStringLiteral(", ");
        atribuicoes += instrucao.campos[i] + QStringLiteral(" = ") + escrever(instrucao.valores[i]);
    }
    QString comando = QStringLiteral("UPDATE ") + instrucao.tabela + QStringLiteral(" SET ") + atribuicoes;
    if (!QStringView(instrucao.condicao).trimmed().isEmpty())
        comando += QStringLiteral(" WHERE ") + instrucao.condicao;
    return comando;
}
