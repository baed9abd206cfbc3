#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class AtualizaCombo;
class CaixaNumero;
class ModeloArvoreDefinicoes;
class Sessao;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

// The "Cadastro" tab: the definition tree, the product and sub-product combos, the percentage box,
// "&Salvar" and "&Excluir". It asks the session for what it shows and hands it what the user did.
class AbaCadastro : public QWidget {
    Q_OBJECT
public:
    AbaCadastro(std::function<Sessao&()> sessao, QWidget* pai = nullptr);

    // Rebuilds the tree; the notice that nothing is registered shows exactly when it is empty.
    bool pAtualizarArvore();
    // Saves the definition on screen within the 100 percent rule; true when a row was written.
    bool fSalvar();
    // Points the two combos at the active products; they load at once when the tab is on screen,
    // else when it is first shown (or a combo first takes the focus or drops down).
    void pApontarCombos(const QString& tabela);

    AtualizaCombo* CMBProd;
    AtualizaCombo* CMBSubProd;
    CaixaNumero* TXTPorc;
    QTreeView* ListaPro; // over a model of its own (ModeloArvoreDefinicoes)
    QWidget* PICSemItem;
    QPushButton* Botao_1; // &Salvar
    QPushButton* Botao_0; // &Excluir

Q_SIGNALS:
    // A definition was saved or removed: a calculation on the other tab is out of date.
    void definicoesAlteradas();
    // A button's click was handled (the window then lets pending events run).
    void cliqueTratado();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void criarControles();
    // Both combos, product first: reloaded, or loaded only when not loaded yet.
    void carregarCombos(bool recarregar);
    void clicarSalvar();
    void clicarExcluir();
    void clicarNo(const QModelIndex& no);
    void validarProduto();
    std::optional<QString> codigoSubProdutoAExcluir() const;

    std::function<Sessao&()> m_sessao;
    ModeloArvoreDefinicoes* m_arvore = nullptr;
    QLabel* m_semItem = nullptr;
    bool m_reconstruindo = false;
};
