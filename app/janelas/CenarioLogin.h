#pragma once

#include "CenarioJanelas.h"
#include "LeitorSimulado.h"
#include "mod_Cust_Modulo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// The shop of the login tests: ANA (administrative, "admin", allowed), BETO (manager, "gerente",
// no permission row, theme Preto 2010), CARLOS (neither, "vendedor"), DORA (administrative,
// "dora" with the auxiliary "77", allowed), the master password "tarvo", and the module's code in
// force as the login gate sets it.
class CenarioLogin : public CenarioJanelas {
protected:
    struct Funcionario {
        int codigo;
        const char* nome;
        QString senha;
        QString auxiliar;
        bool administrativo;
        bool gerente;
        QVariant tema;
    };

    void SetUp() override {
        CenarioJanelas::SetUp();
        ajustes(QStringLiteral("[pastas]\nskins=") + QStringLiteral(BRAVENT_PASTA_SKINS) +
                QStringLiteral("\nini=") + pasta.path() + u'\n');
        criarTabelas({"TABELA_FUN", "TABELA_HABILITA", "TABELA_CONFIG"});
        inserir("TABELA_CONFIG",
                {{"MINHA_UN", 1}, {"Versao", "10.00.000"}, {"Senha", fCodificarSenha("tarvo", true)}});
        for (const Funcionario& f : {Funcionario{1, "ANA", "admin", {}, true, false, {}},
                                     Funcionario{2, "BETO", "gerente", {}, false, true, 2897},
                                     Funcionario{3, "CARLOS", "vendedor", {}, false, false, {}},
                                     Funcionario{4, "DORA", "dora", "77", true, false, {}}})
            cadastrar(f);
        for (int codigo : {1, 4})
            permitir(codigo, true);
        CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    }

    void cadastrar(const Funcionario& f) {
        cadastrarFuncionario(
            f.codigo, f.nome, f.senha, f.auxiliar,
            {{"ADMINISTRATIVO", f.administrativo}, {"GERENTE", f.gerente}, {"TemaTarvo", f.tema}});
    }

    void permitir(int funcionario, bool permitido) {
        inserir("TABELA_HABILITA", {{"CODIGO", kCodigoCustomizacaoBravent},
                                    {"FUNCIONARIO", funcionario},
                                    {"HABILITADO", permitido}});
    }

    QVariant permissao(int funcionario) {
        const QVariantList v =
            coluna("TABELA_HABILITA", "HABILITADO",
                   QStringLiteral("CODIGO = 9999019 AND FUNCIONARIO = ") + QString::number(funcionario));
        return v.isEmpty() ? QVariant() : v.first();
    }

    // Runs what the test does once the modal window shown by acao is up, then closes that window
    // if it is still there (no test waits on a window).
    template <class Acao, class Teste> void comJanelaModal(Acao acao, Teste teste) {
        QTimer::singleShot(0, [teste] {
            QWidget* modal = QApplication::activeModalWidget();
            teste(modal);
            if (modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                modal->close();
        });
        acao();
    }
};
