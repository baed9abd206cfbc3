// Commands and record editing: every write of the database, either a whole command or a record
// built field by field in the edit buffer, whose typed literals are the only way a value gets
// into the text of a command.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "DataOle.h"
#include "LeitorNumeros.h"
#include "MapaErros.h"
#include "Moeda.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Tables whose rows all share one configuration: an update of the whole table is what is meant.
bool semCondicaoPermitida(const QString& tabela) {
    const QString t = tabela.toUpper();
    return t == u"TABELA_NF" || t == u"TABELA_CONFIG";
}

// The value as the suite's runtime writes it into text: dates day first (the time only when there
// is one), numbers with a full stop and without exponent.
QString textoDoValor(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return textoData(valor.toDate(), u"dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        return textoDataHora(d, d.time() == QTime(0, 0) ? u"dd/MM/yyyy" : u"dd/MM/yyyy HH:mm:ss");
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return valor.toString();
    }
}

bool ehNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void tipoIncompativel() {
    throw erroNumerado(NumeroErro::TipoIncompativel);
}

// The value as currency; one that does not fit raises the overflow error here, so that no
// wrapped figure and no malformed literal ever reaches a statement.
Moeda moeda(double valor) {
    const auto m = Moeda::converter(valor);
    if (!m)
        throw erroNumerado(NumeroErro::Estouro);
    return *m;
}

// A number as the suite types it: "10,5", "1.234,56", or a plain "10.5".
Moeda moedaDoTexto(const QString& texto) {
    const auto v = lerNumero(texto, FormaNumero::BrasileiraOuPonto);
    if (!v)
        tipoIncompativel();
    return moeda(*v);
}

// A whole or decimal number written as SQL reads it.
bool numeroLiteral(const QString& texto) {
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?\d+(?:\.\d+)?$)"));
    return re.match(texto).hasMatch();
}

// An arithmetic expression of numbers and column names: operands and operators alternate, so no
// second clause, subquery or quoted text can ride along.
bool expressaoAritmetica(const QString& texto) {
    static const QRegularExpression peca(
        QStringLiteral(R"(\s*(?:(\d+(?:[.,]\d+)*)|([A-Za-z_][A-Za-z0-9_.]*)|([-+*/])|([()]))\s*)"));
    qsizetype pos = 0;
    bool esperaOperando = true;
    int nivel = 0;
    while (pos < texto.size()) {
        const auto m = peca.match(texto, pos, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            return false;
        pos = m.capturedEnd();
        if (m.hasCaptured(1) || m.hasCaptured(2)) {
            if (!esperaOperando)
                return false;
            esperaOperando = false;
        } else if (m.hasCaptured(3)) {
            const QString op = m.captured(3);
            if (esperaOperando && op != u"-" && op != u"+")
                return false;
            esperaOperando = true;
        } else if (m.captured(4) == u"(") {
            if (!esperaOperando)
                return false;
            ++nivel;
        } else {
            if (esperaOperando || --nivel < 0)
                return false;
        }
    }
    return !esperaOperando && nivel == 0;
}

bool paraBooleano(const QVariant& valor) {
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString t = valor.toString().trimmed();
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    if (ok)
        return n != 0;
    const QString p = t.toUpper();
    if (p == u"TRUE" || p == u"VERDADEIRO")
        return true;
    if (p == u"FALSE" || p == u"FALSO")
        return false;
    tipoIncompativel();
}

} // namespace

// The literal of a value of type code 6 ("written as it stands"): a number or bytes as such, a
// boolean or a date as the dialect writes it, and anything else as quoted text. A copied row's
// column reaches here with whatever text it holds, which must stay a value.
QString Camada_BaseDados::literalOutro(const QVariant& valor, const QString& texto) const {
    switch (valor.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QString::fromLatin1(valor.toByteArray().toHex()) + u'\'';
    case QMetaType::Bool:
        return Con_Boolean(valor.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Con_DataHora(texto, texto.size() >= 12, true, true, false);
    default:
        break;
    }
    if (ehNumero(valor) || numeroLiteral(texto)) {
        if (!numeroLiteral(texto))
            throw erroNumerado(NumeroErro::Estouro); // a double that is not a finite number
        return texto;
    }
    return Con_Texto(texto);
}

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

void Camada_BaseDados_Estrutura::AddCampoValor(const QString& newCampo, const QString& newValor) {
    comCampo = newCampo;
    comValor = newValor;
}

// --- Commands -----------------------------------------------------------------------------------

void Camada_BaseDados::COMANDO_Executar(const QString& vSQL, bool vRotinaQueChamaTemTratamentoErro) {
    QString sql = vSQL;
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, false, true, 270);
}

void Camada_BaseDados::COMANDO_Executar(QString& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                                        bool vRodarComoAccess, bool vDefinirIdioma, int vTimeOut) {
    if (!aberto())
        return;
    Erro_Limpar();
    RegistrosAfetados = 0;
    m_numeroAutomatico.reset();
    try {
        // Run "as on the file" in server mode, the command goes where its table's rows are: the
        // server for a linked table, the file only for a table of the file itself.
        const bool noArquivo =
            TipoBancoDados == Dialeto::Access || (vRodarComoAccess && tabelaDoArquivo(vSQL));
        if (noArquivo || vRodarComoAccess) {
            const long afetados = noArquivo ? BancoDados->executar(vSQL) : executarNoServidor(vSQL, vTimeOut);
            // Looked at without an upper-case copy of the whole statement: the layer runs one per row.
            const bool insercao = vSQL.left(6).compare(u"INSERT", Qt::CaseInsensitive) == 0;
            if (afetados == 0 && insercao && !vSQL.contains(u"MS ACCESS;DATABASE", Qt::CaseInsensitive)) {
                // An insert that writes nothing counts as a duplicate key, also one that copies
                // the rows of a query that selects none.
                EDITAR_Limpar();
                throw ErroBanco(
                    NumeroErro::ChaveDuplicada,
                    QStringLiteral("As alterações solicitadas para a tabela não tiveram êxito porque "
                                   "criariam valores duplicados no índice, chave primária ou relação.") +
                        QStringLiteral("\r\n\r\nRecordsAffected = 0\r\nComando: ") + vSQL);
            }
            RegistrosAfetados = afetados;
            if (insercao && noArquivo)
                m_numeroAutomatico = BancoDados->ultimoNumeroAutomatico();
        } else {
            // The server reports the rows affected by the batch itself; the batch as sent goes
            // back to the caller.
            CONSULTA_CriarConsultaPassagem(true);
            if (vDefinirIdioma && !Con_Idioma().trimmed().isEmpty())
                vSQL = Con_Idioma() + QStringLiteral("\r\n") + vSQL;
            RegistrosAfetados = executarNoServidor(vSQL, vTimeOut);
        }
    } catch (const ErroBanco& e) {
        registrarFalha(e);
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        const bool cheio = TipoBancoDados != Dialeto::Access && !e.lista.isEmpty() &&
                           (e.lista.first().numero == NumeroErro::BancoCheio ||
                            e.lista.first().numero == NumeroErro::BancoSemRecursos);
        Erro_Carregar(e);
        if (cheio)
            ErroDescricao = QStringLiteral("(Tamanho do banco de dados atingiu o limite de dados)");
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.COMANDO_Executar"), Func_Get_Error_DAO(), false,
                    false, true, QStringLiteral(" SQL = ") + vSQL);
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

// --- The edit buffer ------------------------------------------------------------------------------

void Camada_BaseDados::EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, int vTipo) {
    QString literal;
    if (!vValor.isValid() || vValor.isNull()) {
        literal = QStringLiteral("NULL");
    } else {
        const QString texto = textoDoValor(vValor).trimmed();
        switch (vTipo) {
        case 0:
            literal = Con_Texto(texto);
            break;
        case 1:
            // Written as it stands, so it must be a number: outside text never becomes SQL.
            if (!numeroLiteral(texto))
                tipoIncompativel();
            literal = texto;
            break;
        case 2: {
            QString valor;
            if (ehNumero(vValor)) {
                // A number already: no text round trip, where "1.001" would read as a thousand.
                valor = moeda(vValor.toDouble()).textoSql();
            } else if (texto.contains(u'/') || texto.contains(u'*') || texto.contains(u'-') ||
                       texto.contains(u'+')) {
                if (!expressaoAritmetica(texto))
                    tipoIncompativel();
                valor = texto;
            } else {
                valor = moedaDoTexto(texto).textoSql();
            }
            literal = Con_Valor(valor, false);
            break;
        }
        case 3:
        case 4:
            if (!lerDataHoraTexto(texto))
                tipoIncompativel();
            literal = Con_DataHora(texto, vTipo == 4, true, true, false);
            break;
        case 5:
            literal = Con_Boolean(paraBooleano(vValor));
            break;
        case 6:
            literal = literalOutro(vValor, texto);
            break;
        default:
            break;
        }
    }
    Camada_BaseDados_Estrutura item;
    item.AddCampoValor(vCampo, literal);
    EditarCampoValor.append(item);
}

void Camada_BaseDados::EDITAR_Limpar() {
    EditarCampoValor.clear();
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio) {
    QString campos, valores;
    bool algumCampo = false, algumValor = false;
    for (const Camada_BaseDados_Estrutura& item : std::as_const(EditarCampoValor)) {
        // A separator once something stands before it (checked on the item, not on the whole text).
        if (algumCampo)
            campos += QStringLiteral(", ");
        algumCampo = algumCampo || !item.comCampo.trimmed().isEmpty();
        campos += item.comCampo;
        if (algumValor)
            valores += QStringLiteral(", ");
        algumValor = algumValor || !item.comValor.trimmed().isEmpty();
        valores += item.comValor;
    }
    const QString tabela = vTabela.toUpper();
    QString comando;
    if (TipoBancoDados == Dialeto::SqlServer && (bInsert_Key_Unidade_Negocio || tabela == u"TABELA_OPER")) {
        // The server numbers the identity column itself unless told to take the value given.
        comando = QStringLiteral("INSERT INTO ") + vTabela + QStringLiteral(" (") + campos +
                  QStringLiteral(") OVERRIDING SYSTEM VALUE VALUES (") + valores + u')';
    } else {
        comando = QStringLiteral("INSERT INTO ") + vTabela + QStringLiteral(" (") + campos +
                  QStringLiteral(") VALUES (") + valores + u')';
    }
    COMANDO_Executar(comando, vRotinaQueChamaTemTratamentoErro, false, true, 270);
    EDITAR_Limpar();
    if (vCopiandoRegistro)
        return;
    m_tabelaInserida = tabela;
    if (tabela == u"TABELA_FLUXO")
        Editar_Trocar_CodigoFluxo();
    else if (tabela == u"TABELA_MOV")
        Editar_Trocar_CodigoMov();
    else if (tabela == u"TABELA_MOV_BANCARIA")
        Editar_Trocar_CodigoMovBancaria();
    else if (tabela == u"TABELA_CHEQUE")
        Editar_Trocar_CodigoCheque();
    else if (tabela == u"TABELA_CREDITOS")
        Editar_Trocar_CodigoCredito();
    else if (tabela == u"TABELA_USO_SENHA")
        Editar_Trocar_CodigoSenha();
    else if (tabela == u"TABELA_USO_CUPONS")
        Editar_Trocar_CodigoCupom();
}

QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                                              bool vRotinaQueChamaTemTratamentoErro,
                                                              bool vRodarComoAccess, int vTimeOut) const {
    Q_UNUSED(vRotinaQueChamaTemTratamentoErro);
    Q_UNUSED(vRodarComoAccess);
    Q_UNUSED(vTimeOut);
    QString atribuicoes;
    for (const Camada_BaseDados_Estrutura& item : EditarCampoValor) {
        if (!atribuicoes.trimmed().isEmpty())
            atribuicoes += QStringLiteral(", ");
        atribuicoes += item.comCampo + QStringLiteral(" = ") + item.comValor;
    }
    QString comando = QStringLiteral("UPDATE ") + vTabela + QStringLiteral(" SET ") + atribuicoes;
    if (!vWhere.trimmed().isEmpty())
        comando += QStringLiteral(" WHERE ") + vWhere;
    return comando;
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                              int vTimeOut) {
    if (vWhere.trimmed().isEmpty() && !semCondicaoPermitida(vTabela)) {
        MsgBox(QStringLiteral("Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!"),
               Estilo::Critico, QStringLiteral("ATENÇÃO!"));
        return;
    }
    QString comando = Func_Get_SQL_EDITAR_Executar_UPDATE(vTabela, vWhere, vRotinaQueChamaTemTratamentoErro,
                                                          vRodarComoAccess, vTimeOut);
    COMANDO_Executar(comando, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, true, vTimeOut);
    EDITAR_Limpar();
}

bool Camada_BaseDados::EDITAR_CopiarRegistros(Registros& RSTabelaOrigem, const QString& vRestricoes,
                                              const QString& vNaoNulos,
                                              const QString& vTabelaRecebidaDireto) {
    try {
        QString tabela;
        if (!vTabelaRecebidaDireto.trimmed().isEmpty()) {
            tabela = vTabelaRecebidaDireto.toUpper();
        } else {
            QString nome = RSTabelaOrigem.nome();
            if (TipoBancoDados == Dialeto::SqlServer)
                nome = Func_Get_SQL_Consulta(nome);
            nome = nome.toUpper();
            if (nome.startsWith(u"TABELA_")) {
                tabela = nome;
            } else {
                const qsizetype inicio = nome.indexOf(u"TABELA_");
                if (inicio < 0)
                    throw erroNumerado(NumeroErro::ItemNaoEncontrado, RSTabelaOrigem.nome());
                static const QRegularExpression espaco(QStringLiteral("\\s"));
                const qsizetype fim = nome.indexOf(espaco, inicio);
                tabela = fim < 0 ? nome.mid(inicio) : nome.mid(inicio, fim - inicio);
            }
        }
        const QString restricoes = vRestricoes.toUpper();
        const auto& campos = RSTabelaOrigem.campos();
        for (int i = 0; i < campos.size(); ++i) {
            const QString& nome = campos[i].nome;
            if (!Existe_Campo(tabela, nome))
                continue;
            const QString emVirgulas = u',' + nome.toUpper() + u',';
            if (restricoes.contains(emVirgulas)) {
                if (vNaoNulos.contains(emVirgulas))
                    EDITAR_CampoValor(nome, 0, 1);
                continue;
            }
            const QVariant valor = RSTabelaOrigem.campo(i);
            int tipo = 6;
            switch (campos[i].tipo) {
            case TipoCampo::Booleano:
                tipo = 5;
                break;
            case TipoCampo::Byte:
            case TipoCampo::Inteiro:
            case TipoCampo::Longo:
                tipo = 1;
                break;
            case TipoCampo::Moeda:
            case TipoCampo::Simples:
            case TipoCampo::Duplo:
                tipo = 2;
                break;
            case TipoCampo::Data:
            case TipoCampo::Hora:
                tipo = !valor.isNull() && textoDoValor(valor).trimmed().size() >= 12 ? 4 : 3;
                break;
            case TipoCampo::Texto:
            case TipoCampo::Memorando:
                tipo = 0;
                break;
            default:
                break;
            }
            EDITAR_CampoValor(nome, valor, tipo);
        }
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}
