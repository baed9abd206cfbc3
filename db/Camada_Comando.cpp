// Commands: every write of the database runs here, either a whole command or a record built in
// the edit buffer (Camada_Editar.cpp), whose values are bound, never written into its text.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"

#include <QRegularExpression>

// --- The change record's setters ----------------------------------------------------------------

void Camada_BaseDados_Estrutura::AddTabela(int newTipoOperacao, const QString& newTabela,
                                           const QString& newCamposSeparadosPorVirgula,
                                           const QString& newTabelaDestino, bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
    TabelaDestino = newTabelaDestino;
    IgnorarErro = newIgnorarErro;
    Criado = false;
}

void Camada_BaseDados_Estrutura::AddCampo(int newTipoOperacao, const QString& newTabela,
                                          const QString& newCampo, const QString& newCampoDestino,
                                          const QString& newValorPadrao, bool newCampoTexto,
                                          bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    Campo = newCampo;
    CampoDestino = newCampoDestino;
    ValorPadrao = newValorPadrao;
    CampoTexto = newCampoTexto;
    IgnorarErro = newIgnorarErro;
    Criado = false;
}

void Camada_BaseDados_Estrutura::AddIndice(int newTipoOperacao, const QString& newTabela,
                                           const QString& newIndice,
                                           const QString& newCamposSeparadosPorVirgula, bool newUnico,
                                           bool newPrimario, const QString& newIndiceDestino,
                                           bool newIgnorarErro) {
    TipoOperacao = newTipoOperacao;
    Tabela = newTabela;
    Indice = newIndice;
    CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
    Unico = newUnico;
    Primario = newPrimario;
    IndiceDestino = newIndiceDestino;
    IgnorarErro = newIgnorarErro;
    Criado = false;
}

void Camada_BaseDados_Estrutura::AddCampoValor(const QString& newCampo, ValorEdicao newValor) {
    comCampo = newCampo;
    comValor = std::move(newValor);
}

// --- Commands -----------------------------------------------------------------------------------

void Camada_BaseDados::COMANDO_Executar(const QString& vSQL, bool vRotinaQueChamaTemTratamentoErro) {
    QString sql = vSQL;
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, false, true, 270);
}

void Camada_BaseDados::COMANDO_Executar(QString& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                                        bool vRodarComoAccess, bool vDefinirIdioma, int vTimeOut) {
    executarComando(vSQL, nullptr, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, vDefinirIdioma,
                    vTimeOut);
}

void Camada_BaseDados::executarComando(QString& vSQL, const InstrucaoEdicao* edicao,
                                       bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                       bool vDefinirIdioma, int vTimeOut) {
    if (!aberto())
        return;
    Erro_Limpar();
    RegistrosAfetados = 0;
    m_numeroAutomatico.reset();
    // A record of the edit buffer runs with its values bound: its text, with the values written in,
    // is made only for a report that shows it.
    bool comIdioma = false;
    auto texto = [&]() -> const QString& {
        if (edicao && vSQL.isEmpty())
            vSQL = (comIdioma ? Con_Idioma() + QStringLiteral("\r\n") : QString()) + textoDoBuffer(*edicao);
        return vSQL;
    };
    try {
        // Run "as on the file" in server mode, the command goes where its table's rows are: the
        // server for a linked table, the file only for a table of the file itself.
        const bool noArquivo =
            !dialeto().noServidor() ||
            (vRodarComoAccess && (edicao ? tabelaLocal(edicao->tabela) : tabelaDoArquivo(vSQL)));
        std::optional<qint64> numero;
        if (noArquivo || vRodarComoAccess) {
            long afetados = 0;
            if (edicao)
                afetados = noArquivo ? BancoDados->executarEdicao(*edicao, numero)
                                     : executarEdicaoNoServidor(*edicao, vTimeOut, numero);
            else
                afetados = noArquivo ? BancoDados->executar(vSQL) : executarNoServidor(vSQL, vTimeOut);
            // Looked at without an upper-case copy of the whole statement: the layer runs one per row.
            const bool insercao =
                edicao ? edicao->insercao : vSQL.left(6).compare(u"INSERT", Qt::CaseInsensitive) == 0;
            if (afetados == 0 && insercao && !texto().contains(u"MS ACCESS;DATABASE", Qt::CaseInsensitive)) {
                // An insert that writes nothing counts as a duplicate key, also one that copies
                // the rows of a query that selects none.
                EDITAR_Limpar();
                throw ErroBanco(
                    NumeroErro::ChaveDuplicada,
                    QStringLiteral("As alterações solicitadas para a tabela não tiveram êxito porque "
                                   "criariam valores duplicados no índice, chave primária ou relação.") +
                        QStringLiteral("\r\n\r\nRecordsAffected = 0\r\nComando: ") + texto());
            }
            RegistrosAfetados = afetados;
            if (insercao && noArquivo)
                m_numeroAutomatico = edicao ? numero : BancoDados->ultimoNumeroAutomatico();
        } else {
            // The server reports the rows affected by the statement itself; the batch as sent goes
            // back to the caller.
            CONSULTA_CriarConsultaPassagem(true);
            comIdioma = vDefinirIdioma && !Con_Idioma().trimmed().isEmpty();
            if (edicao) {
                RegistrosAfetados = executarEdicaoNoServidor(*edicao, vTimeOut, numero);
                m_numeroAutomatico = numero;
            } else {
                if (comIdioma)
                    vSQL = Con_Idioma() + QStringLiteral("\r\n") + vSQL;
                RegistrosAfetados = executarNoServidor(vSQL, vTimeOut);
            }
        }
    } catch (const ErroBanco& e) {
        registrarFalha(e);
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        const bool cheio = dialeto().bancoCheio(e);
        Erro_Carregar(e);
        if (cheio)
            ErroDescricao = QStringLiteral("(Tamanho do banco de dados atingiu o limite de dados)");
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.COMANDO_Executar"), Func_Get_Error_DAO(), false,
                    false, true, QStringLiteral(" SQL = ") + texto());
    }
}

bool Camada_BaseDados::tabelaDoArquivo(const QString& vSQL) {
    static const QRegularExpression alvo(
        QStringLiteral(
            R"(^\s*(?:UPDATE|INSERT\s+INTO|DELETE\s+FROM|DELETE\s+\S+\s+FROM)\s+([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = alvo.match(vSQL);
    if (!m.hasMatch())
        return false;
    const auto def = BancoDados->tabela(m.captured(1));
    return def && !def->vinculada();
}

bool Camada_BaseDados::tabelaLocal(const QString& vTabela) {
    const auto def = BancoDados->tabela(vTabela.trimmed());
    return def && !def->vinculada();
}
