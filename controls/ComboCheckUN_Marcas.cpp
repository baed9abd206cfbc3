// The business-unit combo's units and marks: loading, the initial choice, the reaction to a mark
// and the properties that read and set the choice.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ComboCheckUN.h"
#include "ErroBanco.h"
#include "configBASE.h"
#include "mod_Cust_Modulo.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

constexpr int kPapelCodigo = Qt::UserRole;
const QString kTodas = QStringLiteral("(Todas)");

} // namespace

QListWidget* ComboCheckUN::lista() const {
    return m_multipla ? m_lstMarcadas : m_lstSelecionadas;
}

qint32 ComboCheckUN::codigoDoItem(int linha) const {
    return lista()->item(linha)->data(kPapelCodigo).toInt();
}

bool ComboCheckUN::marcado(int linha) const {
    QListWidgetItem* item = lista()->item(linha);
    return m_multipla ? item->checkState() == Qt::Checked : item->isSelected();
}

// In single mode, marking clears the other selection and moves the current row, which raises
// itemSelectionChanged; in multiple mode, checking raises itemChanged. Either way the change
// reaches aoMarcar unless m_guarda is set.
void ComboCheckUN::definirMarca(int linha, bool marca) {
    QListWidgetItem* item = lista()->item(linha);
    if (m_multipla)
        item->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    else if (marca)
        lista()->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    else
        item->setSelected(false);
}

int ComboCheckUN::linhaDoCodigo(qint32 codigo) const {
    // Starts past the (Todas) row, so its -1 never matches; a code not in the list gives -1.
    for (int i = primeiroItemUnidade(); i < lista()->count(); ++i)
        if (codigoDoItem(i) == codigo)
            return i;
    return -1;
}

void ComboCheckUN::limparMarcas() {
    // m_guarda keeps each cleared mark from reaching aoMarcar. The previous value is restored
    // rather than false, so nested guarded calls stay guarded.
    const bool guarda = std::exchange(m_guarda, true);
    for (int i = 0; i < lista()->count(); ++i)
        definirMarca(i, false);
    m_guarda = guarda;
}

QString ComboCheckUN::textoDoSql(qint32 vTipoPermissao) const {
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    const QString filtro = m_naoMostrarConcentradora
                               ? QStringLiteral(" AND Concentrador = ") + camada.Con_Boolean(false)
                               : QString();
    QString tabela;
    // Permission types 3 to 5 restrict the codes to those pUnidadesPermitidas returns; when none
    // are permitted, the query gets a condition on code -1.
    if (vTipoPermissao >= 3 && vTipoPermissao <= 5) {
        QString permitidas;
        qint16 quantas = 0;
        pUnidadesPermitidas(permitidas, quantas, qint16(vTipoPermissao));
        if (permitidas.trimmed().isEmpty())
            tabela = QStringLiteral("TABELA_UNIDADE_NEGOCIO WHERE CODIGO = -1") + filtro;
        else
            tabela = QStringLiteral("TABELA_UNIDADE_NEGOCIO WHERE CODIGO IN (") + permitidas +
                     QStringLiteral(") ") + filtro + QStringLiteral(" ORDER BY DESCRICAO");
    } else {
        QString onde = filtro; // its first " AND " becomes " WHERE "
        if (!onde.isEmpty())
            onde.replace(0, 5, QStringLiteral(" WHERE "));
        tabela = QStringLiteral("TABELA_UNIDADE_NEGOCIO ") + onde + QStringLiteral(" ORDER BY DESCRICAO");
    }
    return QStringLiteral("SELECT DESCRICAO, CODIGO FROM ") + tabela;
}

void ComboCheckUN::pCarregaCboUnidadeNegocio(qint32 vTipoPermissao, bool vSemTodas, bool vMinhaUN) {
    m_vMinhaUN = vMinhaUN;
    m_vSemTodas = vSemTodas;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clearing and filling run guarded, so the check states set below do not reach aoMarcar row by
    // row.
    const bool guarda = std::exchange(m_guarda, true);
    lista()->clear();
    try {
        int tempo = 270;
        auto rs =
            Camada_BaseDados::instancia().CONSULTA_Carregar(textoDoSql(vTipoPermissao), false, true, tempo);
        // (Todas) is added only in multiple mode, and only when the query found at least one unit.
        if (rs && !rs->EOF_() && m_multipla) {
            auto* todas = new QListWidgetItem(kTodas, m_lstMarcadas);
            todas->setData(kPapelCodigo, -1);
            todas->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            todas->setCheckState(Qt::Unchecked);
        }
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const QString codigo = rs->campo(1).toString();
            auto* item =
                new QListWidgetItem(rs->campo(0).toString() + QStringLiteral(" - ") + codigo, lista());
            item->setData(kPapelCodigo, codigo.toInt());
            if (m_multipla) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // the control toggles the marks
                item->setCheckState(Qt::Unchecked);
            }
        }
        if (rs)
            rs->Close();
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                   e.descricao +
                   QStringLiteral(" e a lista das unidades de negócio não foi carregada completamente."),
               Estilo::Exclamacao);
    }
    // The guard is lifted before the initial marks, so the marks MarcarUNInicial makes do reach
    // aoMarcar and fill the label and the codes.
    m_guarda = guarda;
    MarcarUNInicial();
    const bool vazia = lista()->count() == 0;
    // The panel and the arrow are enabled only when the list has rows and the control itself is
    // enabled.
    m_picCombo->setEnabled(!vazia && isEnabled());
    m_seta->setEnabled(!vazia && isEnabled());
    QApplication::restoreOverrideCursor();
}

void ComboCheckUN::MarcarUNInicial() {
    limparMarcas();
    const configBASE& cfg = configBASE::instancia();
    if (m_vMinhaUN && linhaDoCodigo(cfg.MinhaUN) >= 0) {
        definirMarca(linhaDoCodigo(cfg.MinhaUN), true);
        return;
    }
    // Single mode uses MinhaUN whatever MinhaUNPadrao holds; multiple mode tries MinhaUNPadrao
    // only when it is not -1.
    if (cfg.MinhaUNPadrao != -1 || !m_multipla) {
        const int linha = linhaDoCodigo(m_multipla ? cfg.MinhaUNPadrao : cfg.MinhaUN);
        if (linha >= 0) {
            definirMarca(linha, true);
            return;
        }
    }
    if (lista()->count() == 0)
        return;
    // "The first item" with no "all" choice is the first unit: "(Todas)" would mark them all.
    definirMarca(m_vSemTodas ? primeiroItemUnidade() : 0, true);
}

void ComboCheckUN::aoMarcar(int p) {
    // p is -1 when a single-mode selection is cleared. Such calls, and those made while the
    // control is marking rows itself, do nothing.
    if (m_guarda || p < 0)
        return;
    QListWidget* l = lista();
    const bool guarda = std::exchange(m_guarda, true);
    if (!m_multipla)
        l->setUpdatesEnabled(false);
    QStringList textos, codigos;
    if (m_multipla && p == 0 && marcado(0))
        for (int i = 1; i < l->count(); ++i)
            definirMarca(i, true);
    // Three rows mean (Todas) and two units. The list closes, and checking one unit unchecks the
    // other, so the choice is one unit or, through (Todas), both.
    if (m_multipla && l->count() == 3) {
        pFecharLista(true);
        if (p > 0 && marcado(p))
            definirMarca(p == 1 ? 2 : 1, false);
    }
    for (int i = primeiroItemUnidade(); i < l->count(); ++i) {
        if (marcado(i)) {
            textos << l->item(i)->text();
            codigos << QString::number(codigoDoItem(i));
        } else if (m_multipla) {
            definirMarca(0, false);
        }
    }
    if (codigos.isEmpty() && l->count() > 0) {
        // Never no unit: the mark taken away comes back ("(Todas)" brings every unit back).
        definirMarca(p, true);
        for (int i = primeiroItemUnidade(); i < l->count(); ++i)
            if (p == 0 || i == p) {
                definirMarca(i, true);
                textos << l->item(i)->text();
                codigos << QString::number(codigoDoItem(i));
            }
    }
    QString rotulo = u' ' + textos.join(QStringLiteral(", "));
    // When every unit is marked the label is " Todas ", unless vSemTodas is set. In single mode
    // codigos holds one code, so this happens only when the list has a single unit.
    if (!m_vSemTodas && codigos.size() == l->count() - primeiroItemUnidade() && !codigos.isEmpty()) {
        rotulo = QStringLiteral(" Todas ");
        if (m_multipla)
            definirMarca(0, true);
    }
    // The joined codes, for example "5,3", are what UNsMarcadas and Value read.
    m_codigosMarcados = codigos.join(u',');
    m_lblMarcadas->setText(rotulo);
    m_lblMarcadas->setToolTip(rotulo);
    if (!m_multipla)
        l->setUpdatesEnabled(true);
    m_guarda = guarda;
    // Raised on every call that passes the guard, even when the choice ends up as it was.
    Q_EMIT Change();
}

QString ComboCheckUN::UNsMarcadas() const {
    return m_codigosMarcados.isEmpty() ? QStringLiteral("-1") : m_codigosMarcados;
}

// Unknown codes are skipped. Multiple mode marks quietly and calls aoMarcar once, at the last
// marked row. Single mode reselects for each code, so the last known code wins.
void ComboCheckUN::setUNsMarcadas(const QString& codigos) {
    if (codigos.isEmpty()) {
        MarcarUNInicial();
        return;
    }
    limparMarcas();
    const QStringList lista = codigos.split(u',', Qt::SkipEmptyParts);
    int ultima = -1;
    for (const QString& c : lista) {
        const int linha = linhaDoCodigo(c.trimmed().toInt());
        if (linha < 0)
            continue;
        if (m_multipla) {
            const bool guarda = std::exchange(m_guarda, true);
            definirMarca(linha, true);
            m_guarda = guarda;
            ultima = linha;
        } else {
            definirMarca(linha, true);
        }
    }
    if (m_multipla && ultima >= 0)
        aoMarcar(ultima);
}

qint32 ComboCheckUN::Value() const {
    if (m_multipla && TodasMarcadas())
        return -1;
    // Otherwise the first stored code: "5,3" gives 5, and no codes give -1.
    return m_codigosMarcados.isEmpty() ? -1 : m_codigosMarcados.section(u',', 0, 0).toInt();
}

void ComboCheckUN::setValue(qint32 codigo) {
    if (codigo == -1) {
        MarcarUNInicial();
    } else if (const int linha = linhaDoCodigo(codigo); linha >= 0) {
        limparMarcas();
        definirMarca(linha, true);
    }
    update();
}

QString ComboCheckUN::Text() const {
    return m_lblMarcadas->text();
}

bool ComboCheckUN::TodasMarcadas() const {
    const int unidades = lista()->count() - primeiroItemUnidade();
    // False when there are no units, so an empty combo never reads as all chosen.
    return unidades > 0 && QuantasMarcadas() == unidades;
}

void ComboCheckUN::setTodasMarcadas(bool todas) {
    const bool guarda = std::exchange(m_guarda, true);
    for (int i = primeiroItemUnidade(); i < lista()->count(); ++i)
        definirMarca(i, todas);
    m_guarda = guarda;
    // One aoMarcar at the first unit refreshes the label and the codes. With false nothing is left
    // marked, so aoMarcar marks that first unit back.
    if (lista()->count() > 0)
        aoMarcar(primeiroItemUnidade());
}

qint16 ComboCheckUN::QuantasMarcadas() const {
    qint16 n = 0;
    for (int i = primeiroItemUnidade(); i < lista()->count(); ++i)
        n += marcado(i) ? 1 : 0;
    return n;
}
