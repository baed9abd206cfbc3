#pragma once

#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "MotorSQLite.h"

#include <memory>
#include <ostream>

// Failed comparisons print values readably (texts: see Cenario.h).
inline void PrintTo(const QStringList& lista, std::ostream* saida) {
    *saida << "{\"" << lista.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}
inline void PrintTo(const QVariant& valor, std::ostream* saida) {
    *saida << valor.typeName() << '(' << valor.toString().toStdString() << ')';
}
inline void PrintTo(const QVariantList& lista, std::ostream* saida) {
    *saida << '{';
    for (const QVariant& v : lista) {
        PrintTo(v, saida);
        *saida << ' ';
    }
    *saida << '}';
}

// A test environment whose clock moves on whenever pending events are let run, so that the
// layer's waits end without real time passing.
class AmbienteQueAvanca : public AmbienteTeste {
public:
    void processarEventos() override {
        AmbienteTeste::processarEventos();
        avancar(passoMs);
    }
    qint64 passoMs = 100;
};

// A fresh Tarvo.mdb in the scratch folder, a layer opened on it and a second connection (motor)
// for arranging and checking rows behind the layer's back.
class CenarioCamada : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        escreverAjustes("[banco]\nespera_abertura_ms=100\nespera_ocupado_ms=100\n");
        definirAmbiente(&relogio);
        relogio.definirAgora(QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7)));
        arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        motor.abrir(arquivo, ";pwd=cobrinha", false);
    }

    void TearDown() override {
        camada.reset();
        motor.fechar();
        Camada_BaseDados::descartarInstancia();
        Cenario::TearDown();
    }

    // Opens the layer on the file (after the test has created the tables it needs).
    Camada_BaseDados& abrirCamada() {
        camada = std::make_unique<Camada_BaseDados>();
        camada->BASE_Definir(arquivo, ";pwd=cobrinha", true, true, false, false, false, false);
        return *camada;
    }

    // The values of one column, in rowid order.
    QVariantList coluna(const QString& tabela, const QString& nome, const QString& condicao = {}) {
        auto rs =
            motor.abrirRegistros(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM ") + tabela +
                                     (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) +
                                     QStringLiteral(" ORDER BY rowid"),
                                 TipoRegistros::Instantaneo);
        QVariantList valores;
        for (; !rs->EOF_(); rs->MoveNext())
            valores << rs->campo(0);
        return valores;
    }

    int contar(const QString& tabela) { return coluna(tabela, QStringLiteral("1")).size(); }

    AmbienteQueAvanca relogio;
    QString arquivo;
    MotorSQLite motor;
    std::unique_ptr<Camada_BaseDados> camada;
};
