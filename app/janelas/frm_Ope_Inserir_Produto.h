#pragma once

#include "VinculacaoProdutos.h"

#include <QDialog>

class Camada_BaseDados;
class DelegadoCodigo;
class GradeVinculacao;
class ModeloVinculacao;
class QLabel;
class QProgressBar;
class QPushButton;

// "Vinculação de Produtos": the user links each bulk-product name of DesmArq.dat to a suite code,
// verifies the codes and imports the definitions. A view over VinculacaoProdutos, which holds the
// rows, the checks and the import.
class frm_Ope_Inserir_Produto : public QDialog {
    Q_OBJECT

public:
    // How the dialog ended.
    enum class Desfecho {
        Cancelado,       // the user confirmed the cancel: the program cannot go on
        Vinculado,       // the definitions are imported
        ArquivoInvalido, // the file could not be read (its message was shown)
    };

    frm_Ope_Inserir_Produto(Camada_BaseDados& banco, const QString& caminhoArquivo, QWidget* pai = nullptr);
    ~frm_Ope_Inserir_Produto() override;

    // Shows the dialog, reads the file with the progress bar, and runs it modally.
    Desfecho executar();
    // Reads the file into the grid; false when the file is bad (its message shown, the dialog closed).
    bool carregar();
    Desfecho desfecho() const { return m_desfecho; }
    VinculacaoProdutos& vinculacao() { return m_vinculacao; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    void showEvent(QShowEvent* evento) override;

private:
    void montar();
    void clicarOk();
    // The cancel question; true when the user confirmed (and the dialog closes).
    bool confirmarCancelamento();
    void definirEtapa();
    void ocupar(bool ocupado);
    void mostrarProgresso(qint64 feito, qint64 total);

    VinculacaoProdutos m_vinculacao;
    QString m_caminho;
    Desfecho m_desfecho = Desfecho::Cancelado;
    bool m_ocupado = false;
    bool m_centralizado = false;
    GradeVinculacao* Grid = nullptr;
    ModeloVinculacao* m_modelo = nullptr;
    DelegadoCodigo* m_delegado = nullptr;
    QPushButton* Botao_Ok = nullptr;
    QPushButton* Botao_Cancelar = nullptr;
    QProgressBar* m_progresso = nullptr;
    QLabel* m_aviso = nullptr;
};
