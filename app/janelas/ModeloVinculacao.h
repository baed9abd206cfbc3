#pragma once

#include <QAbstractTableModel>
#include <functional>

class VinculacaoProdutos;

// The linking grid's rows as the view shows them: the name, the code typed (editable, at most 20
// characters) and the description or notice, each row in its style's colour.
class ModeloVinculacao : public QAbstractTableModel {
public:
    explicit ModeloVinculacao(VinculacaoProdutos& vinculacao, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    // The rows were read again / their notices and styles changed.
    void recarregar();
    void atualizar();

    // Called after the user changed a code.
    std::function<void()> aoMudarCodigo;

    // The row's style name ("ComErro" or "SemErro"), for whoever asks by role.
    static constexpr int PapelEstilo = Qt::UserRole + 1;

private:
    VinculacaoProdutos& m_vinculacao;
};
