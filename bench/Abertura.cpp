/*
 * Times full program starts, each a separate process, on shops built once in the benchmark folder.
 * registrarAbertura stores that folder in g_pasta and registers three benchmarks; each calls
 * abrir, which starts the program with a fixed environment and reports only the time until the
 * process ends. registrarAbertura must run before any benchmark, since all of them read g_pasta.
 */
#include "Abertura.h"

#include "DadosDemo.h"
#include "MotorSQLite.h"
#include "mod_Cust_Modulo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>

namespace {

const QString kSenhaArquivo = QStringLiteral(";pwd=cobrinha");
constexpr int kProdutos = 2000;
constexpr int kCortes = 20;

QString g_pasta;

// The demo shop, in a folder of its own; the large one adds 2,000 bulk products of 20 cuts each.
QString criarLoja(const QString& nome, bool grande) {
    const QString pasta = QDir(g_pasta).filePath(QStringLiteral("abertura-") + nome);
    // A shop made in an earlier run is reused as it stands.
    if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Tarvo.mdb"))))
        return pasta;
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Tarvo.mdb"));
    DadosDemo::criarBaseDemo(arquivo, kSenhaArquivo,
                             [](const QString& s) { return fCodificarSenha(s, true); });
    if (grande) {
        MotorSQLite m;
        m.abrir(arquivo, kSenhaArquivo, false);
        m.iniciarTransacao();
        // Two series, p from 1 to 2,000 and c from 1 to 20, prefixed to each insertion below.
        const QString series =
            QStringLiteral("WITH RECURSIVE p(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM p WHERE "
                           "i < %1), c(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM c WHERE j < %2) ")
                .arg(kProdutos)
                .arg(kCortes);
        m.executar(series + QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) "
                                           "SELECT 'P' || i, 'PRODUTO ' || i, TRUE FROM p"));
        // The cross join p, c gives 2,000 × 20 = 40,000 cuts, coded "Pi.j".
        m.executar(series + QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) "
                                           "SELECT 'P' || i || '.' || j, 'CORTE ' || j || ' DO ' || i, TRUE "
                                           "FROM p, c"));
        // Each cut is 5 % of its product, so the 20 cuts of one product add up to 100 %.
        m.executar(series + QStringLiteral("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) "
                                           "SELECT 'P' || i, 'P' || i || '.' || j, 5 FROM p, c"));
        m.confirmarTransacao();
        m.fechar();
    }
    return pasta;
}

// Starts the program and waits for it to end; the time is the iteration's.
void abrir(benchmark::State& estado, const QString& programa, const QString& pasta,
           const QStringList& argumentos) {
    // The offscreen platform, the end-on-show flag and a private runtime folder, created below,
    // are the same for every iteration.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("BRAVENT_SAIR_AO_MOSTRAR"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(g_pasta).filePath(QStringLiteral("runtime")));
    QDir().mkpath(QDir(g_pasta).filePath(QStringLiteral("runtime")));
    for (auto _ : estado) {
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta);
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer relogio;
        relogio.start();
        processo.start(programa, argumentos);
        // Two minutes per start; a timeout or a nonzero exit abandons the whole benchmark.
        if (!processo.waitForFinished(120'000) || processo.exitCode() != 0) {
            estado.SkipWithError("the program did not start and end cleanly");
            return;
        }
        // Reported as manual time in seconds: only the span from the start call to the child's
        // end, not the QProcess set-up before it.
        estado.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
    }
}

void aberturaModulo(benchmark::State& estado, bool grande) {
    const QString pasta = criarLoja(grande ? QStringLiteral("grande") : QStringLiteral("demo"), grande);
    abrir(estado, QStringLiteral(BRAVENT_PROGRAMA), pasta, {QStringLiteral("LOGIN:USUARIO=1;SENHA=admin")});
}

void aberturaJanelaVazia(benchmark::State& estado) {
    abrir(estado, QStringLiteral(BRAVENT_JANELA_VAZIA), g_pasta, {});
}

} // namespace

void registrarAbertura(const QString& pasta) {
    g_pasta = pasta;
    // Each benchmark: 3 starts per repetition, 5 repetitions, only the aggregates reported, in
    // milliseconds.
    auto repetir = [](benchmark::internal::Benchmark* b) {
        b->Iterations(3)->Repetitions(5)->ReportAggregatesOnly()->UseManualTime()->Unit(
            benchmark::kMillisecond);
    };
    repetir(benchmark::RegisterBenchmark("Abertura/demo/modulo", aberturaModulo, false));
    repetir(benchmark::RegisterBenchmark("Abertura/grande/modulo", aberturaModulo, true));
    repetir(benchmark::RegisterBenchmark("Abertura/janela_vazia", aberturaJanelaVazia));
}
