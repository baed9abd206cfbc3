/*
 * Test fixture that builds the demo shop database in the scratch folder and opens the main window
 * over it, with clock and message boxes controlled by the test. SetUp gives each test its own
 * runtime folder, skins setting and clock. abrirJanela creates the base on first need, defines it
 * in the database layer and runs the window's load sequence. executar, valor and contar open the
 * file with their own engine, apart from the layer. TearDown destroys the window before the base
 * scenario's teardown.
 */
#include "CenarioJanela.h"

#include "Camada_BaseDados.h"
#include "DadosDemo.h"
#include "EstadoProcesso.h"
#include "MotorSQLite.h"
#include "Principal.h"
#include "mod_Cust_Modulo.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Suffix passed with the file name on every open: creation, the layer's definition and the direct
// engine all use the same one.
const QString kSenhaArquivo = QStringLiteral(";pwd=cobrinha");
}

void CenarioJanela::SetUp() {
    Cenario::SetUp();
    // The single-instance lock lives in the user's runtime folder: one of its own per test.
    const QString execucao = caminho("runtime");
    QDir().mkpath(execucao);
    // The runtime location is kept private to its owner, and each test's lock file lives there.
    QFile::setPermissions(execucao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execucao));
    definirAmbiente(&ambienteJanela);
    // The project's skins: the windows take the theme of the employee who logs in.
    escreverAjustes(QStringLiteral("[pastas]\nskins=" BRAVENT_PASTA_SKINS "\n"));
    // A fixed clock, so anything dated or timed by the environment gives the same result on every
    // run.
    ambienteJanela.definirAgora(QDateTime(QDate(2026, 12, 13), QTime(10, 5, 7)));
}

void CenarioJanela::TearDown() {
    // The window goes before the base scenario's teardown.
    janela.reset();
    Cenario::TearDown();
}

void CenarioJanela::criarBase() {
    DadosDemo::criarBaseDemo(caminho("Tarvo.mdb"), kSenhaArquivo,
                             [](const QString& senha) { return fCodificarSenha(senha, true); });
    baseCriada = true;
}

bool CenarioJanela::abrirJanela(const QStringList& argumentos) {
    if (!baseCriada)
        criarBase();
    Camada_BaseDados::instancia().BASE_Definir("Tarvo.mdb", kSenhaArquivo, false, true, false, false, false,
                                               false);
    janela = std::make_unique<Principal>();
    try {
        janela->carregar(argumentos);
    } catch (const ProgramaEncerrado&) {
        return false;
    }
    janela->show();
    janela->activateWindow();
    // True only once the shown window becomes the active one.
    return QTest::qWaitForWindowActive(janela.get());
}

void CenarioJanela::executar(const QString& sql) {
    MotorSQLite m;
    m.abrir(caminho("Tarvo.mdb"), kSenhaArquivo, false);
    m.executar(sql);
}

QVariant CenarioJanela::valor(const QString& sql) {
    MotorSQLite m;
    m.abrir(caminho("Tarvo.mdb"), kSenhaArquivo, false);
    auto rs = m.abrirRegistros(sql, TipoRegistros::Instantaneo);
    // No row gives a null QVariant, so contar then reads 0.
    return rs->EOF_() ? QVariant() : rs->campo(0);
}

int CenarioJanela::contar(const QString& tabela, const QString& onde) {
    // Table and condition go into the statement as given, with no quoting.
    return valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde).toInt();
}

QStringList CenarioJanela::textos() const {
    QStringList t;
    for (const Mensagem& m : gravador.mensagens())
        t << m.texto;
    return t;
}
