#pragma once

#include "Camada_BaseDados.h"
#include "CenarioLojaDemo.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <memory>

// The demo shop on either engine, a layer opened on it as the program opens it, and a DesmArq.dat
// the test writes. The demo defines 100 (ten cuts, 101..110) and 200 (five cuts).
class CenarioVinculacao : public CenarioLojaDemo {
protected:
    void SetUp() override {
        CenarioLojaDemo::SetUp();
        ambienteTeste.definirAgora(QDateTime(QDate(2026, 2, 13), QTime(9, 30)));
        camada = std::make_unique<Camada_BaseDados>();
        camada->BASE_Definir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), true, true, false, false,
                             false, false);
    }
    void TearDown() override {
        camada.reset();
        CenarioLojaDemo::TearDown();
    }

    // Writes DesmArq.dat in Windows-1252 bytes as given (lines ended by CR LF by the caller).
    QString escreverArquivo(const QByteArray& conteudo, const QString& nome = QStringLiteral("DesmArq.dat")) {
        QFile f(caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho(nome);
    }
    bool existe(const QString& nome) const { return QFile::exists(caminho(nome)); }

    // The definitions, one "produto/subproduto=porcentagem" each, sorted.
    QStringList definicoes() {
        QStringList lista;
        auto r = camada->CONSULTA_Carregar(
            QStringLiteral("SELECT produto, subproduto, porcentagem FROM tabela_bravent"), false, true);
        for (; !r->EOF_(); r->MoveNext())
            lista << r->campo(0).toString() + u'/' + r->campo(1).toString() + u'=' +
                         QString::number(r->campo(2).toDouble());
        lista.sort();
        return lista;
    }

    std::unique_ptr<Camada_BaseDados> camada;
};

// The demo's definitions before any import.
inline QStringList definicoesDaDemo() {
    QStringList lista = {"100/101=6",  "100/102=2",  "100/103=8",  "100/104=3",  "100/105=15",
                         "100/106=7",  "100/107=9",  "100/108=12", "100/109=6",  "100/110=32",
                         "200/108=25", "200/109=10", "200/201=30", "200/202=15", "200/203=5"};
    lista.sort();
    return lista;
}
