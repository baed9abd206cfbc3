/*
 * Fills combo boxes from queries on the database layer, and moves the focus only to controls that
 * can take it. pCarregarLista builds the SELECT, shows the busy cursor while it loads, and
 * restores the cursor on both the normal path and the error path.
 */
#include "mod_Cust_Modulo_Janelas.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ErroBanco.h"

#include <QApplication>
#include <QComboBox>

void pCarregarLista(QComboBox& combo, const QString& fonte, const QString& colunaExibida,
                    const QString& colunaChave, const QString& nomeLista, const QString& primeiraEntrada) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A key column makes each item carry its key as data and gives the heading entry -1. Without a
    // key column, item data stays empty.
    const bool comChave = !colunaChave.isEmpty();
    std::unique_ptr<Registros> rs;
    try {
        int tempo = 270;
        rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
            QStringLiteral("SELECT ") + colunaExibida +
                (comChave ? QStringLiteral(", ") + colunaChave : QString()) + QStringLiteral(" FROM ") +
                fonte,
            false, true, tempo);
        combo.clear();
        if (!primeiraEntrada.isEmpty())
            combo.addItem(QStringLiteral(" (") + primeiraEntrada + u')',
                          comChave ? QVariant(-1) : QVariant());
        // A null record set adds no rows. Otherwise the loop stops at EOF_.
        for (; rs && !rs->EOF_(); rs->MoveNext())
            combo.addItem(rs->campo(0).toString(), comChave ? rs->campo(1) : QVariant());
        if (rs)
            rs->Close();
        if (!primeiraEntrada.isEmpty())
            combo.setCurrentIndex(0);
        QApplication::restoreOverrideCursor();
    } catch (const ErroBanco& e) {
        // The override cursor stays until it is restored, so it is lifted before the message box.
        // Items added before the failure stay in the combo.
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) +
                   QStringLiteral(" e a lista de ") + nomeLista +
                   QStringLiteral(" não foi carregada completamente."),
               Estilo::Critico);
        if (rs)
            rs->Close();
    }
}

void pFocar(QWidget* controle) {
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
}
