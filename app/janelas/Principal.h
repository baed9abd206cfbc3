#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class AbaCadastro;
class AbaOperacao;
class Sessao;
class QLabel;
class QPushButton;
class QTabWidget;
class frm_Msg_Carregando;

// The main window: the logo, the tab control with "Operação" and "Cadastro", and the load sequence
// that runs before it is shown. Enter moves the focus on as Tab does (on a button it presses it).
class Principal : public QWidget {
    Q_OBJECT
public:
    explicit Principal(QWidget* pai = nullptr);
    ~Principal() override;

    // The load sequence, in its order: provisioning, the linking offer, the version check, the
    // login gate, the loading window, the tree, the combos, the caption, the theme. A stage that
    // refuses ends the program through the seam.
    void carregar(const QStringList& argumentos);
    // Appends the program's version to the caption.
    void pAtualizarTitulo();
    // " - v" + major + "." + minor (two digits) + "." + revision (three digits).
    static QString fSufixoVersao(int maior, int menor, int revisao);

    // The window's session over the process's database (and its breakdown engine), created on
    // first use.
    Sessao& sessao();

    QLabel* Picture2;
    QTabWidget* TabControl1;
    AbaOperacao* Operacao;
    AbaCadastro* Cadastro;
    QPushButton* Botao_5; // &Fechar, behind the tab control

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void aposClique();
    void trocarAba(int indice);
    bool teclaEnter(QWidget* foco);

    std::unique_ptr<Sessao> m_sessao;
    QPointer<frm_Msg_Carregando> m_carregando;
};
