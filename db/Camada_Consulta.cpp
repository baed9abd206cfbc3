// Queries: every read of the database, the stored pass-through definitions of the server mode,
// the keyed lookup and the small query utilities.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"

namespace {

// The timeout the shorter CONSULTA_Carregar overload lends to the full one; the full one can lower
// it to 3 inside a transaction.
constexpr int kTempoLimitePadrao = 270;
// The text a newly created pass-through definition is stored with; CONSULTA_CriarConsultaPassagem
// takes the definition's connection from the same TABELA_CONFIG table.
const QString kSqlInicialPassagem = QStringLiteral("SELECT VERSAO FROM TABELA_CONFIG");

} // namespace

std::unique_ptr<Registros> Camada_BaseDados::CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                               bool vRotinaQueChamaTemTratamentoErro) {
    // A local copy, because the full overload takes the timeout by reference and may overwrite it.
    int tempo = kTempoLimitePadrao;
    return CONSULTA_Carregar(vSQL, vEdit, vRotinaQueChamaTemTratamentoErro, tempo);
}

// Returns null when the database is closed, or when an ErroBanco is caught and handled here. The
// error is thrown on instead when vRotinaQueChamaTemTratamentoErro is set. vTimeOut is both read
// and written: inside a transaction the caller's variable comes back as 3. On the file dialect
// vEdit picks dynamic or instantaneous records. On the server, edits open directly, while plain
// reads first make sure the pass-through definition exists.
std::unique_ptr<Registros> Camada_BaseDados::CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                               bool vRotinaQueChamaTemTratamentoErro,
                                                               int& vTimeOut) {
    // A closed database returns before Erro_Limpar, so the previous error state is left as it was.
    if (!aberto())
        return nullptr;
    Erro_Limpar();
    if (EmTransacao)
        vTimeOut = 3;
    // Worked on as a copy, so the SQL appended to the error report is the text as last rewritten,
    // not the caller's.
    QString sql = vSQL;
    try {
        if (!dialeto().noServidor()) {
            // On the file dialect the TABELA_ shortcut below does not apply: a bare table name
            // goes to abrirRegistros unchanged.
            return BancoDados->abrirRegistros(sql,
                                              vEdit ? TipoRegistros::Dinamico : TipoRegistros::Instantaneo);
        }
        // A case-insensitive match on the first seven characters turns a bare name into a full
        // read, e.g. "tabela_mov" becomes "SELECT * FROM tabela_mov".
        if (sql.left(7).toUpper() == u"TABELA_")
            sql = QStringLiteral("SELECT * FROM ") + sql;
        // Editable reads skip the pass-through definition and go straight to abrirNoServidor with
        // true.
        if (vEdit)
            return abrirNoServidor(sql, true, vTimeOut);
        // The stored definition names the read's route and connection; the text goes to the server
        // directly, without being written into the file first.
        CONSULTA_CriarConsultaPassagem(false);
        sql = textoLeituraServidor(sql);
        return abrirNoServidor(sql, false, vTimeOut);
    } catch (const ErroBanco& e) {
        // The failure is recorded on both paths, before deciding whether to rethrow or report.
        registrarFalha(e);
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        // Otherwise the error is loaded and reported here with the SQL appended, and the caller
        // only sees nullptr.
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_Carregar"), QString(), false, false, true,
                    QStringLiteral(" SQL = ") + sql);
        return nullptr;
    }
}

// Gives false for a closed database, an unknown name or a lookup that throws, so false does not
// tell these cases apart.
bool Camada_BaseDados::Func_Existe_Consulta(const QString& nome) {
    try {
        return aberto() && BancoDados->consulta(nome).has_value();
    } catch (const ErroBanco&) {
        return false;
    }
}

// Each executable gets its own two definitions, named from nomeExecutavel on first use; vExecutar
// picks which one to check. A missing definition is created with the connection of TABELA_CONFIG.
// An existing one is rewritten only when its connection differs; otherwise it is left untouched.
// Failures are reported here and never thrown, so the caller's read goes ahead anyway.
void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar) {
    // trimmed() means a name holding only spaces is also replaced.
    if (cConsultaExecutar.trimmed().isEmpty())
        cConsultaExecutar = QStringLiteral("ConsultaExecutar") + nomeExecutavel();
    if (cConsultaPadrao.trimmed().isEmpty())
        cConsultaPadrao = QStringLiteral("ConsultaPadrao") + nomeExecutavel();
    const QString nome = vExecutar ? cConsultaExecutar : cConsultaPadrao;
    try {
        const auto config = BancoDados->tabela(QStringLiteral("TABELA_CONFIG"));
        // Without TABELA_CONFIG the connection is empty, and definitions are stored or compared
        // against an empty connection.
        const QString conexao = config ? config->conexao : QString();
        const auto existente = BancoDados->consulta(nome);
        if (!existente) {
            BancoDados->gravarConsulta({nome, kSqlInicialPassagem, conexao, 60, true});
        } else if (existente->conexao != conexao) {
            // A definition left by an earlier link follows the file's current link.
            DefConsulta atualizada = *existente;
            // The copy keeps every other stored field; only the connection and retornaRegistros
            // change.
            atualizada.conexao = conexao;
            atualizada.retornaRegistros = true;
            BancoDados->gravarConsulta(atualizada);
        }
    } catch (const ErroBanco& e) {
        registrarFalha(e);
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_CriarConsultaPassagem"), QString(), false,
                    false, true, QString());
    }
}

// Returns true when no row matches (EOF), and false when a row is found or a failure is handled
// here. The three strings are pipe-separated and paired by position: fields "UN|CODIGO", values
// "3|ABC" and formats "0|1" give "WHERE UN = 3 AND CODIGO = " followed by textoSql("ABC").
// vRecordset is replaced with the editable result.
bool Camada_BaseDados::CONSULTA_Seek(std::unique_ptr<Registros>& vRecordset, const QString& vTabela,
                                     const QString& vIndex, const QString& vCampos, const QString& vValores,
                                     const QString& vFormato, bool vRotinaQueChamaTemTratamentoErro) {
    if (!aberto())
        return false;
    Erro_Limpar();
    try {
        const QStringList campos = vCampos.split(u'|');
        // Guarded because splitting an empty string yields one empty element, which would build
        // "campo = ".
        const QStringList valores = vValores.isEmpty() ? QStringList() : vValores.split(u'|');
        const QStringList formatos = vFormato.split(u'|');
        // With no values, or more than the dialect's key columns, no query runs: the answer is the
        // current recordset's EOF, or true when there is none.
        if (valores.isEmpty())
            return vRecordset ? vRecordset->EOF_() : true;
        if (valores.size() > dialeto().colunasChaveMaximas())
            return vRecordset ? vRecordset->EOF_() : true;

        // Both dialects find the rows with a query on the key's columns: the embedded engine has
        // no seek on an index of its own, and the query gives the same rows.
        QString condicao;
        for (int i = 0; i < valores.size(); ++i) {
            if (!condicao.trimmed().isEmpty())
                condicao += QStringLiteral(" AND ");
            // value() gives an empty name or format when a list is shorter than the values; an
            // empty format leaves the value unquoted.
            const QString campo = campos.value(i).trimmed();
            const QString valor = valores.at(i);
            // "NULL" in any letter case becomes Con_IsNull rather than a comparison.
            if (valor.toUpper() == u"NULL")
                condicao += Con_IsNull(campo, false);
            else if (formatos.value(i) == u"1")
                condicao += campo + QStringLiteral(" = ") + textoSql(valor);
            else
                condicao += campo + QStringLiteral(" = ") + valor;
        }
        Q_UNUSED(vIndex);
        // Editable, with errors thrown so that this method's own flag decides how they are
        // handled.
        vRecordset = CONSULTA_Carregar(
            QStringLiteral("SELECT * FROM ") + vTabela + QStringLiteral(" WHERE ") + condicao, true, true);
        return vRecordset->EOF_();
    } catch (const ErroBanco& e) {
        registrarFalha(e);
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.CONSULTA_Seek"), QString(), false, false, true,
                    QString());
        return false;
    }
}

// The flag is chosen by dialect. Only a non-empty result of exactly one row is moved to its last
// row and back, ending on the first; anything else, including null, is left alone.
void Camada_BaseDados::CONSULTA_Refresh(Registros* vRecordset, bool vNoAccess, bool vNoSQLServer) {
    if (!vRecordset)
        return;
    const bool pedido = dialeto().noServidor() ? vNoSQLServer : vNoAccess;
    if (pedido && !vRecordset->EOF_() && vRecordset->RecordCount() == 1) {
        vRecordset->MoveLast();
        vRecordset->MoveFirst();
    }
}

// Deletes every stored definition whose connection is set and whose name contains the executable's
// name, which matches the pass-through definitions built above. Any failure ends the loop
// silently.
void Camada_BaseDados::CONSULTA_Limpar() {
    if (!aberto())
        return;
    try {
        for (const QString& nome : BancoDados->consultas()) {
            const auto c = BancoDados->consulta(nome);
            if (c && !c->conexao.trimmed().isEmpty() && nome.contains(nomeExecutavel()))
                BancoDados->excluirConsulta(nome);
        }
    } catch (const ErroBanco&) {
    }
}

// Returns -1 for an unknown table or column, a null length or any ErroBanco. The file dialect
// compares names case-insensitively; the server query uppercases both sides.
int Camada_BaseDados::CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo) {
    try {
        if (!dialeto().noServidor()) {
            const auto def = definicaoTabela(vTabela);
            if (!def)
                return -1;
            for (const DefCampo& c : def->campos)
                if (c.nome.compare(vCampo, Qt::CaseInsensitive) == 0)
                    return c.tamanho;
            return -1;
        }
        // The server keeps unquoted names in lower case.
        auto rs = CONSULTA_Carregar(
            QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
                           "WHERE TABLE_SCHEMA = CURRENT_SCHEMA AND UPPER(TABLE_NAME) = UPPER(") +
                textoSql(vTabela) + QStringLiteral(") AND UPPER(COLUMN_NAME) = UPPER(") + textoSql(vCampo) +
                u')',
            false, true);
        if (!rs || rs->EOF_())
            return -1;
        const QVariant v = rs->campo(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"));
        return v.isNull() ? -1 : v.toInt();
    } catch (const ErroBanco&) {
        return -1;
    }
}

// When the database is closed, the name is unknown or the lookup fails, nome itself comes back
// unchanged.
QString Camada_BaseDados::Func_Get_SQL_Consulta(const QString& nome) {
    try {
        if (aberto())
            if (const auto c = BancoDados->consulta(nome))
                return c->sql;
    } catch (const ErroBanco&) {
    }
    return nome;
}
