// The edit buffer: a record built field by field, each value kept with the kind its type code
// gives it, and written by an insert or an update that binds the values. The dialect's literals
// are written only for the text a report shows (and Func_Get_SQL_EDITAR_Executar_UPDATE).

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "DataOle.h"
#include "LeitorNumeros.h"
#include "MapaErros.h"
#include "Moeda.h"
#include "ServidorBanco.h"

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

// A number as SQL writes it ("-42", "10.5"), kept whole in 64 bits when it is whole and fits:
// the engines bind it as the literal would have stood.
ValorEdicao numeroEdicao(const QString& texto, int tipo) {
    ValorEdicao v;
    v.forma = ValorEdicao::Forma::Numero;
    v.tipo = tipo;
    v.texto = texto;
    if (!texto.contains(u'.')) {
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        if (ok)
            v.inteiro = n;
    }
    return v;
}

ValorEdicao valorDaForma(ValorEdicao::Forma forma, int tipo, const QString& texto = {}) {
    ValorEdicao v;
    v.forma = forma;
    v.tipo = tipo;
    v.texto = texto;
    return v;
}

ValorEdicao dataEdicao(const DiaHora& data, bool comHora, int tipo, const QString& texto) {
    ValorEdicao v = valorDaForma(ValorEdicao::Forma::Data, tipo, texto);
    v.data = data;
    v.comHora = comHora;
    return v;
}

} // namespace

// A value of type code 6 ("written as it stands"): a number or bytes as such, a boolean or a date
// as the dialect writes them, and anything else as text. A copied row's column reaches here with
// whatever text it holds, which must stay a value.
ValorEdicao Camada_BaseDados::valorOutro(const QVariant& valor, const QString& texto) const {
    switch (valor.typeId()) {
    case QMetaType::QByteArray: {
        ValorEdicao v = valorDaForma(ValorEdicao::Forma::Bytes, 6);
        v.bytes = valor.toByteArray();
        return v;
    }
    case QMetaType::Bool: {
        ValorEdicao v = valorDaForma(ValorEdicao::Forma::Booleano, 6);
        v.booleano = valor.toBool();
        return v;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        if (const auto d = lerDataHoraTexto(texto))
            return dataEdicao(*d, texto.size() >= 12, 6, texto);
        // Not a date the dialect can write: the text goes as the dialect has it.
        return valorDaForma(ValorEdicao::Forma::Expressao, 6,
                            Con_DataHora(texto, texto.size() >= 12, true, true, false));
    default:
        break;
    }
    if (ehNumero(valor) || numeroLiteral(texto)) {
        if (!numeroLiteral(texto))
            throw erroNumerado(NumeroErro::Estouro); // a double that is not a finite number
        return numeroEdicao(texto, 6);
    }
    return valorDaForma(ValorEdicao::Forma::Texto, 6, texto);
}

ValorEdicao Camada_BaseDados::valorEdicao(const QVariant& vValor, int vTipo) const {
    if (!vValor.isValid() || vValor.isNull())
        return valorDaForma(ValorEdicao::Forma::Nulo, vTipo);
    const QString texto = textoDoValor(vValor).trimmed();
    switch (vTipo) {
    case 0:
        return valorDaForma(ValorEdicao::Forma::Texto, vTipo, texto);
    case 1:
        // Written as it stands, so it must be a number: outside text never becomes SQL.
        if (!numeroLiteral(texto))
            tipoIncompativel();
        return numeroEdicao(texto, vTipo);
    case 2:
        if (ehNumero(vValor)) {
            // A number already: no text round trip, where "1.001" would read as a thousand.
            return numeroEdicao(moeda(vValor.toDouble()).textoSql(), vTipo);
        }
        if (texto.contains(u'/') || texto.contains(u'*') || texto.contains(u'-') || texto.contains(u'+')) {
            if (!expressaoAritmetica(texto))
                tipoIncompativel();
            QString expressao = texto;
            return valorDaForma(ValorEdicao::Forma::Expressao, vTipo, Con_Valor(expressao, false));
        }
        return numeroEdicao(moedaDoTexto(texto).textoSql(), vTipo);
    case 3:
    case 4: {
        const auto d = lerDataHoraTexto(texto);
        if (!d)
            tipoIncompativel();
        return dataEdicao(*d, vTipo == 4, vTipo, texto);
    }
    case 5: {
        ValorEdicao v = valorDaForma(ValorEdicao::Forma::Booleano, vTipo);
        v.booleano = paraBooleano(vValor);
        return v;
    }
    case 6:
        return valorOutro(vValor, texto);
    default:
        // Any other code writes nothing where the value goes.
        return valorDaForma(ValorEdicao::Forma::Expressao, vTipo);
    }
}

QString Camada_BaseDados::literalEdicao(const ValorEdicao& valor) const {
    switch (valor.forma) {
    case ValorEdicao::Forma::Nulo:
        return QStringLiteral("NULL");
    case ValorEdicao::Forma::Texto:
        return Con_Texto(valor.texto);
    case ValorEdicao::Forma::Numero: {
        if (valor.tipo != 2)
            return valor.texto;
        QString numero = valor.texto;
        return Con_Valor(numero, false);
    }
    case ValorEdicao::Forma::Data:
        return Con_DataHora(valor.texto, valor.comHora, true, true, false);
    case ValorEdicao::Forma::Booleano:
        return Con_Boolean(valor.booleano);
    case ValorEdicao::Forma::Bytes:
        return QStringLiteral("X'") + QString::fromLatin1(valor.bytes.toHex()) + u'\'';
    case ValorEdicao::Forma::Expressao:
        return valor.texto;
    }
    return {};
}

QString Camada_BaseDados::textoDoBuffer(const InstrucaoEdicao& instrucao) const {
    return textoEdicao(instrucao, [this](const ValorEdicao& v) { return literalEdicao(v); });
}

InstrucaoEdicao Camada_BaseDados::instrucaoDoBuffer(bool insercao, const QString& vTabela) const {
    InstrucaoEdicao instrucao;
    instrucao.insercao = insercao;
    instrucao.tabela = vTabela;
    instrucao.campos.reserve(EditarCampoValor.size());
    instrucao.valores.reserve(EditarCampoValor.size());
    for (const Camada_BaseDados_Estrutura& item : EditarCampoValor) {
        instrucao.campos.append(item.comCampo);
        instrucao.valores.append(item.comValor);
    }
    return instrucao;
}

long Camada_BaseDados::executarEdicaoNoServidor(const InstrucaoEdicao& instrucao, int tempoLimite,
                                                std::optional<qint64>& numero) {
    ServidorBanco& s = servidor();
    s.definirTempoLimite(tempoLimite);
    const long afetados = s.executarEdicao(instrucao, numero);
    // A value given to the identity column itself: the server's numbering has to skip it.
    if (instrucao.identidadeExplicita && afetados > 0)
        s.avancarNumeracao(instrucao.tabela);
    return afetados;
}

// --- The edit buffer ------------------------------------------------------------------------------

void Camada_BaseDados::EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, int vTipo) {
    // A value that does not convert raises the conversion error here, before anything is appended.
    Camada_BaseDados_Estrutura item;
    item.AddCampoValor(vCampo, valorEdicao(vValor, vTipo));
    EditarCampoValor.append(std::move(item));
}

void Camada_BaseDados::EDITAR_Limpar() {
    EditarCampoValor.clear();
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio) {
    InstrucaoEdicao instrucao = instrucaoDoBuffer(true, vTabela);
    const QString tabela = vTabela.toUpper();
    instrucao.identidadeExplicita =
        dialeto().identidadeExplicita() && (bInsert_Key_Unidade_Negocio || tabela == u"TABELA_OPER");
    // A counter table's new row comes back numbered with the insert itself: the exchange of its
    // code finds the row by that number.
    const Contador* contador = vCopiandoRegistro ? nullptr : contadorDaTabela(tabela);
    if (contador)
        instrucao.colunaNumerada = colunaNumerada(*contador);
    QString comando;
    executarComando(comando, &instrucao, vRotinaQueChamaTemTratamentoErro, false, true, 270);
    EDITAR_Limpar();
    if (vCopiandoRegistro)
        return;
    m_tabelaInserida = tabela;
    if (contador)
        trocarCodigoTemporario(*contador);
}

QString Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                                              bool vRotinaQueChamaTemTratamentoErro,
                                                              bool vRodarComoAccess, int vTimeOut) const {
    Q_UNUSED(vRotinaQueChamaTemTratamentoErro);
    Q_UNUSED(vRodarComoAccess);
    Q_UNUSED(vTimeOut);
    InstrucaoEdicao instrucao = instrucaoDoBuffer(false, vTabela);
    instrucao.condicao = vWhere;
    return textoDoBuffer(instrucao);
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                              int vTimeOut) {
    if (vWhere.trimmed().isEmpty() && !semCondicaoPermitida(vTabela)) {
        MsgBox(QStringLiteral("Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!"),
               Estilo::Critico, QStringLiteral("ATENÇÃO!"));
        return;
    }
    InstrucaoEdicao instrucao = instrucaoDoBuffer(false, vTabela);
    instrucao.condicao = vWhere;
    QString comando;
    executarComando(comando, &instrucao, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, true, vTimeOut);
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
            if (dialeto().noServidor())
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
