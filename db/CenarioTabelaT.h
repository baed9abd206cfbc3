#pragma once

#include "BaseSuite.h"
#include "Cenario.h"
#include "MotorSQLite.h"
#include "Semente.h"

#include <sqlite3.h>

// A fresh embedded file with one table T (K TEXT, V DOUBLE, N LONG, C CURRENCY) opened by the
// engine under test, for the tests of the statements the engine keeps prepared.
class CenarioTabelaT : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        escreverAjustes("[banco]\nespera_abertura_ms=100\nespera_ocupado_ms=100\n");
        arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        motor.abrir(arquivo, ";pwd=cobrinha", false);
        motor.executar("CREATE TABLE T (K TEXT(10), V DOUBLE, N LONG, C CURRENCY)");
    }

    // Runs a statement on the engine's connection as prepared from its own text.
    void direto(const QString& sql) {
        ASSERT_EQ(sqlite3_exec(motor.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(motor.handle());
    }

    // The literals given and 300 random decimals after them.
    static QStringList comDecimaisAleatorios(QStringList literais) {
        AleatorioDoTeste aleatorio;
        for (int i = 0; i < 300; ++i)
            literais
                << QStringLiteral("%1.%2").arg(aleatorio->bounded(100000)).arg(aleatorio->bounded(10000));
        return literais;
    }

    // With literal i already stored by the engine in V and C of row "m<i>", stores it from the text
    // as it stands in row "d<i>", and checks that both rows hold the same values, of the same
    // storage class. comoGravado names the engine's way in the failure messages.
    void conferirComOTexto(const QStringList& literais, const char* comoGravado) {
        for (int i = 0; i < literais.size(); ++i)
            direto(QStringLiteral("INSERT INTO T (K, V, C) VALUES ('d%1', %2, %2)").arg(i).arg(literais[i]));
        auto r =
            motor.abrirRegistros("SELECT M.K, M.V, D.V, M.C, D.C, TYPEOF(M.C), TYPEOF(D.C) FROM T M JOIN T "
                                 "D ON D.K = 'd' || SUBSTR(M.K, 2) "
                                 "WHERE M.K LIKE 'm%' ORDER BY M.K",
                                 TipoRegistros::Instantaneo);
        int comparados = 0;
        for (; !r->EOF_(); r->MoveNext(), ++comparados) {
            const QString literal = literais.value(r->campo(0).toString().mid(1).toInt());
            EXPECT_TRUE(r->campo(1) == r->campo(2) && r->campo(3) == r->campo(4) &&
                        r->campo(5) == r->campo(6))
                << literal.toStdString() << ": " << comoGravado << " " << r->campo(1).toString().toStdString()
                << " " << r->campo(3).toString().toStdString() << " (" << r->campo(5).toString().toStdString()
                << "), from the text " << r->campo(2).toString().toStdString() << " "
                << r->campo(4).toString().toStdString() << " (" << r->campo(6).toString().toStdString()
                << ")";
        }
        EXPECT_EQ(comparados, literais.size()) << "every literal was stored both ways";
    }

    QString arquivo;
    MotorSQLite motor;
};
