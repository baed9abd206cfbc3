// The database server of the server mode: the layer's connection to it, the texts that go there,
// and the server's side of the linked tables' definitions.

#include "Camada_BaseDados.h"
#include "FabricaMotor.h"
#include "MapaErros.h"
#include "ServidorBanco.h"

#include <QRegularExpression>

ParametrosServidor Camada_BaseDados::parametrosServidor(const QString& conexao) const {
    ParametrosServidor p;
    p.driver = Func_Get_Valor_Conexao(conexao, QStringLiteral("DRIVER=")).trimmed();
    if (p.driver.startsWith(u'{') && p.driver.endsWith(u'}'))
        p.driver = p.driver.mid(1, p.driver.size() - 2);
    p.servidor = Func_Get_Valor_Conexao(conexao, QStringLiteral("SERVER=")).trimmed();
    p.porta = Func_Get_Valor_Conexao(conexao, QStringLiteral("PORT=")).trimmed().toInt();
    p.base = Func_Get_Valor_Conexao(conexao, QStringLiteral("DATABASE=")).trimmed();
    p.usuario = Func_Get_Valor_Conexao(conexao, QStringLiteral("UID=")).trimmed();
    return p;
}

ServidorBanco& Camada_BaseDados::servidor() {
    // Every statement of the server mode comes here: the link's text is read again only when it
    // changed since the connection was made for it.
    if (m_servidor && m_servidor->aberto() && m_conexaoDoServidor == m_conexaoServidor)
        return *m_servidor;
    const ParametrosServidor p = parametrosServidor(m_conexaoServidor);
    if (!m_servidor || !m_servidor->aberto() || !(m_servidor->parametros() == p)) {
        m_servidor.reset();
        auto novo = criarMotorServidor(p.driver);
        novo->conectar(p);
        m_servidor = std::move(novo);
        m_definicoesServidor.clear();
        m_colunasNumeradas.clear();
    }
    m_conexaoDoServidor = m_conexaoServidor;
    return *m_servidor;
}

QString Camada_BaseDados::textoLeituraServidor(const QString& sql) const {
    // Readers never wait for writers on this server, so the read needs no isolation line of its own.
    QString idioma = Con_Idioma().trimmed();
    if (idioma.isEmpty())
        return sql;
    if (!idioma.endsWith(u';'))
        idioma += u';';
    return idioma + QStringLiteral("\r\n") + sql;
}

std::unique_ptr<Registros> Camada_BaseDados::abrirNoServidor(const QString& sql, bool editavel,
                                                             int tempoLimite) {
    ServidorBanco& s = servidor();
    s.definirTempoLimite(tempoLimite);
    return s.abrirRegistros(sql, editavel ? TipoRegistros::Dinamico : TipoRegistros::Instantaneo);
}

long Camada_BaseDados::executarNoServidor(const QString& sql, int tempoLimite) {
    ServidorBanco& s = servidor();
    s.definirTempoLimite(tempoLimite);
    // A schema change makes the server's tables be looked up again.
    static const QRegularExpression estrutura(
        QStringLiteral(R"((?:^|[;\n])\s*(?:CREATE|ALTER|DROP|CLUSTER)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    if (estrutura.match(sql).hasMatch()) {
        m_definicoesServidor.clear();
        m_colunasNumeradas.clear();
    }
    const long afetados = s.executar(sql);
    // A value given to the identity column itself: the server's numbering has to skip it.
    static const QRegularExpression insercao(
        QStringLiteral(R"((?:^|[;\n])\s*INSERT\s+INTO\s+([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression explicito(QStringLiteral(R"(\bOVERRIDING\s+SYSTEM\s+VALUE\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (afetados > 0 && explicito.match(sql).hasMatch()) {
        QString tabela;
        for (auto it = insercao.globalMatch(sql); it.hasNext();)
            tabela = it.next().captured(1);
        if (!tabela.isEmpty())
            s.avancarNumeracao(tabela);
    }
    return afetados;
}

std::optional<DefTabela> Camada_BaseDados::definicaoVinculada(const DefTabela& vinculo) {
    const QString origem = vinculo.tabelaOrigem.isEmpty() ? vinculo.nome : vinculo.tabelaOrigem;
    auto it = m_definicoesServidor.constFind(origem.toLower());
    if (it == m_definicoesServidor.cend()) {
        // A link whose table is gone on the server is still a table definition of the file, with
        // no fields.
        const auto noServidor = servidor().tabela(origem);
        it = m_definicoesServidor.insert(origem.toLower(), noServidor.value_or(DefTabela{}));
    }
    DefTabela def = vinculo;
    def.campos = it->campos;
    def.indices = it->indices;
    return def;
}
