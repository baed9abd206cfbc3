/*
 * Builds the "Operação" tab's controls and turns its two button clicks into calls on the session
 * reached through m_sessao. Processar asks the session whether the inputs may be processed, fills
 * Lista with the breakdown and enables Atualizar Base. Atualizar Base checks the inputs again,
 * asks for confirmation, posts through the session and then resets the screen. Any edit of the
 * product, quantity or value disables Atualizar Base, so a posting needs a fresh Processar after
 * the last change.
 */
#include "AbaOperacao.h"

#include "Ambiente.h"
#include "AtualizaCombo.h"
#include "CaixaMoeda.h"
#include "CaixaNumero.h"
#include "Leiaute.h"
#include "LeitorNumeros.h"
#include "ProtecaoSlot.h"
#include "Sessao.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// A breakdown row whose sub-product text matches this exactly is painted red; any other text, even
// a near one, is not.
const QString kNaoEncontrado = QStringLiteral("** PRODUTO NÃO ENCONTRADO **");

} // namespace

// The session is fetched through m_sessao on every use, not held, so each click works with
// whatever session the function returns at that moment.
AbaOperacao::AbaOperacao(std::function<Sessao&()> sessao, QWidget* pai)
    : QWidget(pai), m_sessao(std::move(sessao)) {
    setObjectName(QStringLiteral("AbaOperacao"));
    criarControles();
    // Combo clicks and changes and both number boxes' changes all lead to desabilitarAtualizar, so
    // Lista can be posted only while the inputs still match it.
    connect(CMBProduto, &AtualizaCombo::Click, this, &AbaOperacao::desabilitarAtualizar);
    connect(CMBProduto, &AtualizaCombo::Change, this, &AbaOperacao::desabilitarAtualizar);
    connect(TXTQuantidade, &CaixaNumero::Change, this, &AbaOperacao::desabilitarAtualizar);
    connect(TXTValor, &CaixaNumero::Change, this, &AbaOperacao::desabilitarAtualizar);
    // The handler runs through protegerSlot under its own name, and cliqueTratado is emitted after
    // that returns, even when the handler stopped early.
    connect(Botao_2, &QPushButton::clicked, this, [this] {
        protegerSlot("Principal.pProcessar", [this] { pProcessar(); });
        Q_EMIT cliqueTratado();
    });
    connect(Botao_3, &QPushButton::clicked, this, [this] {
        protegerSlot("Principal.pAtualizarBase", [this] { pAtualizarBase(); });
        Q_EMIT cliqueTratado();
    });
}

void AbaOperacao::criarControles() {
    rotulo(this, "Label6", QStringLiteral("Produto"), 135, 135);
    PropriedadesAtualizaCombo p;
    p.Campo1 = QStringLiteral("Descricao");
    p.Campo2 = QStringLiteral("Produto");
    p.Mensagem = QStringLiteral("Produtos");
    CMBProduto = new AtualizaCombo(p, this);
    CMBProduto->setObjectName(QStringLiteral("CMBProduto"));
    colocar(CMBProduto, 135, 360, 5955, 315);
    rotulo(this, "Label7", QStringLiteral("Quantidade"), 135, 810);
    TXTQuantidade = new CaixaNumero(CasasDaCaixa::Quantidade, this);
    TXTQuantidade->setObjectName(QStringLiteral("TXTQuantidade"));
    colocar(TXTQuantidade, 135, 1080, 1410, 315);
    rotulo(this, "Label8", QStringLiteral("Valor"), 1665, 810);
    TXTValor = new CaixaMoeda(this);
    TXTValor->setObjectName(QStringLiteral("TXTValor"));
    colocar(TXTValor, 1665, 1080, 1410, 315);
    Botao_2 = botao(this, "Botao_2", QStringLiteral("&Processar"), 3195, 1050);
    Botao_3 = botao(this, "Botao_3", QStringLiteral("&Atualizar Base"), 4680, 1050);
    // Starts disabled because nothing has been calculated yet.
    Botao_3->setEnabled(false);
    criarLista();

    // Placed last because it needs every widget, Lista included, to exist already.
    setTabOrder(CMBProduto, TXTQuantidade);
    setTabOrder(TXTQuantidade, TXTValor);
    setTabOrder(TXTValor, Botao_2);
    setTabOrder(Botao_2, Botao_3);
    setTabOrder(Botao_3, Lista);
}

void AbaOperacao::criarLista() {
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setAlternatingRowColors(true);
    Lista->setHeaderLabels({QStringLiteral("Sub Produto"), QStringLiteral("%"), QStringLiteral("Quantidade"),
                            QStringLiteral("Valor"), QStringLiteral("Valor Unit."),
                            QStringLiteral("Preço Venda")});
    colocar(Lista, 135, 1530, 10440, 3660);
    Lista->header()->setStretchLastSection(false);
    // Stretching is off so these widths hold: column 0 takes the list's width less five 84-wide
    // numeric columns (5 * 84 = 420) and 4 more.
    Lista->setColumnWidth(0, twips(10440) - 5 * 84 - 4);
    for (int coluna = 1; coluna < 6; ++coluna) {
        Lista->setColumnWidth(coluna, 84);
        Lista->headerItem()->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Atualizar follows setTabela so the combo loads from the table just set.
void AbaOperacao::pApontarCombo(const QString& tabela) {
    CMBProduto->setTabela(tabela);
    CMBProduto->Atualizar();
}

void AbaOperacao::desabilitarAtualizar() {
    Botao_3->setEnabled(false);
}

QString AbaOperacao::textoProdutoEscolhido() const {
    // A ListIndex below 0 means no item is chosen, so typed text that matches no item reaches the
    // session as an empty product.
    return CMBProduto->ListIndex() < 0 ? QString() : CMBProduto->Text();
}

void AbaOperacao::pProcessar() {
    // Both numbers are read once and the same values go to the check and to the calculation.
    const double quantidade = TXTQuantidade->valor();
    const Moeda valor = TXTValor->valorMoeda();
    Foco foco = Foco::Nenhum;
    // On refusal the session sets foco to the field to blame; for Valor the box is also set to 0,
    // and Nenhum leaves focus where it is.
    if (!m_sessao().podeProcessar(textoProdutoEscolhido(), quantidade, valor, &foco)) {
        if (foco == Foco::Produto) {
            CMBProduto->setFocus();
        } else if (foco == Foco::Quantidade) {
            TXTQuantidade->setFocus();
        } else if (foco == Foco::Valor) {
            TXTValor->definirValor(0);
            TXTValor->setFocus();
        }
        return;
    }
    QList<LinhaDesmembramento> linhas;
    // The session gets the chosen item's Value, while the check above was given its text.
    m_sessao().processar(CMBProduto->Value(), quantidade, valor, linhas);
    // Old rows go before the new ones are added in one batch; Lista owns the items from then on.
    Lista->clear();
    QList<QTreeWidgetItem*> itens;
    for (const LinhaDesmembramento& l : linhas) {
        // The six strings follow the header's column order.
        auto* item = new QTreeWidgetItem(
            {l.subProduto, l.porcentagem, l.quantidade, l.valor, l.valorUnitario, l.precoVenda});
        for (int coluna = 1; coluna < 6; ++coluna)
            item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
        // A cut missing from the product table blocks the posting: its row stands out.
        if (l.subProduto == kNaoEncontrado)
            for (int coluna = 0; coluna < 6; ++coluna)
                item->setForeground(coluna, QColor(255, 0, 0));
        itens.append(item);
    }
    Lista->addTopLevelItems(itens);
    // Enabled also after a missing cut or a stopped calculation: the posting then refuses.
    Botao_3->setEnabled(true);
    // Focus moves to Atualizar Base so that posting is the next step.
    Botao_3->setFocus();
}

void AbaOperacao::pAtualizarBase() {
    const double quantidade = TXTQuantidade->valor();
    const Moeda valor = TXTValor->valorMoeda();
    Foco foco = Foco::Nenhum;
    // The inputs are checked again here, apart from the button's enabled state, because the check
    // may refuse what was calculated.
    if (!m_sessao().podeAtualizar(textoProdutoEscolhido(), quantidade, valor, &foco)) {
        if (foco == Foco::Produto) {
            CMBProduto->setFocus();
        } else if (foco == Foco::Quantidade) {
            TXTQuantidade->setFocus();
        } else if (foco == Foco::Valor) {
            // Unlike pProcessar, which writes 0, a refused value here leaves the box empty.
            TXTValor->esvaziar();
            TXTValor->setFocus();
        }
        return;
    }
    // Any answer but Sim, including Esc, leaves the screen and the calculation as they are.
    if (MsgBox(QStringLiteral("Você deseja realmente atualizar os produtos?"),
               Estilo::SimNao + Estilo::Pergunta) != Resposta::Sim)
        return;
    m_sessao().atualizarBanco(CMBProduto->Value(), quantidade, valor);
    // Whatever the outcome, the screen starts again for the next delivery.
    TXTValor->definirValor(0);
    TXTQuantidade->definirValor(0);
    CMBProduto->setListIndex(-1);
    Lista->clear();
    // Disables Atualizar Base whether or not the resets above emitted a change signal.
    desabilitarAtualizar();
}
