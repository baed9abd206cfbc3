#include "mod_Formulario_Menu.h"

#include "Camada_BaseDados.h"
#include "CatalogoTemas.h"
#include "CoresControle.h"
#include "ErroBanco.h"
#include "EstadoProcesso.h"
#include "Pele.h"
#include "UsuarioLogado.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

namespace {

// 269.8583 twips, the grids' row height, at 15 twips a pixel.
constexpr int kAlturaLinhaGrade = 18;
const QColor kCorBarraProgresso(0x65, 0x93, 0xCF);

// The theme's process-wide state: this colour and the skin on the application, both set by
// pAplicarTemaBarras, which comes here; the process's reset forgets them (reiniciarTemas).
QColor& corGradeImpar() {
    static QColor c = fTemaCatalogo(0).corGradeImpar;
    registrarReinicio(&reiniciarTemas);
    return c;
}

void tirarPele() {
    qApp->setStyleSheet(QString());
    qApp->setPalette(QApplication::style()->standardPalette());
}

void fundoTema(QWidget* controle, qint32 tema) {
    if (tema == kTemaBranco2013)
        pDefinirCorFundo(controle, kCorLimpa);
    else
        pDefinirFaceBotao(controle);
}

void definirSeExiste(QWidget* controle, const char* propriedade, const QVariant& valor) {
    if (controle->metaObject()->indexOfProperty(propriedade) >= 0)
        controle->setProperty(propriedade, valor);
}

void temaGrade(QTableView* grade) {
    QPalette p = grade->palette();
    p.setColor(QPalette::AlternateBase, fCorGradeImpar());
    grade->setPalette(p);
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->setDefaultSectionSize(kAlturaLinhaGrade);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setDragDropMode(QAbstractItemView::NoDragDrop);
    grade->setShowGrid(true);
}

// A skin's style sheet, when it polishes a control that has no font of its own, gives it the
// application's font rather than its window's (the pages of a tab control, the controls on them,
// even the window's own buttons came out larger than designed, and wider than their captions'
// room). Fonts keep their design: each such control is given its parent's again, top down.
void manterFontes(QWidget& janela) {
    janela.ensurePolished();
    for (QWidget* c : janela.findChildren<QWidget*>())
        if (!c->isWindow() && !c->testAttribute(Qt::WA_SetFont) && c->parentWidget())
            c->setFont(c->parentWidget()->font());
}

// The viewport of a list, a tree or a text box is a part of that control, which keeps the skin's own
// background: painted with the theme's face it made the dark themes' lists dark under black text.
bool parteDeAreaDeRolagem(const QWidget* controle) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(controle->parentWidget());
    return area && area->viewport() == controle;
}

void temaControle(QWidget* controle, const TemaCatalogo& linha, qint32 tema, bool vNaoAlterarGrids) {
    if (parteDeAreaDeRolagem(controle))
        return;
    controle->setProperty("aparencia", linha.aparencia);
    if (auto* grade = qobject_cast<QTableView*>(controle)) {
        if (!vNaoAlterarGrids)
            temaGrade(grade);
    } else if (auto* arvore = qobject_cast<QTreeView*>(controle)) {
        arvore->setFrameShadow(QFrame::Plain);
        arvore->setRootIsDecorated(true);
    } else if (auto* abas = qobject_cast<QTabWidget*>(controle)) {
        abas->setProperty("estiloAba", linha.estiloAba);
        abas->setProperty("corAba", linha.corAba);
    } else if (auto* barra = qobject_cast<QProgressBar*>(controle)) {
        QPalette p = barra->palette();
        p.setColor(QPalette::Highlight, kCorBarraProgresso);
        barra->setPalette(p);
    } else if (auto* rotulo = qobject_cast<QLabel*>(controle)) {
        // A label is transparent; one that shows a picture is a picture box and takes the background.
        if (rotulo->pixmap().isNull())
            rotulo->setAutoFillBackground(false);
        else
            fundoTema(rotulo, tema);
    } else if (qobject_cast<QGroupBox*>(controle) || qobject_cast<QAbstractButton*>(controle) ||
               qobject_cast<QScrollBar*>(controle) || qobject_cast<QMenuBar*>(controle) ||
               qobject_cast<QToolBar*>(controle) || qobject_cast<QStatusBar*>(controle) ||
               qobject_cast<QTabBar*>(controle) || fControleDeEntrada(controle)) {
        // Frames, buttons, bars and input boxes keep the skin's own look.
    } else if (controle->metaObject()->indexOfProperty("BackColorImage") >= 0) {
        definirSeExiste(controle, "BackColorImage", fCorFundoTema(tema));
    } else {
        fundoTema(controle, tema);
    }
    // Controls that host a theme of their own are told the theme in force.
    if (controle->metaObject()->indexOfMethod("SetTemaAtual(int)") >= 0)
        QMetaObject::invokeMethod(controle, "SetTemaAtual", Q_ARG(int, tema));
}

void aplicarControles(const QList<QWidget*>& controles, bool vNaoAlterarGrids) {
    const qint32 tema = UsuarioLogado().Tema;
    const TemaCatalogo linha = fTemaCatalogo(tema);
    for (QWidget* c : controles)
        temaControle(c, linha, tema, vNaoAlterarGrids);
}

} // namespace

qint32 fTemaFuncionario(const QString& codigo, bool usarPadrao) {
    bool numero = false;
    const qint64 c = codigo.trimmed().isEmpty() ? 0 : codigo.trimmed().toLongLong(&numero);
    qint32 tema = 0;
    if (numero || codigo.trimmed().isEmpty()) {
        int tempo = 270;
        try {
            auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
                QStringLiteral("SELECT TemaTarvo FROM Tabela_Fun WHERE Codigo = ") + QString::number(c),
                false, true, tempo);
            if (rs && !rs->EOF_()) {
                const QVariant v = rs->campo(QStringLiteral("TemaTarvo"));
                if (!v.isNull() && !v.toString().trimmed().isEmpty())
                    tema = v.toInt();
            }
            if (rs)
                rs->Close();
        } catch (const ErroBanco&) {
            tema = 0; // a suite without the column stores no themes
        }
    }
    if (tema == 0 && usarPadrao)
        tema = kTemaBranco2013;
    return tema;
}

void pAplicarTemaBarras(qint32& tema, QMainWindow* barras) {
    if (tema == 0)
        tema = fExisteBibliotecaPele(fTemaCatalogo(kTemaBranco2013).biblioteca) ? kTemaBranco2013
                                                                                : kTemaAzul2003;
    TemaCatalogo linha = fTemaCatalogo(tema);
    std::optional<Pele> pele;
    if (!linha.biblioteca.isEmpty())
        pele = fCarregarPele(linha.biblioteca, linha.configuracao);
    if (!linha.biblioteca.isEmpty() && !pele) {
        tema = kTemaAzul2003;
        linha = fTemaCatalogo(tema);
        linha.estiloBarras = 1;
    }
    if (pele) {
        qApp->setPalette(pele->paleta);
        // The same sheet again (the login dialog has applied the employee's theme, the main window
        // applies it once more) would only polish every widget anew: widgets made since take it anyway.
        if (qApp->styleSheet() != pele->folhaEstilo)
            qApp->setStyleSheet(pele->folhaEstilo);
    } else {
        tirarPele();
    }
    corGradeImpar() = linha.corGradeImpar;
    if (barras) {
        barras->setProperty("estiloBarras", linha.estiloBarras);
        barras->setProperty("quadroFaixa", linha.quadro);
        barras->updateGeometry();
    }
}

void pAplicarTemaFormulario(QWidget* janela, bool vNaoTrocarFundoForm, bool vNaoAlterarGrids, bool vSemJanela,
                            bool vNaoMudarFontSize) {
    if (!janela)
        return;
    // The window's frame is the window manager's: vSemJanela has nothing to leave out here, and
    // fonts keep their design (vNaoMudarFontSize).
    if (janela->objectName() != QStringLiteral("frm_Favoritos") && !vNaoTrocarFundoForm)
        fundoTema(janela, UsuarioLogado().Tema);
    if (!qApp->styleSheet().isEmpty())
        manterFontes(*janela);
    aplicarControles(janela->findChildren<QWidget*>(), vNaoAlterarGrids);
    if (janela->objectName().toUpper().startsWith(QStringLiteral("FRM_DLL_")) &&
        janela->metaObject()->indexOfMethod("TrocarTema()") >= 0)
        QMetaObject::invokeMethod(janela, "TrocarTema");
}

void pAplicarTemaFormulario(const QList<QWidget*>& controles, bool, bool vNaoAlterarGrids, bool, bool) {
    aplicarControles(controles, vNaoAlterarGrids);
}

void pAplicarTema(QWidget& principal) {
    auto* barras = qobject_cast<QMainWindow*>(&principal);
    qint32& tema = UsuarioLogado().Tema;
    pAplicarTemaBarras(tema, barras);
    if (barras && barras->menuWidget())
        barras->menuWidget()->hide();
    const qint32 doFuncionario = fTemaFuncionario(QString::number(UsuarioLogado().Codigo), false);
    if (doFuncionario > 0 && doFuncionario != tema) {
        tema = doFuncionario;
        pAplicarTemaBarras(tema, barras);
    }
    if (tema == 0) {
        tema = kTemaBranco2013;
        pAplicarTemaBarras(tema, barras);
    }
    pAplicarTemaFormulario(&principal, false, false, false, false);
    if (auto* logo = principal.findChild<QWidget*>(QStringLiteral("Picture2"))) {
        if (tema == kTemaBranco2013)
            pDefinirCorFundo(logo, kCorLimpa);
        else
            pDefinirFaceBotao(logo);
    }
}

QColor fCorGradeImpar() {
    return corGradeImpar();
}

QColor fCorFundoTema(qint32 tema) {
    return tema == kTemaBranco2013 ? kCorLimpa : fCorFaceBotao();
}

int fEstiloBarras(const QMainWindow& barras) {
    const QVariant v = barras.property("estiloBarras");
    return v.isValid() ? v.toInt() : -1;
}

void reiniciarTemas() {
    corGradeImpar() = fTemaCatalogo(0).corGradeImpar;
    if (qApp)
        tirarPele();
}
