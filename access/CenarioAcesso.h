#pragma once

#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "ClassPermissoes.h"
#include "MotorSQLite.h"
#include "UsuarioLogado.h"
#include "mod_Biometria.h"
#include "mod_Cust_Modulo.h"

#include <ostream>

// A fresh Tarvo.mdb in the scratch folder, with the tables the test creates through the suite's
// builder; the process-wide layer opened on it; a second connection (motor) for arranging and
// checking rows behind the layer's back; and every process-wide object of access control started
// afresh.
class CenarioAcesso : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        ajustes();
        ambienteTeste.definirAgora(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
        recomecar();
        arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, QStringLiteral(";pwd=cobrinha"));
        motor.abrir(arquivo, QStringLiteral(";pwd=cobrinha"), false);
        motor.executar(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    void TearDown() override {
        recomecar();
        motor.fechar();
        Cenario::TearDown();
    }

    virtual void recomecar() {
        ClassPermissoes::descartarInstancia();
        Camada_BaseDados::descartarInstancia();
        reiniciarUsuarioLogado();
        reiniciarBiometria();
    }

    // The settings of the test: short waits on the file, plus what the test adds.
    void ajustes(const QString& mais = {}) {
        escreverAjustes(QStringLiteral("[banco]\nespera_ocupado_ms=100\n") + mais);
    }

    void criarTabelas(const QStringList& nomes) { BaseSuite::criarTabelas(motor, nomes); }
    void inserir(const QString& tabela, const BaseSuite::Valores& valores) {
        BaseSuite::inserir(motor, tabela, valores);
    }

    // An employee with the password (and the auxiliary one, stored as the continuation of the same
    // enciphering) and the other fields given.
    void cadastrarFuncionario(int codigo, const QString& nome, const QString& senha, const QString& auxiliar,
                              const BaseSuite::Valores& outros) {
        const QString cifrada = fCodificarSenha(senha + auxiliar, true);
        BaseSuite::Valores valores{
            {"CODIGO", codigo},
            {"NOME", nome},
            {"SENHA", cifrada.left(senha.size())},
            {"SENHA_AUXILIAR", auxiliar.isEmpty() ? QVariant() : cifrada.mid(senha.size())}};
        inserir("TABELA_FUN", valores + outros);
    }

    // Opens the process-wide layer on the file (after the test has created its tables).
    Camada_BaseDados& abrirCamada() {
        Camada_BaseDados& c = Camada_BaseDados::instancia();
        c.BASE_Definir(arquivo, QStringLiteral(";pwd=cobrinha"), true, true, false, false, false, false);
        // A scratch file need not survive a power cut: no waiting on the disk for every statement.
        c.BancoDados->executar(QStringLiteral("PRAGMA synchronous = OFF"));
        return c;
    }

    // The values of one column, in rowid order.
    QVariantList coluna(const QString& tabela, const QString& nome, const QString& condicao = {}) {
        return BaseSuite::coluna(motor, tabela, nome, condicao);
    }

    int contar(const QString& tabela, const QString& condicao = {}) {
        return int(coluna(tabela, QStringLiteral("1"), condicao).size());
    }

    // Counts every insert and update made on a table from now on, whoever makes it.
    void contarEscritas(const QString& tabela) {
        motor.executar(QStringLiteral("CREATE TABLE IF NOT EXISTS teste_escritas (tabela TEXT, tipo TEXT)"));
        for (const char* tipo : {"INSERT", "UPDATE"})
            motor.executar(QStringLiteral("CREATE TRIGGER teste_%1_%2 AFTER %2 ON %1 BEGIN "
                                          "INSERT INTO teste_escritas VALUES ('%1', '%2'); END")
                               .arg(tabela, QLatin1String(tipo)));
    }
    int escritas(const QString& tabela, const QString& tipo = {}) {
        return contar(QStringLiteral("teste_escritas"),
                      QStringLiteral("tabela = '") + tabela + u'\'' +
                          (tipo.isEmpty() ? QString() : QStringLiteral(" AND tipo = '") + tipo + u'\''));
    }

    QString arquivo;
    MotorSQLite motor;
};
