#pragma once

#include "Ajustes.h"
#include "Cenario.h"
#include "DadosDemo.h"
#include "DadosDemoServidor.h"
#include "PostgresTeste.h"
#include "mod_Cust_Modulo.h"

// Test support: the demo shop in the scratch folder, as the program finds it, on either engine (the
// parameter): the embedded file Tarvo.mdb, or a Tarvo.mdb of links to a database of its own on the
// test server. The user's folder is the scratch folder's "perfil".
class CenarioLojaDemo : public Cenario, public ::testing::WithParamInterface<bool> {
protected:
    bool noServidor() const { return GetParam(); }

    void SetUp() override {
        Cenario::SetUp();
        escreverAjustes(QStringLiteral("[pastas]\nusuario=%1\n").arg(caminho("perfil")));
        const auto cifra = [](const QString& s) { return fCodificarSenha(s, true); };
        if (!noServidor()) {
            DadosDemo::criarBaseDemo(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), cifra);
            return;
        }
        QString erro;
        ASSERT_TRUE(basePg.criar(&erro)) << erro.toStdString();
        qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
        DadosDemoServidor::criarBaseDemo(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(),
                                         QStringLiteral("SERVER=%1;PORT=%2;DATABASE=%3;UID=%4")
                                             .arg(itemConninfoTeste("host"), itemConninfoTeste("port"),
                                                  basePg.nome(), itemConninfoTeste("user")),
                                         cifra);
    }
    void TearDown() override {
        qunsetenv("BRAVENT_SERVIDOR_SENHA");
        Cenario::TearDown();
    }

    BaseTemporariaPg basePg;
};
