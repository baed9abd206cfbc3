/*
 * Builds a composite widget: an editable combo whose list comes from a table of the Tarvo.mdb
 * database, plus an optional reload button. The list is loaded through pCarregar at construction,
 * on first focus, before the popup first opens, or from the button; pCarregar opens a local
 * database layer and points m_banco at it while pCarregarCombo runs. pCarregarCombo builds the
 * SELECT, reads the rows, sorts them unless the query orders them, puts the optional first line on
 * top and replaces the combo's model in one step. Each item keeps its second field in
 * Qt::UserRole, which Value, Codigo and the setters use, and the first line carries "-1". Key,
 * click, change and focus-leaving events are passed on as the control's own signals.
 */
#include "AtualizaCombo.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Formatos.h"
#include "LeitorNumeros.h"
#include "MapaErros.h"
#include "Modulo.h"
#include "Twips.h"
#include "configBASE.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

// Passed as the query's time value to CONSULTA_Carregar on each load.
constexpr int kTempoConsulta = 270;
constexpr int kAltura = twips(315);
constexpr int kLarguraMinima = twips(1000);
constexpr int kLarguraBotao = twips(300);
constexpr int kEspaco = twips(30);

// The inner combo, which says when its list is about to drop down.
class ComboInterno : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs just before the list drops down, so a control that is not loaded yet fills its list
    // first.
    std::function<void()> antesDeAbrir;

    void showPopup() override {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }
};

// Failures of these numbers mean the database itself is unreachable: the load ends without a word
// (the program's start-up reports them).
bool falhaSilenciosa(long numero) {
    switch (numero) {
    case NumeroErro::ArquivoNaoEncontrado:
    case NumeroErro::SenhaInvalida:
    case NumeroErro::ErroDiscoRede:
    case NumeroErro::NaoEBanco:
    case NumeroErro::SemPermissao:
    case NumeroErro::FormatoNaoReconhecido:
        return true;
    default:
        return false;
    }
}

// The hourglass while a list loads; restored on every way out.
class Ampulheta {
public:
    // The cursor is touched only under a QApplication; the constructor and destructor test the
    // same condition, so each override is paired with one restore.
    Ampulheta() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
};

// texto is what the list shows; valor becomes the item's Qt::UserRole data.
struct Item {
    QString texto;
    QString valor;
};

QString formatadoSeNumero(const QString& texto, bool formatarStandart) {
    if (!formatarStandart)
        return texto;
    const auto numero = lerNumero(texto);
    return numero ? formatar(*numero, QStringLiteral("0.00")) : texto;
}

} // namespace

AtualizaCombo::AtualizaCombo(const PropriedadesAtualizaCombo& propriedades, QWidget* pai)
    : QWidget(pai), m_p(propriedades) {
    auto* combo = new ComboInterno(this);
    // Opening the list loads it if no load has succeeded yet.
    combo->antesDeAbrir = [this] { CarregarSePreciso(); };
    m_combo = combo;
    m_combo->setObjectName(QStringLiteral("cboAtualiza"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMaxVisibleItems(15);
    // Typing finds the items that contain the text, whatever its case.
    m_combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_combo->completer()->setFilterMode(Qt::MatchContains);
    m_combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // Both the combo and its line edit are watched, because focus and keys land on the line edit
    // while the user types.
    m_combo->installEventFilter(this);
    m_combo->lineEdit()->installEventFilter(this);
    // Focus given to the control goes to the combo.
    setFocusProxy(m_combo);

    m_botao = new QToolButton(this);
    m_botao->setObjectName(QStringLiteral("botAtualiza"));
    m_botao->setIcon(QIcon(QStringLiteral(":/controles/atualizar.svg")));
    m_botao->setAutoRaise(true);
    m_botao->setCursor(Qt::PointingHandCursor);
    m_botao->setFocusPolicy(Qt::StrongFocus);
    // The focus shows as a one-pixel grey frame along the button's edge.
    m_botao->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid transparent; background: transparent; }"
                       "QToolButton:focus { border: 1px solid palette(mid); }"));
    // Enter moves on from the button rather than reloading again and again (see Principal).
    m_botao->setProperty("pularNoEnter", true);
    m_botao->installEventFilter(this);
    connect(m_botao, &QToolButton::clicked, this, &AtualizaCombo::Atualizar);

    connect(m_combo, &QComboBox::activated, this, [this] { Q_EMIT Click(); });
    connect(m_combo, &QComboBox::editTextChanged, this, [this] {
        m_dataChanged = true;
        Q_EMIT Change();
    });
    // Kept in m_foco so the destructor can cut it; focoMudou turns the focus leaving the control
    // into Validate.
    m_foco = connect(qApp, &QApplication::focusChanged, this, &AtualizaCombo::focoMudou);

    aplicarPropriedades();
    // Without a load at start only the first line is put in, with value "-1", and m_carregado
    // stays false, so a drop-down, or a focus under CarregarNoGotFocus, still reads the table
    // later.
    if (m_p.CarregarAoInciar) {
        pCarregar();
    } else if (!m_p.PrimeiraLinha.trimmed().isEmpty()) {
        adicionarPrimeiraLinha(*m_combo, m_p.PrimeiraLinha, m_p.FormatarStandart,
                               m_p.PrimeiraLinhaRecebidaSemParenteses, true);
        m_combo->setCurrentIndex(0);
    }
}

void AtualizaCombo::aplicarPropriedades() {
    setFixedHeight(kAltura);
    setMinimumWidth(kLarguraMinima);
    m_botao->setVisible(m_p.MostrarBotao);
    QPalette paleta = m_combo->palette();
    paleta.setColor(QPalette::Base, m_p.BackColor);
    m_combo->setPalette(paleta);
    QFont fonte(m_p.FontName);
    fonte.setPointSizeF(m_p.FontSize);
    m_combo->setFont(fonte);
    m_combo->setProperty("DataField", m_p.DataField);
    // This is the control's own setEnabled, which enables the combo and the button.
    setEnabled(m_p.Enabled);
    // With the button on the left, Tab reaches it before the combo.
    if (m_p.BotaoEsquerda)
        setTabOrder(m_botao, m_combo);
    else
        setTabOrder(m_combo, m_botao);
}

AtualizaCombo::~AtualizaCombo() {
    disconnect(m_foco);
}

void AtualizaCombo::Atualizar() {
    // The chosen item is remembered by its value, not its position, so it is found again after the
    // reload reorders or changes the list; items without a second field give an empty value and
    // are not restored.
    const QString anterior = m_combo->currentIndex() >= 0 ? Value() : QString();
    pCarregar();
    if (!anterior.isEmpty())
        escolher(indiceDoValor(anterior));
    // ZerarAoAtualizar overrides the restored choice and marks the data as changed.
    if (m_p.ZerarAoAtualizar) {
        escolher(-1);
        m_dataChanged = true;
    }
    // Asking for the focus while the window is not yet shown does nothing.
    if (m_combo->isVisible() && m_combo->isEnabled())
        m_combo->setFocus(Qt::OtherFocusReason);
}

void AtualizaCombo::CarregarSePreciso() {
    if (!m_carregado)
        pCarregar();
}

void AtualizaCombo::pCarregar() {
    // Without the database file the load is skipped and m_carregado stays false, so a later focus
    // or drop-down tries again.
    if (!fExisteArquivo(QStringLiteral("Tarvo.mdb")))
        return;
    if (m_p.Tabela.isEmpty()) { // nothing to read: no database layer to define either
        m_carregado = true;
        return;
    }
    try {
        // The definition reports its own failures and ends the program.
        Camada_BaseDados banco;
        banco.BASE_Definir(QStringLiteral("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, true, false,
                           false, true, false);
        // m_banco points at this local only while pCarregarCombo runs, and it is cleared on both
        // ways out, before banco is destroyed.
        m_banco = &banco;
        pCarregarCombo(*m_combo, m_p.Tabela, m_p.Campo1, m_p.Campo2, m_p.Mensagem, m_p.PrimeiraLinha,
                       m_p.FormatarStandart, m_p.PrimeiraLinhaRecebidaSemParenteses);
        m_banco = nullptr;
        m_carregado = true;
    } catch (const ErroBanco& e) {
        m_banco = nullptr;
        if (!falhaSilenciosa(e.numero))
            MsgBox(QStringLiteral("Ocorreu o erro %1 - %2!").arg(e.numero).arg(e.descricao),
                   Estilo::Exclamacao);
    }
}

void AtualizaCombo::pCarregarCombo(QComboBox& vObjeto, const QString& vTabela, QString& vCampo1,
                                   const QString& vCampo2, const QString& vMensagem, QString& vPadrao,
                                   bool vFormatarStandart, bool vPrimeiraSemParenteses) {
    if (vTabela.isEmpty())
        return;
    std::unique_ptr<Camada_BaseDados> propria;
    // Only a list loaded by this control's pCarregar finds m_banco set; a caller filling another
    // combo gets a layer of its own, freed on return.
    if (!m_banco) { // called for another list, outside a load of the control's own
        propria = std::make_unique<Camada_BaseDados>();
        propria->BASE_Definir(QStringLiteral("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, true, false,
                              false, true, false);
    }
    Camada_BaseDados& banco = m_banco ? *m_banco : *propria;
    Ampulheta ampulheta;
    std::unique_ptr<Registros> rs;
    try {
        // vCampo1 is rewritten in place: "Nome as ForNome" still matches on the next load and is
        // rebuilt, while the longer Fantasia expression no longer matches and is kept.
        if (vTabela.toUpper().contains(QStringLiteral("TABELA_FOR")) &&
            (vCampo1.toUpper() == u"NOME" || vCampo1.toUpper() == u"NOME AS FORNOME")) {
            // The supplier's trade name, when the suite is set to show it and it is filled in.
            vCampo1 = configBASE::instancia().MostrarFantasia
                          ? banco.Con_IIf(QStringLiteral("Fantasia='' OR ") +
                                              banco.Con_IsNull(QStringLiteral("Fantasia")),
                                          QStringLiteral("Nome"), QStringLiteral("Fantasia"))
                          : QStringLiteral("Nome");
            vCampo1 += QStringLiteral(" as ForNome");
        }
        const bool comValor = !vCampo2.isEmpty();
        QString sql = QStringLiteral("SELECT ") + vCampo1;
        if (comValor)
            sql += QStringLiteral(", ") + vCampo2;
        sql += QStringLiteral(" FROM ") + vTabela;
        // m_ultimaConsulta keeps the text of the last SELECT tried.
        m_ultimaConsulta = sql;
        int tempo = kTempoConsulta;
        rs = banco.CONSULTA_Carregar(sql, false, true, tempo);
        // Without ORDER BY the list is sorted, as the suite's sorted combos are.
        const bool ordenar = !sql.toUpper().contains(QStringLiteral("ORDER BY"));

        // The list is built apart and handed to the combo in one step: item by item, a list of
        // tens of thousands of products would keep the combo and its completer busy for long.
        QList<Item> itens;
        itens.reserve(rs->RecordCount());
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString texto = formatadoSeNumero(rs->campo(0).toString().trimmed(), vFormatarStandart);
            itens.append({texto, comValor ? rs->campo(1).toString() : QString()});
        }
        if (ordenar) {
            // Each text gets its sort key once and only the keys are compared; case is ignored, so
            // "abacate" comes before "Zebra", and the stable sort keeps equal texts in query
            // order.
            QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            QList<std::pair<QCollatorSortKey, qsizetype>> chaves;
            chaves.reserve(itens.size());
            for (qsizetype i = 0; i < itens.size(); ++i)
                chaves.append({collator.sortKey(itens[i].texto), i});
            std::stable_sort(chaves.begin(), chaves.end(),
                             [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
            QList<Item> ordenados;
            ordenados.reserve(itens.size());
            for (const auto& chave : chaves)
                ordenados.append(std::move(itens[chave.second]));
            itens = std::move(ordenados);
        }
        QList<QStandardItem*> linhas;
        linhas.reserve(itens.size() + 1);
        // The first line stays first whatever the sorting: it is the "all" or "none" choice.
        if (!vPadrao.isEmpty()) {
            if (vFormatarStandart)
                vPadrao = formatadoSeNumero(vPadrao, true);
            auto* primeira =
                new QStandardItem(vPrimeiraSemParenteses ? vPadrao : QStringLiteral(" (") + vPadrao + u')');
            // The first line carries "-1" only when the rows have a value, so Value and Codigo
            // give "-1" and -1 for it.
            if (comValor)
                primeira->setData(QStringLiteral("-1"), Qt::UserRole);
            linhas.append(primeira);
        }
        for (const Item& item : itens) {
            auto* linha = new QStandardItem(item.texto);
            if (comValor)
                linha->setData(item.valor, Qt::UserRole);
            linhas.append(linha);
        }
        auto* modelo = new QStandardItemModel(&vObjeto);
        modelo->appendColumn(linhas);
        vObjeto.setModel(modelo); // the combo drops the list it owned before
        rs->Close();
        // The first line is chosen when there is one; otherwise no item is chosen.
        vObjeto.setCurrentIndex(vPadrao.isEmpty() ? -1 : 0);
    } catch (const ErroBanco& e) {
        // The combo keeps its earlier list when the failure comes before setModel.
        fMensagem(QStringLiteral("Ocorreu o erro") + QString::number(e.numero) +
                      QStringLiteral(" e a lista de ") + vMensagem +
                      QStringLiteral(" não foi carregada completamente."),
                  Estilo::Critico);
        // rs is null when the query itself threw, so only a row set that was opened is closed.
        if (rs)
            rs->Close();
    }
}

void AtualizaCombo::adicionarPrimeiraLinha(QComboBox& vObjeto, QString& vPadrao, bool vFormatarStandart,
                                           bool vPrimeiraSemParenteses, bool comValor) {
    if (vFormatarStandart)
        vPadrao = formatadoSeNumero(vPadrao, true);
    const QString texto = vPrimeiraSemParenteses ? vPadrao : QStringLiteral(" (") + vPadrao + u')';
    vObjeto.addItem(texto, comValor ? QVariant(QStringLiteral("-1")) : QVariant());
}

int AtualizaCombo::ListIndex() const {
    const int atual = m_combo->currentIndex();
    const QString texto = m_combo->currentText();
    // A typed text chooses the item it equals; one that equals none leaves no item chosen.
    if (atual >= 0 && m_combo->itemText(atual) == texto)
        return atual;
    return m_combo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void AtualizaCombo::setListIndex(int indice) {
    escolher(indice);
}

int AtualizaCombo::ListCount() const {
    return m_combo->count();
}

QString AtualizaCombo::Value() const {
    const int indice = ListIndex();
    // An item with no data gives an empty text, not "-1".
    return indice < 0 ? QStringLiteral("-1") : m_combo->itemData(indice).toString();
}

void AtualizaCombo::setValue(const QString& valor) {
    escolher(indiceDoValor(valor));
    // setValue signals Click even when no item has that value; setCodigo below does not signal.
    Q_EMIT Click();
}

qint32 AtualizaCombo::Codigo() const {
    const int indice = ListIndex();
    // No chosen item gives -1; an item whose data is missing or not a number gives 0 through
    // toInt.
    return indice < 0 ? -1 : m_combo->itemData(indice).toString().toInt();
}

void AtualizaCombo::setCodigo(qint32 codigo) {
    escolher(indiceDoValor(QString::number(codigo)));
}

QString AtualizaCombo::Text() const {
    return m_combo->currentText();
}

void AtualizaCombo::setText(const QString& texto) {
    const int indice = m_combo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    escolher(indice);
    // A text that equals no item first clears the choice and then shows the text, so ListIndex
    // stays -1 while it is displayed.
    if (indice < 0)
        m_combo->setEditText(texto);
}

void AtualizaCombo::setEnabled(bool habilitado) {
    m_combo->setEnabled(habilitado);
    m_botao->setEnabled(habilitado);
}

bool AtualizaCombo::Enabled() const {
    return m_combo->isEnabled();
}

// Only the button's Button colour changes; the combo's colour comes from BackColor.
void AtualizaCombo::setBackColorImage(const QColor& cor) {
    QPalette paleta = m_botao->palette();
    paleta.setColor(QPalette::Button, cor);
    m_botao->setPalette(paleta);
}

int AtualizaCombo::indiceDoValor(const QString& valor) const {
    // The match is exact and case-sensitive; -1 means no item has the value, and escolher turns
    // that into an empty text.
    return m_combo->findData(valor, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void AtualizaCombo::escolher(int indice) {
    m_combo->setCurrentIndex(indice);
    // An editable combo keeps the typed text when no item is chosen; no choice shows no text.
    if (indice < 0)
        m_combo->setEditText(QString());
}

bool AtualizaCombo::eventFilter(QObject* objeto, QEvent* evento) {
    const bool doCombo = objeto == m_combo || objeto == m_combo->lineEdit();
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Focus on the combo or its line edit loads a list that is not loaded yet, when
        // CarregarNoGotFocus is set.
        if (doCombo && !m_carregado && m_p.CarregarNoGotFocus)
            pCarregar();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Return, Enter and Space on the button reload and are consumed, so the button never sees
        // the press and does not reload a second time through clicked.
        if (objeto == m_botao && evento->type() == QEvent::KeyPress &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter ||
             tecla->key() == Qt::Key_Space)) {
            Atualizar();
            return true;
        }
        if (objeto == m_combo) { // the line edit's keys reach the combo too: pass them on once
            // Qt's Shift, Control and Alt modifier bits sit at 25, 26 and 27, so shift is 1, 2 or
            // 4 for them and 3 for Ctrl+Shift.
            const int shift = int(tecla->modifiers() >> 25) & 7;
            if (evento->type() == QEvent::KeyPress)
                Q_EMIT KeyDown(tecla->key(), shift);
            else
                Q_EMIT KeyUp(tecla->key(), shift);
        }
        break;
    }
    case QEvent::Enter:
        if (objeto == m_botao)
            m_botao->setToolTip(QStringLiteral("Atualizar ") + m_p.Mensagem);
        break;
    default:
        break;
    }
    // All other events go on to their target; only the button's Return, Enter and Space presses
    // are stopped above.
    return QWidget::eventFilter(objeto, evento);
}

void AtualizaCombo::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const int largura = width();
    if (!m_p.MostrarBotao) {
        m_combo->setGeometry(0, 0, largura, kAltura);
        return;
    }
    // The button is a square of kLarguraBotao, centred on the height, with kEspaco between it and
    // the combo; the combo takes the rest of the width.
    const int larguraCombo = largura - kLarguraBotao - kEspaco;
    const int topoBotao = (kAltura - kLarguraBotao) / 2;
    if (m_p.BotaoEsquerda) {
        m_botao->setGeometry(0, topoBotao, kLarguraBotao, kLarguraBotao);
        m_combo->setGeometry(kLarguraBotao + kEspaco, 0, larguraCombo, kAltura);
    } else {
        m_combo->setGeometry(0, 0, larguraCombo, kAltura);
        m_botao->setGeometry(larguraCombo + kEspaco, topoBotao, kLarguraBotao, kLarguraBotao);
    }
}

void AtualizaCombo::focoMudou(QWidget* antes, QWidget* depois) {
    const auto dentro = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // The combo's own list and completer popups are windows of their own: not a departure.
    if (dentro(antes) && depois && !dentro(depois) && depois->window() == window())
        Q_EMIT Validate();
}
