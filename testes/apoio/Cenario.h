#pragma once

#include "Ambiente.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Failed comparisons of texts print the text.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
// And dates print as dates.
inline void PrintTo(const QDateTime& data, std::ostream* saida) {
    *saida << (data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString()
                              : std::string("(invalid date)"));
}

// Scripted presenter: records every message and answers what the test queued; with nothing
// queued it answers the "safe" button (OK, No, Cancel) so that no test ever waits on a dialog.
class ApresentadorGravador : public Apresentador {
public:
    int apresentar(const Mensagem& m) override;

    void responder(int resposta) { m_respostas.push_back(resposta); }
    const QList<Mensagem>& mensagens() const { return m_mensagens; }
    QString ultimoTexto() const { return m_mensagens.isEmpty() ? QString() : m_mensagens.last().texto; }
    void limpar() { m_mensagens.clear(); }

private:
    QList<Mensagem> m_mensagens;
    std::deque<int> m_respostas;
};

// Test environment: a clock the test sets, a random source it scripts, no window events, and an
// end of the program that is recorded instead of ending the process.
class AmbienteTeste : public Ambiente {
public:
    QDateTime agora() const override { return m_agora.isValid() ? m_agora : QDateTime::currentDateTime(); }
    double aleatorio() override;
    void encerrarPrograma(int codigo) override { m_encerrado = codigo; }
    void processarEventos() override { ++eventos; }

    void definirAgora(const QDateTime& agora) { m_agora = agora; }
    void avancar(qint64 ms) { m_agora = agora().addMSecs(ms); }
    void definirAleatorios(std::deque<double> valores) { m_aleatorios = std::move(valores); }
    std::optional<int> encerrado() const { return m_encerrado; }

    int eventos = 0;

private:
    QDateTime m_agora;
    std::deque<double> m_aleatorios;
    QRandomGenerator m_gerador{20240517u}; // past the scripted fractions: the same ones every run
    std::optional<int> m_encerrado;
};

// Base fixture: a fresh scratch folder as the current folder, the scripted seams installed, and
// settings read from nowhere (defaults) unless the test writes some.
class Cenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path inside the scratch folder.
    QString caminho(const QString& nome) const;
    // Writes a settings file into the scratch folder and makes it the process's settings, at once,
    // however soon after the previous one and whatever its size.
    void escreverAjustes(const QString& conteudoIni);
    // The settings file in force (for a process the test starts).
    QString arquivoAjustes() const;

    QTemporaryDir pasta;
    ApresentadorGravador gravador;
    AmbienteTeste ambienteTeste;

private:
    QString m_pastaAnterior;
};
