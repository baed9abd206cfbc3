// Benchmarks of the breakdown engine, each against plain SQL on the same engine in the same run:
// the stock posting of a 40-cut breakdown (with 10 thousand and 1 million movements on file), and
// the definition tree of 2,000 products of 20 cuts, with its peak memory measured in a process of
// its own. Run by scripts/medir.sh; the README's "Benchmarks" section explains the figures.

#include "Abertura.h"
#include "Ajustes.h"
#include "Ambiente.h"
#include "CLSGeral.h"
#include "Importacao.h"
#include "Loja.h"
#include "Referencias.h"
#include "VinculacaoProdutos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

const QString kCarcaca = QStringLiteral("BOI");
constexpr int kCortesLancamento = 40;
constexpr qint64 kMovimentos[] = {10'000, 1'000'000};
constexpr int kProdutosArvore = 2000;
constexpr int kCortesArvore = 20;
constexpr double kMetaLancamento = 1.5;
constexpr double kMetaCrescimento = 0.10;
constexpr double kMetaArvore = 3.0;
constexpr double kMetaArvoreServidor = 2.0;
constexpr double kMetaMemoriaMiB = 64.0;
constexpr double kMetaImportacao = 2.0;
const char kModoMemoria[] = "--memoria-arvore";

// Keeps the last message the module showed: a posting that fails says why through it.
class ApresentadorSilencioso : public Apresentador {
public:
    int apresentar(const Mensagem& m) override {
        ultima = m.texto;
        return Resposta::OK;
    }
    QString ultima;
};
ApresentadorSilencioso g_apresentador;

// The shops, each made on first use and kept for the run: a benchmark and its reference work on
// the same one, whichever runs first.
std::map<QString, std::unique_ptr<Loja>> g_lojas;

Loja& loja(Motor motor, const QString& nome, const std::function<void(Loja&)>& preencher) {
    const QString chave = nomeMotor(motor) + nome;
    auto& l = g_lojas[chave];
    if (!l) {
        auto nova = std::make_unique<Loja>(motor, nome);
        preencher(*nova);
        l = std::move(nova);
    }
    return *l;
}

Loja& lojaDeLancamento(Motor motor, qint64 movimentos) {
    return loja(motor, QStringLiteral("Lancamento%1").arg(movimentos), [movimentos](Loja& l) {
        l.criarDesmembramento(kCarcaca, kCortesLancamento);
        l.criarMovimentos(movimentos, kCarcaca, kCortesLancamento);
    });
}

Loja& lojaDaArvore(Motor motor) {
    return loja(motor, QStringLiteral("Arvore"),
                [](Loja& l) { l.criarArvore(kProdutosArvore, kCortesArvore); });
}

// Runs a benchmark's body; a failure ends the benchmark with its reason instead of the process.
void executar(benchmark::State& estado, const std::function<void()>& corpo) {
    try {
        corpo();
    } catch (const ErroBanco& e) {
        estado.SkipWithError(
            QStringLiteral("erro %1 - %2").arg(e.numero).arg(e.descricao).toStdString().c_str());
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
    } catch (const ProgramaEncerrado&) {
        estado.SkipWithError(
            ("a camada encerrou o programa: " + g_apresentador.ultima.toStdString()).c_str());
    }
}

void lancamentoModulo(benchmark::State& estado, Motor motor, qint64 movimentos) {
    executar(estado, [&] {
        CLSGeral geral(lojaDeLancamento(motor, movimentos).camada());
        for (auto _ : estado)
            if (!geral.AtualizarBanco(kCarcaca, QStringLiteral("20"), QStringLiteral("200")))
                throw std::runtime_error("lançamento falhou: " + g_apresentador.ultima.toStdString());
    });
}

void lancamentoReferencia(benchmark::State& estado, Motor motor, qint64 movimentos) {
    executar(estado, [&] {
        Loja& l = lojaDeLancamento(motor, movimentos);
        for (auto _ : estado)
            lancarReferencia(l, kCarcaca, 20, 200);
    });
}

void arvoreModulo(benchmark::State& estado, Motor motor) {
    executar(estado, [&] {
        CLSGeral geral(lojaDaArvore(motor).camada());
        QList<NoDefinicao> arvore;
        for (auto _ : estado) {
            geral.AtualizarLista(arvore);
            if (arvore.size() != kProdutosArvore)
                throw std::runtime_error(
                    QStringLiteral("a árvore tem %1 produtos").arg(arvore.size()).toStdString());
        }
    });
}

void arvoreReferencia(benchmark::State& estado, Motor motor) {
    executar(estado, [&] {
        Loja& l = lojaDaArvore(motor);
        for (auto _ : estado)
            benchmark::DoNotOptimize(lerDefinicoesReferencia(l));
    });
}

Loja& lojaDaImportacao(Motor motor) {
    return loja(motor, QStringLiteral("Importacao"),
                [](Loja& l) { l.criarArvore(kProdutosImportacao, kCortesImportacao); });
}

// The file's lines with their codes linked, as the dialog holds them when the user confirms.
const QList<LinhaDesmArq>& linhasVinculadas() {
    static const QList<LinhaDesmArq> linhas = [] {
        QList<LinhaDesmArq> lista = fLerDesmArq(arquivoImportacao()).linhas;
        for (LinhaDesmArq& l : lista)
            l.Codigo = l.SubProduto.section(u'.', 0, 0);
        return lista;
    }();
    return linhas;
}

// The import of 100,000 definition lines: every row's code checked, the table emptied and the lines
// inserted in one transaction (pVincular, without the file's rename).
void importacaoModulo(benchmark::State& estado, Motor motor) {
    executar(estado, [&] {
        VinculacaoProdutos vinculacao(lojaDaImportacao(motor).camada());
        vinculacao.carregar(linhasVinculadas());
        for (int i = 0; i < vinculacao.grade().size(); ++i)
            vinculacao.definirCodigo(i, vinculacao.linhas()[vinculacao.grade()[i].primeira].Codigo);
        for (auto _ : estado)
            if (vinculacao.pVincular() != ResultadoVinculo::Importado)
                throw std::runtime_error("importação falhou: " + g_apresentador.ultima.toStdString());
    });
}

void importacaoReferencia(benchmark::State& estado, Motor motor) {
    executar(estado, [&] {
        Loja& l = lojaDaImportacao(motor);
        for (auto _ : estado)
            importarReferencia(l, linhasVinculadas());
    });
}

// Reading the file of 5,000 names into the grid's rows (the dialog's load without the window).
void leituraGrade(benchmark::State& estado) {
    executar(estado, [&] {
        const QByteArray dados = arquivoImportacao();
        Camada_BaseDados semBanco;
        for (auto _ : estado) {
            VinculacaoProdutos vinculacao(semBanco);
            vinculacao.carregar(fLerDesmArq(dados).linhas);
            if (vinculacao.grade().size() != kProdutosImportacao)
                throw std::runtime_error("a grade não tem 5.000 linhas");
        }
    });
}

// Resident memory of this process in KiB: now (VmRSS) or at its peak (VmHWM).
qint64 memoriaKiB(const char* campo) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The tree's memory, in a process of its own: start it on the prepared shop's file and read the
// peak it reports.
void arvoreMemoria(benchmark::State& estado, Motor motor) {
    executar(estado, [&] {
        const QString arquivo = lojaDaArvore(motor).arquivo();
        for (auto _ : estado) {
            QProcess filho;
            filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            filho.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kModoMemoria), arquivo});
            if (!filho.waitForFinished(300'000) || filho.exitCode() != 0)
                throw std::runtime_error("a medição de memória falhou");
            const QList<QByteArray> kib = filho.readAllStandardOutput().trimmed().split(' ');
            estado.counters["inicio_MiB"] = kib.value(0).toDouble() / 1024;
            estado.counters["pico_MiB"] = kib.value(1).toDouble() / 1024;
            estado.counters["acima_MiB"] = (kib.value(1).toDouble() - kib.value(0).toDouble()) / 1024;
        }
    });
}

// The child of arvoreMemoria: opens the file as the application does, builds the tree once, and
// prints its resident memory at start and at its peak, in KiB.
int medirMemoria(const QString& arquivo, qint64 inicio) {
    Camada_BaseDados camada;
    try {
        camada.BASE_Definir(arquivo, Ajustes::atual().senhaBanco(), true, true, false, false, false, false);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "erro %ld - %s\n", e.numero, qPrintable(e.descricao));
        return 1;
    }
    QList<NoDefinicao> arvore;
    if (!CLSGeral(camada).AtualizarLista(arvore) || arvore.size() != kProdutosArvore)
        return 1;
    std::printf("%lld %lld\n", inicio, memoriaKiB("VmHWM:"));
    return 0;
}

// Registers the benchmarks of one engine. Iterations and repetitions are few and fixed, so that the
// run stays within minutes and the movements the postings add stay few beside those on file.
void registrar(Motor motor) {
    const std::string m = nomeMotor(motor).toStdString();
    auto repetir = [](benchmark::internal::Benchmark* b, int iteracoes, int repeticoes) {
        b->Iterations(iteracoes)
            ->Repetitions(repeticoes)
            ->ReportAggregatesOnly()
            ->Unit(benchmark::kMillisecond);
    };
    for (const qint64 n : kMovimentos) {
        const std::string base = "Lancamento/" + m + "/" + std::to_string(n) + "/";
        repetir(benchmark::RegisterBenchmark((base + "modulo").c_str(), lancamentoModulo, motor, n), 10, 9);
        repetir(benchmark::RegisterBenchmark((base + "referencia").c_str(), lancamentoReferencia, motor, n),
                10, 9);
    }
    const std::string base = "Arvore/" + m + "/";
    repetir(benchmark::RegisterBenchmark((base + "modulo").c_str(), arvoreModulo, motor), 2, 5);
    repetir(benchmark::RegisterBenchmark((base + "referencia").c_str(), arvoreReferencia, motor), 2, 5);
    benchmark::RegisterBenchmark((base + "memoria").c_str(), arvoreMemoria, motor)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const std::string importacao = "Importacao/" + m + "/";
    repetir(benchmark::RegisterBenchmark((importacao + "modulo").c_str(), importacaoModulo, motor), 1, 5);
    repetir(benchmark::RegisterBenchmark((importacao + "referencia").c_str(), importacaoReferencia, motor), 1,
            5);
}

// The console report, then the summary: module against reference, and the targets.
class Relatorio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& corridas) override {
        ConsoleReporter::ReportRuns(corridas);
        for (const Run& r : corridas) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool unica = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (r.error_occurred)
                m_erros[r.run_name.function_name] = r.error_message;
            else if (mediana || unica)
                m_medianas[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.counters};
        }
    }

    bool houveErros() const { return !m_erros.empty(); }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nSummary (medians; ratio = module / reference)\n");
        for (Motor motor : {Motor::Arquivo, Motor::Servidor}) {
            const std::string m = nomeMotor(motor).toStdString();
            const bool comMeta = motor == Motor::Arquivo;
            for (const qint64 n : kMovimentos)
                par("Lancamento/" + m + "/" + std::to_string(n), kMetaLancamento);
            crescimento(m, comMeta);
            par("Arvore/" + m, comMeta ? kMetaArvore : kMetaArvoreServidor);
            memoria("Arvore/" + m + "/memoria", comMeta);
            par("Importacao/" + m, comMeta ? kMetaImportacao : 0);
        }
        abertura();
        if (const Medida* leitura = medida("Importacao/leitura_5000_nomes"))
            std::printf("  %-34s %9.2f ms  (target < 1000 ms: %s)\n", "Importacao/leitura_5000_nomes",
                        leitura->ms, veredito(leitura->ms < 1000));
    }

private:
    struct Medida {
        double ms;
        benchmark::UserCounters contadores;
    };

    static const char* veredito(bool cumprida) { return cumprida ? "met" : "MISSED"; }

    const Medida* medida(const std::string& nome) {
        auto it = m_medianas.find(nome);
        if (it != m_medianas.end())
            return &it->second;
        auto erro = m_erros.find(nome);
        if (erro != m_erros.end())
            std::printf("  %-34s failed: %s\n", nome.c_str(), erro->second.c_str());
        return nullptr;
    }

    void par(const std::string& nome, double meta) {
        const Medida* modulo = medida(nome + "/modulo");
        const Medida* referencia = medida(nome + "/referencia");
        if (!modulo || !referencia)
            return;
        const double razao = modulo->ms / referencia->ms;
        std::printf("  %-34s module %9.2f ms  reference %9.2f ms  ratio %5.2f", nome.c_str(), modulo->ms,
                    referencia->ms, razao);
        if (meta > 0)
            std::printf("  (target <= %gx: %s)", meta, veredito(razao <= meta));
        std::printf("\n");
    }

    void crescimento(const std::string& motor, bool comMeta) {
        const std::string base = "Lancamento/" + motor + "/";
        for (const char* lado : {"modulo", "referencia"}) {
            const Medida* menor = medida(base + std::to_string(kMovimentos[0]) + "/" + lado);
            const Medida* maior = medida(base + std::to_string(kMovimentos[1]) + "/" + lado);
            if (!menor || !maior)
                continue;
            const double g = maior->ms / menor->ms - 1;
            std::printf("  %-34s %+.1f %% from 10 thousand to 1 million movements", (base + lado).c_str(),
                        100 * g);
            if (comMeta && std::string(lado) == "modulo")
                std::printf("  (target within +-%.0f %%: %s)", 100 * kMetaCrescimento,
                            veredito(std::abs(g) <= kMetaCrescimento));
            std::printf("\n");
        }
    }

    void memoria(const std::string& nome, bool comMeta) {
        const Medida* m = medida(nome);
        if (!m)
            return;
        const double acima = m->contadores.at("acima_MiB").value;
        std::printf("  %-34s peak %.1f MiB above the process's start (%.1f MiB at start)", nome.c_str(),
                    acima, m->contadores.at("inicio_MiB").value);
        if (comMeta)
            std::printf("  (target < %.0f MiB: %s)", kMetaMemoriaMiB, veredito(acima < kMetaMemoriaMiB));
        std::printf("\n");
    }

    // Start-up against the bare window: the demo within 2x, the large shop within 3x plus the
    // tree's own reference on the file.
    void abertura() {
        const Medida* vazia = medida("Abertura/janela_vazia");
        if (!vazia)
            return;
        std::printf("  %-34s %9.2f ms\n", "Abertura/janela_vazia", vazia->ms);
        if (const Medida* demo = medida("Abertura/demo/modulo"))
            std::printf("  %-34s %9.2f ms  ratio %5.2f  (target <= 2x: %s)\n", "Abertura/demo/modulo",
                        demo->ms, demo->ms / vazia->ms, veredito(demo->ms <= 2 * vazia->ms));
        const Medida* grande = medida("Abertura/grande/modulo");
        if (!grande)
            return;
        const Medida* arvore = medida("Arvore/Arquivo/referencia");
        const double meta = 3 * vazia->ms + (arvore ? arvore->ms : 0);
        std::printf("  %-34s %9.2f ms  ratio %5.2f  (target <= 3x + tree reference = %.2f ms: %s)\n",
                    "Abertura/grande/modulo", grande->ms, grande->ms / vazia->ms, meta,
                    veredito(grande->ms <= meta));
    }

    std::map<std::string, Medida> m_medianas;
    std::map<std::string, std::string> m_erros;
};

// One folder for the run: the shops, the user's folder of the server mode's private copies, the log.
void prepararProcesso(const QString& pasta) {
    QDir::setCurrent(pasta);
    qputenv("BRAVENT_PASTAS_USUARIO", QFile::encodeName(QDir(pasta).filePath(QStringLiteral("usuario"))));
    qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
    Ajustes::recarregar();
    definirApresentador(&g_apresentador);
}

} // namespace

int main(int argc, char** argv) {
    const qint64 inicio = memoriaKiB("VmRSS:");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bravent"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    if (argc == 3 && qstrcmp(argv[1], kModoMemoria) == 0) {
        definirApresentador(&g_apresentador);
        return medirMemoria(QString::fromLocal8Bit(argv[2]), inicio);
    }

    // The run's own settings: none from the user's file.
    qputenv("BRAVENT_AJUSTES", "/nonexistent/bravent-bench.conf");
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    // Kept on request, to profile the program on the benchmark's shops afterwards.
    if (qEnvironmentVariableIsSet("BRAVENT_BENCH_MANTER_PASTA")) {
        pasta.setAutoRemove(false);
        std::fprintf(stderr, "Pasta mantida: %s\n", qPrintable(pasta.path()));
    }
    prepararProcesso(pasta.path());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 64;
    registrar(Motor::Arquivo);
    registrar(Motor::Servidor);
    registrarAbertura(pasta.path());
    benchmark::RegisterBenchmark("Importacao/leitura_5000_nomes", leituraGrade)
        ->Iterations(3)
        ->Repetitions(5)
        ->ReportAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
    Relatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    g_lojas.clear();
    definirApresentador(nullptr);
    return relatorio.houveErros() ? 1 : 0;
}
