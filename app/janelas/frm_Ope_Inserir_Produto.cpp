/*
 * Builds the product-linking dialog and moves it through two stages held by VinculacaoProdutos: in
 * stage 0 Ok verifies the codes typed in the grid, in stage 1 Ok imports them after a
 * confirmation. executar shows the window, carregar reads the file with a progress bar, then the
 * dialog runs modally and leaves its outcome in m_desfecho. While a read or import runs, ocupar
 * disables the controls and m_ocupado makes Ok, Cancel, Esc and close do nothing. The tag
 * property, CANCELAR until a successful import sets OK, lets closeEvent tell a finished dialog
 * from one being abandoned.
 */
#include "frm_Ope_Inserir_Produto.h"

#include "Ambiente.h"
#include "DelegadoCodigo.h"
#include "GradeVinculacao.h"
#include "ModeloVinculacao.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Twips of the suite's forms in pixels at 96 dpi.
constexpr int pixels(int twips) {
    // Integer division truncates; 3000 twips gives 200 pixels, and the dialog's 9345 by 4005 gives
    // 623 by 267.
    return twips / 15;
}

const QString kTag = QStringLiteral("tag");

} // namespace

frm_Ope_Inserir_Produto::frm_Ope_Inserir_Produto(Camada_BaseDados& banco, const QString& caminhoArquivo,
                                                 QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_vinculacao(banco), m_caminho(caminhoArquivo) {
    montar();
}

frm_Ope_Inserir_Produto::~frm_Ope_Inserir_Produto() = default;

void frm_Ope_Inserir_Produto::montar() {
    setObjectName(QStringLiteral("frm_Ope_Inserir_Produto"));
    setWindowTitle(QStringLiteral("Vinculação de Produtos"));
    setFixedSize(pixels(9345), pixels(4005));
    setProperty(kTag.toLatin1(), QStringLiteral("CANCELAR"));

    m_modelo = new ModeloVinculacao(m_vinculacao, this);
    // A code changed in the model relabels the Ok button, since the change may move the stage.
    m_modelo->aoMudarCodigo = [this] { definirEtapa(); };
    Grid = new GradeVinculacao(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_modelo);
    // The code column, column 1, gets its own editor delegate, parented to the grid.
    m_delegado = new DelegadoCodigo(Grid);
    Grid->setItemDelegateForColumn(1, m_delegado);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing on a cell starts editing it, so codes can be entered without double-clicking.
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setColumnWidth(0, pixels(3000));
    Grid->setColumnWidth(1, pixels(2000));
    Grid->setColumnWidth(2, pixels(3500));
    Grid->aoGanharFoco = [this] {
        // Every return to the grid asks for a new verification.
        if (m_vinculacao.etapa() == 1) {
            // Only stage 1 drops back; in stage 0 focusing the grid changes nothing.
            m_vinculacao.voltarAVerificar();
            definirEtapa();
        }
    };

    Botao_Ok = new QPushButton(this);
    Botao_Ok->setObjectName(QStringLiteral("Botao_Ok"));
    // Not auto-default, so Return while editing in the grid does not press Ok or Cancelar.
    Botao_Ok->setAutoDefault(false);
    Botao_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Botao_Cancelar->setObjectName(QStringLiteral("Botao_Cancelar"));
    Botao_Cancelar->setAutoDefault(false);
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("Progresso"));
    m_progresso->hide();
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("LBLAviso"));
    m_aviso->hide();

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_aviso, 1);
    rodape->addWidget(m_progresso, 1);
    rodape->addStretch();
    rodape->addWidget(Botao_Ok);
    rodape->addWidget(Botao_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(rodape);

    connect(Botao_Ok, &QPushButton::clicked, this, [this] { clicarOk(); });
    connect(Botao_Cancelar, &QPushButton::clicked, this, [this] { confirmarCancelamento(); });
    definirEtapa();
}

void frm_Ope_Inserir_Produto::definirEtapa() {
    const bool importar = m_vinculacao.etapa() == 1;
    Botao_Ok->setText(importar ? QStringLiteral("&Ok") : QStringLiteral("&Verificar"));
    // The tag mirrors the stage: "0" with Verificar, "1" with Ok.
    Botao_Ok->setProperty(kTag.toLatin1(), importar ? QStringLiteral("1") : QStringLiteral("0"));
}

void frm_Ope_Inserir_Produto::ocupar(bool ocupado) {
    m_ocupado = ocupado;
    Grid->setEnabled(!ocupado);
    Botao_Ok->setEnabled(!ocupado);
    Botao_Cancelar->setEnabled(!ocupado);
    // The bar restarts from 0 on each busy period.
    m_progresso->setVisible(ocupado);
    if (ocupado)
        m_progresso->setValue(0);
}

void frm_Ope_Inserir_Produto::mostrarProgresso(qint64 feito, qint64 total) {
    // A total of 0 would give a zero maximum, which turns the bar into a busy indicator; it is
    // raised to 1.
    m_progresso->setMaximum(int(qMax<qint64>(total, 1)));
    m_progresso->setValue(int(feito));
    // The window stays responsive while a large file is read or imported.
    DoEvents();
}

bool frm_Ope_Inserir_Produto::carregar() {
    ocupar(true);
    const auto erro = m_vinculacao.carregar(
        m_caminho, [this](qint64 feito, qint64 total) { mostrarProgresso(feito, total); });
    // The model reloads before the error check, so it reflects whatever was read either way.
    m_modelo->recarregar();
    ocupar(false);
    if (erro) {
        MsgBox(erro->mensagem(), Estilo::Critico);
        m_desfecho = Desfecho::ArquivoInvalido;
        // done hides the dialog before executar would run it, so exec is never reached on a bad
        // file.
        done(QDialog::Rejected);
        return false;
    }
    if (m_vinculacao.vazia()) {
        // An empty file still opens the dialog, with this notice shown.
        m_aviso->setText(
            QStringLiteral("Não há produtos a vincular: o arquivo DesmArq.dat não tem definições."));
        m_aviso->show();
    }
    definirEtapa();
    if (m_modelo->rowCount() > 0)
        Grid->setCurrentIndex(m_modelo->index(0, 1));
    Grid->setFocus();
    return true;
}

frm_Ope_Inserir_Produto::Desfecho frm_Ope_Inserir_Produto::executar() {
    // Shown before loading so the progress bar is visible while the file is read.
    show();
    if (!carregar())
        return m_desfecho;
    exec();
    return m_desfecho;
}

void frm_Ope_Inserir_Produto::clicarOk() {
    if (m_ocupado)
        return;
    if (m_vinculacao.etapa() == 0) {
        // Stage 0: Ok only verifies and refreshes the grid.
        m_vinculacao.pVerificar();
        m_modelo->atualizar();
        definirEtapa();
        return;
    }
    // The second button, Não, is the default, so Return does not confirm by accident.
    if (MsgBox(QStringLiteral("Confirma a vinculação dos produtos aos código referenciados?"),
               Estilo::SimNao | Estilo::Pergunta | Estilo::SegundoBotaoPadrao) != Resposta::Sim)
        return;
    ocupar(true);
    const ResultadoVinculo resultado =
        m_vinculacao.pVincular([this](qint64 feito, qint64 total) { mostrarProgresso(feito, total); });
    ocupar(false);
    m_modelo->atualizar();
    definirEtapa();
    // A failed import leaves the dialog open with the refreshed rows.
    if (resultado != ResultadoVinculo::Importado)
        return;
    // Tagged OK so a later close event passes without the cancel question.
    setProperty(kTag.toLatin1(), QStringLiteral("OK"));
    m_desfecho = Desfecho::Vinculado;
    done(QDialog::Accepted);
}

bool frm_Ope_Inserir_Produto::confirmarCancelamento() {
    if (m_ocupado)
        return false;
    // Não is the default here too; only Sim ends the dialog as Cancelado.
    if (MsgBox(QStringLiteral("Deseja realmente cancelar?\r\nO programa não pode prosseguir sem a vinculação "
                              "dos produtos."),
               Estilo::SimNao | Estilo::Pergunta | Estilo::SegundoBotaoPadrao) != Resposta::Sim)
        return false;
    m_desfecho = Desfecho::Cancelado;
    done(QDialog::Rejected);
    return true;
}

void frm_Ope_Inserir_Produto::closeEvent(QCloseEvent* evento) {
    if (property(kTag.toLatin1()).toString() == u"OK" || m_desfecho == Desfecho::ArquivoInvalido ||
        !isVisible()) {
        QDialog::closeEvent(evento);
        return;
    }
    if (confirmarCancelamento())
        evento->accept();
    else
        evento->ignore();
}

void frm_Ope_Inserir_Produto::reject() {
    // Esc asks as the cancel button does.
    confirmarCancelamento();
}

void frm_Ope_Inserir_Produto::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centred once, on its first show, and only when it has no parent widget.
    if (m_centralizado || parentWidget())
        return;
    m_centralizado = true;
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}
