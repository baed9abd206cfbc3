#pragma once

#include "CLSGeral.h"
#include "Definicoes.h"
#include "Moeda.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class Camada_BaseDados;

// One run of the module without its windows: what the main window's load, the login dialog and
// the two tabs ask of the layers below, with typed values. The windows and bravent-cli both work
// through it. It uses no widgets and prints nothing: it answers with results and shows messages
// only through the presenter seam (MsgBox), as the layers do. The process-wide objects it works on
// (the layer, the configuration record, the permissions, the logged-in user) are forgotten by
// reiniciarEstadoProcesso().
class Sessao {
public:
    // How the start-up steps ended.
    enum class Inicio {
        Pronta,
        BaseAusente,    // "Não foi possível encontrar a base de dados." was shown
        VersaoRecusada, // "O banco de dados do TARVO não está na versão 10!" was shown
    };

    // How the login check ended; every refusal has shown its message.
    enum class Entrada {
        Permitida,
        SemFuncionario, // "Selecione o Funcionário!"
        SemSenha,       // "Informe a Senha!"
        SenhaInvalida,  // "Senha Inválida"
        SemPermissao,   // "Você não tem permissão para acessar esta customização."
        Falha,          // a database failure, reported by the layer
    };

    // On the process's layer (Camada_BaseDados::instancia()).
    Sessao();
    explicit Sessao(Camada_BaseDados& banco);

    Camada_BaseDados& banco() const { return m_banco; }

    // --- Start-up steps that need no window, in the main window's order ------------------------

    // Defines Tarvo.mdb of the current folder as the application does, with the settings' file
    // password; false, after the message, when the file is missing. A failure inside the
    // definition is reported by the layer, which ends the program.
    bool definirBase();
    // The provisioning stage: creates the module's table and its key when the database lacks them.
    void pVerificarTabelaBravent();
    // Loads the configuration record (its business-unit rule may end the program) and checks the
    // database version (the first two characters of Versao must be "10"); false after the message.
    bool verificarVersao();
    // definirBase, pVerificarTabelaBravent and verificarVersao, in that order.
    Inicio iniciar();

    // --- The login dialog's check --------------------------------------------------------------

    // No employee chosen (nullopt), an empty password, the password check (fVerificarSenha), then
    // the module's permission (fPermissao of CodigoCustomizacao); a permitted login becomes the
    // logged-in user (UsuarioLogado).
    Entrada entrar(std::optional<qint32> funcionario, const QString& senha);
    // Whether entrar would let this employee in as it stands: among the employees the login lists
    // (fonteFuncionariosLogin), the password and the permission checked. Nothing is shown and
    // nothing recorded; a database failure answers false.
    bool entradaAceita(qint32 funcionario, const QString& senha);
    // The employees the login lists: the administrative ones and the managers (a source for
    // "SELECT ... FROM").
    QString fonteFuncionariosLogin() const;

    // --- What the tree and the product combos show ---------------------------------------------

    // Rebuilds the definition tree; true when at least one product has definitions.
    bool atualizarLista(QList<NoDefinicao>& arvore);
    // The Tabela of the run tab's product combo (CMBProduto; display column Descricao, value column
    // Produto): the products that have definitions.
    static QString tabelaProdutosProcessamento();
    // The Tabela of the definitions tab's combos (CMBProd and CMBSubProd; display column Descricao,
    // value column Codigo): the active products.
    QString tabelaProdutosCadastro() const;
    // A product's description as its combo shows it (the code itself when the description is
    // empty); empty when the code is no product, or, with somenteAtivos, no active one.
    QString descricaoProduto(const QString& codigo, bool somenteAtivos = false) const;
    // The sum of a product's percentages (0 when it has no definitions).
    double somaPorcentagem(const QString& produto) const;

    // --- Products named by their codes (the command line; a code that matches no item) ---------

    // The description of an active product, as the definitions tab's combos offer them; when the
    // code is none, shows "Produto 999 não encontrado entre os produtos ativos." ("Subproduto …"
    // for a cut) and answers empty.
    QString descricaoProdutoAtivo(const QString& codigo, bool subProduto = false) const;
    // Whether the product has definitions, as the run tab's combo offers them; when not, shows
    // "Produto 999 não encontrado entre os produtos com desmembramento.".
    bool conferirProdutoComDefinicoes(const QString& produto) const;
    bool existeSubProduto(const QString& produto, const QString& subProduto) const;

    // --- The breakdown, with typed values ------------------------------------------------------

    // Saves one definition within the 100 percent rule (the combos' texts and values as the tab
    // holds them); refusals are shown and set foco.
    bool salvar(const QString& textoProduto, const QString& produto, const QString& textoSubProduto,
                const QString& subProduto, Moeda porcentagem, Foco* foco = nullptr);
    // Removes one cut, or the whole product when no cut is given, after the user confirms; true
    // when the definitions are gone. "Nenhum item selecionado para exclusão." when no product is
    // given, or a cut is given with an empty code (it never stands for the whole product); a
    // product without definitions or a cut outside its product is named.
    bool excluir(const QString& produto, const std::optional<QString>& subProduto = std::nullopt);
    // The run tab's checks before a calculation and before a posting; refusals are shown.
    bool podeProcessar(const QString& textoProduto, double quantidade, Moeda valor,
                       Foco* foco = nullptr) const;
    bool podeAtualizar(const QString& textoProduto, double quantidade, Moeda valor,
                       Foco* foco = nullptr) const;
    // Computes the breakdown of a delivery; false when it stopped on a failure (reported and logged).
    bool processar(const QString& produto, double quantidade, Moeda valor,
                   QList<LinhaDesmembramento>& linhas);
    // Posts the breakdown to stock in one transaction; ends with a message either way. True when
    // it was committed.
    bool atualizarBanco(const QString& produto, double quantidade, Moeda valor);
    // Whether the last calculation met a cut missing from the product table (the posting is then
    // refused).
    static bool produtoNaoEncontrado();

private:
    Camada_BaseDados& m_banco;
};
