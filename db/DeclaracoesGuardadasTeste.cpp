#include "CenarioTabelaT.h"

namespace {

// A number of the edit buffer as SQL writes it: bound whole when it is whole and fits.
ValorEdicao numero(const QString& texto) {
    ValorEdicao v;
    v.forma = ValorEdicao::Forma::Numero;
    v.texto = texto;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (ok && !texto.contains(u'.'))
        v.inteiro = n;
    return v;
}

ValorEdicao texto(const QString& t) {
    ValorEdicao v;
    v.forma = ValorEdicao::Forma::Texto;
    v.texto = t;
    return v;
}

InstrucaoEdicao insercao(const QStringList& campos, const QList<ValorEdicao>& valores) {
    InstrucaoEdicao i;
    i.tabela = QStringLiteral("T");
    i.campos = campos;
    i.valores = valores;
    return i;
}

// The edit buffer's statements run with their values bound, kept prepared by their text: the same
// values stored as the literals would have stored, and no lock kept between runs.
class EdicoesGuardadas : public CenarioTabelaT {};

TEST_F(EdicoesGuardadas, NumerosLigadosValemOMesmoQueNoTexto) {
    // Numbers as the layer writes them and others, each stored once bound through the edit
    // buffer's statement and once from the text as it stands: the values must be the same to the
    // last bit, and of the same storage class.
    const QStringList literais =
        comDecimaisAleatorios({"0.1", "7.38", "123456789.0001", "5", "-42", "0.30000000000000004", "-2.5",
                               "007", "99999999999999999999", "+3", "-9223372036854775808"});
    for (int i = 0; i < literais.size(); ++i) {
        std::optional<qint64> numerado;
        motor.executarEdicao(insercao({"K", "V", "C"}, {texto(QStringLiteral("m%1").arg(i)),
                                                        numero(literais[i]), numero(literais[i])}),
                             numerado);
    }
    conferirComOTexto(literais, "bound");
}

TEST_F(EdicoesGuardadas, NenhumaTravaEntreEdicoes) {
    std::optional<qint64> numerado;
    for (const char* k : {"a", "b"})
        motor.executarEdicao(insercao({"K", "N"}, {texto(k), numero("1")}), numerado);
    motor.abrirRegistros("SELECT * FROM T WHERE N > 0", TipoRegistros::Instantaneo);
    ASSERT_TRUE(motor.tabela("T").has_value()); // steps its catalogue reads once
    sqlite3* outro = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &outro), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE; INSERT INTO T (K) VALUES ('c'); COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << "another connection writes at once: " << sqlite3_errmsg(outro);
    sqlite3_close(outro);
    motor.fechar();
    MotorSQLite exclusivo;
    EXPECT_NO_THROW(exclusivo.abrir(arquivo, ";pwd=cobrinha", true)) << "closing let go of every statement";
}

TEST_F(EdicoesGuardadas, MudancaDeEsquemaEntreEdicoes) {
    std::optional<qint64> numerado;
    motor.executarEdicao(insercao({"K", "N"}, {texto("a"), numero("1")}), numerado);
    EXPECT_EQ(
        motor.abrirRegistros("SELECT * FROM T WHERE N = 1", TipoRegistros::Instantaneo)->campos().size(), 4);
    direto("ALTER TABLE T ADD COLUMN Z TEXT(5)");
    auto r = motor.abrirRegistros("SELECT * FROM T WHERE N = 1", TipoRegistros::Instantaneo);
    EXPECT_EQ(r->campos().size(), 5) << "a kept statement is prepared again for the new schema";
    direto("ALTER TABLE T DROP COLUMN N");
    try {
        motor.executarEdicao(insercao({"K", "N"}, {texto("b"), numero("2")}), numerado);
        ADD_FAILURE() << "the kept insert names a column the table no longer has";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.descricao.contains("N")) << e.descricao.toStdString();
    }
    motor.executarEdicao(insercao({"K", "Z"}, {texto("c"), texto("z")}), numerado);
    EXPECT_EQ(motor.abrirRegistros("SELECT Z FROM T WHERE K = 'c'", TipoRegistros::Instantaneo)->campo(0),
              "z");
}

} // namespace
