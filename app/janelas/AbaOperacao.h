#pragma once

#include <QWidget>
#include <functional>

class AtualizaCombo;
class CaixaMoeda;
class CaixaNumero;
class Sessao;
class QPushButton;
class QTreeWidget;

// The "Operação" tab: a bulk product with definitions, the quantity received and its value,
// "&Processar" to see the breakdown and "&Atualizar Base" to post it. Only a breakdown just
// calculated for the inputs on screen can be posted.
class AbaOperacao : public QWidget {
    Q_OBJECT
public:
    AbaOperacao(std::function<Sessao&()> sessao, QWidget* pai = nullptr);

    void pProcessar();
    void pAtualizarBase();
    // "&Atualizar Base" waits for the next calculation.
    void desabilitarAtualizar();
    // Points the product combo at the products that have definitions and loads it.
    void pApontarCombo(const QString& tabela);

    AtualizaCombo* CMBProduto;
    CaixaNumero* TXTQuantidade;
    CaixaMoeda* TXTValor;
    QPushButton* Botao_2; // &Processar
    QPushButton* Botao_3; // &Atualizar Base
    QTreeWidget* Lista;

Q_SIGNALS:
    void cliqueTratado();

private:
    void criarControles();
    void criarLista();
    // The product's text when it names an item of the list; a text that chooses nothing is no product.
    QString textoProdutoEscolhido() const;

    std::function<Sessao&()> m_sessao;
};
