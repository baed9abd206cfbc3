#include "InstrucaoEdicao.h"

QString textoEdicao(const InstrucaoEdicao& instrucao,
                    const std::function<QString(const ValorEdicao&)>& escrever) {
    const qsizetype n = std::min(instrucao.campos.size(), instrucao.valores.size());
    // One buffer for each part, grown once: the engines write a statement for every row.
    if (instrucao.insercao) {
        QString campos, valores;
        campos.reserve(n * 24);
        valores.reserve(n * 12);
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
        QString comando;
        comando.reserve(campos.size() + valores.size() + instrucao.tabela.size() + 48);
        comando += QLatin1String("INSERT INTO ");
        comando += instrucao.tabela;
        comando += QLatin1String(" (");
        comando += campos;
        comando += instrucao.identidadeExplicita ? QLatin1String(") OVERRIDING SYSTEM VALUE VALUES (")
                                                 : QLatin1String(") VALUES (");
        comando += valores;
        comando += u')';
        return comando;
    }
    QString comando;
    comando.reserve(instrucao.tabela.size() + n * 32 + instrucao.condicao.size() + 24);
    comando += QLatin1String("UPDATE ");
    comando += instrucao.tabela;
    comando += QLatin1String(" SET ");
    const qsizetype inicio = comando.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!QStringView(comando).mid(inicio).trimmed().isEmpty())
            comando += QLatin1String(", ");
        comando += instrucao.campos[i];
        comando += QLatin1String(" = ");
        comando += escrever(instrucao.valores[i]);
    }
    if (!QStringView(instrucao.condicao).trimmed().isEmpty()) {
        comando += QLatin1String(" WHERE ");
        comando += instrucao.condicao;
    }
    return comando;
}
