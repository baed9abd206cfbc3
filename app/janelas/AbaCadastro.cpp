#include "AbaCadastro.h"

#include "Ambiente.h"
#include "AtualizaCombo.h"
#include "CaixaNumero.h"
#include "Leiaute.h"
#include "LeitorNumeros.h"
#include "ModeloArvoreDefinicoes.h"
#include "ProtecaoSlot.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QTreeView>

namespace {

// The combos of this tab are drawn pointing at no product at all, and load nothing while drawn: the
// load sequence points them at the active products, and they load when the tab is first shown.
PropriedadesAtualizaCombo produtosSemNenhum(const QString& mensagem) {
    PropriedadesAtualizaCombo p;
    p.CarregarAoInciar = false;
    p.Tabela = QStringLiteral("tabela_pro where codigo = '@#$'");
    p.Campo1 = QStringLiteral("Descricao");
    p.Campo2 = QStringLiteral("Codigo");
    p.Mensagem = mensagem;
    return p;
}

} // namespace

AbaCadastro::AbaCadastro(std::function<Sessao&()> sessao, QWidget* pai)
    : QWidget(pai), m_sessao(std::move(sessao)) {
    setObjectName(QStringLiteral("AbaCadastro"));
    criarControles();
    connect(ListaPro, &QTreeView::clicked, this, [this](const QModelIndex& no) { clicarNo(no); });
    // Moving through the tree with the keyboard fills the combos as a click does.
    // (Not the current node the tree picks by itself when it first gets the focus.)
    connect(ListaPro->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& no, const QModelIndex& anterior) {
                if (!m_reconstruindo && anterior.isValid() && ListaPro->hasFocus())
                    clicarNo(no);
            });
    connect(CMBProd, &AtualizaCombo::Validate, this, [this] { validarProduto(); });
    connect(Botao_1, &QPushButton::clicked, this,
            [this] { protegerSlot("Principal.Botao_Click", [this] { clicarSalvar(); }); });
    connect(Botao_0, &QPushButton::clicked, this,
            [this] { protegerSlot("Principal.Botao_Click", [this] { clicarExcluir(); }); });
}

void AbaCadastro::criarControles() {
    ListaPro = new QTreeView(this);
    ListaPro->setObjectName(QStringLiteral("ListaPro"));
    ListaPro->setHeaderHidden(true);
    ListaPro->setUniformRowHeights(true);
    m_arvore = new ModeloArvoreDefinicoes(ListaPro);
    ListaPro->setModel(m_arvore);
    colocar(ListaPro, 135, 135, 4425, 5055);

    PICSemItem = new QWidget(this);
    PICSemItem->setObjectName(QStringLiteral("PICSemItem"));
    m_semItem = new QLabel(QStringLiteral("Nenhum item cadastrado para visualização"), PICSemItem);
    m_semItem->setObjectName(QStringLiteral("Label1"));
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(6.75);
    fonte.setBold(true);
    m_semItem->setFont(fonte);
    m_semItem->setStyleSheet(QStringLiteral("color: #c00000; background: white;"));
    m_semItem->setAlignment(Qt::AlignCenter);
    auto* leiaute = new QHBoxLayout(PICSemItem);
    leiaute->setContentsMargins(0, 0, 0, 0);
    leiaute->addWidget(m_semItem);
    // Over the middle of the tree, wide enough for its text whatever the font.
    const int largura = qMax(twips(3300), m_semItem->sizeHint().width() + 8);
    PICSemItem->setGeometry(ListaPro->geometry().center().x() - largura / 2, twips(2295), largura,
                            twips(240));
    PICSemItem->raise();
    PICSemItem->hide();

    rotulo(this, "Label2", QStringLiteral("Produto"), 4770, 135);
    CMBProd = new AtualizaCombo(produtosSemNenhum(QStringLiteral("Produtos")), this);
    CMBProd->setObjectName(QStringLiteral("CMBProd"));
    colocar(CMBProd, 4770, 360, 5775, 315);
    rotulo(this, "Label3", QStringLiteral("Sub Produto"), 4770, 810);
    CMBSubProd = new AtualizaCombo(produtosSemNenhum(QStringLiteral("Sub Produtos")), this);
    CMBSubProd->setObjectName(QStringLiteral("CMBSubProd"));
    colocar(CMBSubProd, 4770, 1035, 5775, 315);
    rotulo(this, "Label4", QStringLiteral("Porcentagem"), 4770, 1485);
    TXTPorc = new CaixaNumero(CasasDaCaixa::Porcentagem, this);
    TXTPorc->setObjectName(QStringLiteral("TXTPorc"));
    colocar(TXTPorc, 4770, 1710, 1410, 315);
    rotulo(this, "Label5", QStringLiteral("%"), 6240, 1755);
    Botao_1 = botao(this, "Botao_1", QStringLiteral("&Salvar"), 7650, 4860);
    Botao_0 = botao(this, "Botao_0", QStringLiteral("&Excluir"), 9135, 4860);

    // Tab order: the fields top to bottom, the buttons, then the tree.
    setTabOrder(CMBProd, CMBSubProd);
    setTabOrder(CMBSubProd, TXTPorc);
    setTabOrder(TXTPorc, Botao_1);
    setTabOrder(Botao_1, Botao_0);
    setTabOrder(Botao_0, ListaPro);
}

void AbaCadastro::pApontarCombos(const QString& tabela) {
    CMBProd->setTabela(tabela);
    CMBSubProd->setTabela(CMBProd->Tabela());
    // Already on screen: load now; else at the first showing (see showEvent).
    if (isVisible())
        carregarCombos(true);
}

void AbaCadastro::carregarCombos(bool recarregar) {
    // The product's list first, then the sub-product's, as a user sees them from the top.
    for (AtualizaCombo* combo : {CMBProd, CMBSubProd}) {
        if (recarregar)
            combo->Atualizar();
        else
            combo->CarregarSePreciso();
    }
}

void AbaCadastro::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Tens of thousands of products on a large shop: they load when the tab is first needed,
    // not while the program opens on the other tab.
    carregarCombos(false);
}

bool AbaCadastro::pAtualizarArvore() {
    QList<NoDefinicao> arvore;
    const bool temItens = m_sessao().atualizarLista(arvore);
    m_reconstruindo = true;
    m_arvore->substituir(std::move(arvore));
    // Every node opens expanded: one pass over the tree rather than one layout per node.
    ListaPro->expandAll();
    m_reconstruindo = false;
    PICSemItem->setVisible(!temItens);
    return temItens;
}

void AbaCadastro::clicarNo(const QModelIndex& no) {
    if (!no.isValid())
        return;
    carregarCombos(false);
    if (m_arvore->hasChildren(no)) {
        CMBProd->setValue(no.data(Qt::UserRole).toString());
        CMBSubProd->setValue(QStringLiteral("-1"));
    } else if (no.parent().isValid()) {
        CMBProd->setValue(no.parent().data(Qt::UserRole).toString());
        CMBSubProd->setValue(no.data(Qt::UserRole).toString());
    }
}

void AbaCadastro::validarProduto() {
    CMBProd->setText(CMBProd->Text().toUpper());
}

bool AbaCadastro::fSalvar() {
    carregarCombos(false);
    // A text that chooses no item names no product: it is refused as an empty one.
    const QString produto = CMBProd->Value();
    const QString subProduto = CMBSubProd->Value();
    Foco foco = Foco::Nenhum;
    if (!m_sessao().salvar(produto == u"-1" ? QString() : CMBProd->Text(), produto,
                           subProduto == u"-1" ? QString() : CMBSubProd->Text(), subProduto,
                           Moeda::deDouble(TXTPorc->valor()), &foco)) {
        if (foco == Foco::Produto)
            CMBProd->setFocus();
        else if (foco == Foco::Porcentagem)
            TXTPorc->setFocus();
        return false;
    }
    pAtualizarArvore();
    return true;
}

void AbaCadastro::clicarSalvar() {
    if (fSalvar()) {
        TXTPorc->definirValor(0);
        CMBSubProd->setListIndex(-1);
        Q_EMIT definicoesAlteradas();
        CMBProd->setFocus();
        pAtualizarArvore();
    }
    Q_EMIT cliqueTratado();
}

std::optional<QString> AbaCadastro::codigoSubProdutoAExcluir() const {
    // What the combos show is what goes: a click on a node has filled them, and the question names
    // the sub-product of the combo, so the code must be that one's (none: the whole product).
    return CMBSubProd->ListIndex() < 0 ? std::nullopt : std::optional(CMBSubProd->Value());
}

void AbaCadastro::clicarExcluir() {
    if (CMBProd->Value() == u"-1") {
        MsgBox(QStringLiteral("Nenhum item selecionado para exclusão."), Estilo::Informacao);
    } else if (m_sessao().excluir(CMBProd->Value(), codigoSubProdutoAExcluir())) {
        pAtualizarArvore();
        Q_EMIT definicoesAlteradas();
    }
    Q_EMIT cliqueTratado();
}
