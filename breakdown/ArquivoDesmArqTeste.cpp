/*
 * Checks the DesmArq.dat reader against fixed inputs, file reads and random bytes. Byte strings go
 * to fLerDesmArq, which returns either lines or one error. Parameterized suites list the files
 * that must read cleanly and those that must fail, with the line and a piece of the reason
 * expected. Tests on a folder go through fLerArquivoDesmArq for the whole-file error and progress
 * reports. A seeded random round then checks that any result keeps the rules in
 * verificarResultado.
 */
#include "ArquivoDesmArq.h"
#include "Cenario.h"

#include <QFile>
#include <random>

namespace {

// QByteArray's const char* constructor stops at the first NUL, so inputs holding a zero byte are
// built with an explicit length instead.
QByteArray latin(const char* texto) {
    return QByteArray(texto);
}

// Bytes as a test prints them: printable ASCII as it is, everything else escaped.
std::string escapado(const QByteArray& dados) {
    std::string saida;
    for (const char c : dados) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            saida += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            saida += hex;
        }
    }
    return saida;
}

// The names in file order, so a test can compare them with one list.
QStringList nomes(const ConteudoDesmArq& c) {
    QStringList n;
    for (const LinhaDesmArq& l : c.linhas)
        n << l.Nome;
    return n;
}

TEST(ArquivoDesmArq, LinhasCRLFComCamposAlemDoTerceiroIgnorados) {
    // The first line's fourth and fifth fields must be dropped; 6,5 becomes 65000 ten-thousandths
    // and 30,25 becomes 302500.
    const ConteudoDesmArq c = fLerDesmArq(latin("CARCA\xC7"
                                                "A\t101\t6,5\tsobra\textra\r\n"
                                                "CARCA\xC7"
                                                "A\t102\t2\r\n"
                                                "QUARTO\t201\t30,25\r\n"));
    ASSERT_FALSE(c.erro) << c.erro->mensagem().toStdString();
    ASSERT_EQ(c.linhas.size(), 3);
    EXPECT_EQ(c.linhas[0].Nome, QStringLiteral("CARCAÇA")) << "Windows-1252 read as such";
    EXPECT_EQ(c.linhas[0].SubProduto, "101");
    EXPECT_EQ(c.linhas[0].Porcentagem, "6,5");
    EXPECT_EQ(c.linhas[0].valor, Moeda::deDecimosMilesimos(65000));
    EXPECT_EQ(c.linhas[2].valor, Moeda::deDecimosMilesimos(302500));
    EXPECT_EQ(c.linhas[2].numeroLinha, 3);
    for (const LinhaDesmArq& l : c.linhas)
        EXPECT_TRUE(l.Codigo.isEmpty()) << "the code is filled on import";
}

TEST(ArquivoDesmArq, NomesSemBrancosEmVolta) {
    // The leading and trailing blanks of the first name and the byte before the third name are all
    // trimmed, so the three names compare equal.
    const ConteudoDesmArq c = fLerDesmArq(latin("  BOI \t1\t10\r\nBOI\t2\t10\r\n\xA0"
                                                "BOI\t3\t10\r\n"));
    ASSERT_FALSE(c.erro);
    EXPECT_EQ(nomes(c), QStringList({"BOI", "BOI", "BOI"}));
}

struct CasoBom {
    const char* nome;
    QByteArray dados;
    int linhas;
};

void PrintTo(const CasoBom& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class ArquivoBom : public ::testing::TestWithParam<CasoBom> {};

TEST_P(ArquivoBom, LidoSemErro) {
    const ConteudoDesmArq c = fLerDesmArq(GetParam().dados);
    ASSERT_FALSE(c.erro) << c.erro->mensagem().toStdString();
    EXPECT_EQ(c.linhas.size(), GetParam().linhas);
    for (int i = 0; i < c.linhas.size(); ++i)
        EXPECT_EQ(c.linhas[i].numeroLinha, i + 1);
}

// Each case gives the number of lines kept. Line numbers must run from 1 with no gap, since no
// case here skips a line in the middle. Code length 20 sits exactly at kTamanhoCodigo, and 100 is
// the highest percentage taken.
INSTANTIATE_TEST_SUITE_P(Casos, ArquivoBom,
                         ::testing::Values(CasoBom{"Vazio", QByteArray(), 0},
                                           CasoBom{"SoLinhasEmBranco", latin("\r\n \r\n\t\r\n"), 0},
                                           CasoBom{"SoFimDeArquivoDos", latin("\x1A"), 0},
                                           CasoBom{"UltimaLinhaSemFim", latin("A\t1\t1\r\nA\t2\t2"), 2},
                                           CasoBom{"LinhasEmBrancoNoFim", latin("A\t1\t1\r\n\r\n  \r\n"), 1},
                                           CasoBom{"FimDeArquivoDos", latin("A\t1\t1\r\nA\t2\t2\r\n\x1A"), 2},
                                           CasoBom{"SoLF", latin("A\t1\t1\nA\t2\t2\n"), 2},
                                           CasoBom{"SoCR", latin("A\t1\t1\rA\t2\t2\r"), 2},
                                           CasoBom{"PontoComoVirgula", latin("A\t1\t12.5\r\n"), 1},
                                           CasoBom{"PorcentagemComBrancos", latin("A\t1\t 7 \r\n"), 1},
                                           CasoBom{"CemPorCento", latin("A\t1\t100\r\n"), 1},
                                           CasoBom{"CodigoDeVinteCaracteres",
                                                   latin("A\t12345678901234567890\t1\r\n"), 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoRuim {
    const char* nome;
    QByteArray dados;
    int linha;
    const char* motivo; // a piece of the message
};

void PrintTo(const CasoRuim& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class ArquivoRuim : public ::testing::TestWithParam<CasoRuim> {};

TEST_P(ArquivoRuim, ErroNomeiaALinhaEOQueEstaErrado) {
    const CasoRuim& caso = GetParam();
    const ConteudoDesmArq c = fLerDesmArq(caso.dados);
    ASSERT_TRUE(c.erro) << "read " << c.linhas.size() << " lines of " << escapado(caso.dados);
    EXPECT_EQ(c.erro->linha, caso.linha);
    EXPECT_TRUE(c.erro->motivo.contains(QString::fromUtf8(caso.motivo))) << c.erro->motivo.toStdString();
    EXPECT_TRUE(c.linhas.isEmpty()) << "nothing of a bad file is kept";
    const QString mensagem = c.erro->mensagem();
    EXPECT_TRUE(mensagem.startsWith("O arquivo DesmArq.dat não pode ser importado"))
        << mensagem.toStdString();
    if (caso.linha > 0) {
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Linha %1: ").arg(caso.linha)))
            << mensagem.toStdString();
    }
}

const QByteArray kBoas = latin("A\t1\t10\r\nA\t2\t20\r\n");

// A blank line is only skipped at the end, and a Ctrl+Z only after the last line. 0,00004 is under
// one ten-thousandth: 0.00004 × 10000 = 0.4 rounds to 0, so it is refused as not above zero. A
// code quoted in a message is cut to 30 characters plus an ellipsis: 4 + 30 characters give length
// 34. The %1%2 case checks that the code lands in the message as it stands. Columns count from 1,
// so the byte after "A" is column 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoRuim,
    ::testing::Values(
        CasoRuim{"DoisCampos", kBoas + "B\t3\r\n", 3, "a linha tem 2 campos; são necessários três"},
        CasoRuim{"UmCampo", latin("B\r\n"), 1, "a linha tem 1 campo;"},
        CasoRuim{"LinhaVaziaNoMeio", latin("A\t1\t10\r\n\r\nB\t2\t5\r\n"), 2, "a linha está vazia"},
        CasoRuim{"PorcentagemQueNaoENumero", kBoas + "A\t3\tdez\r\n", 3,
                 "a porcentagem \"dez\" não é um número"},
        CasoRuim{"PorcentagemVazia", kBoas + "A\t3\t\r\n", 3, "não é um número"},
        CasoRuim{"PorcentagemComExpoente", latin("A\t3\t1e2\r\n"), 1, "não é um número"},
        CasoRuim{"PorcentagemNaoFinita", latin("A\t3\tinf\r\n"), 1, "não é um número"},
        CasoRuim{"PorcentagemComMilharesAmbigua", latin("A\t3\t1.234,5\r\n"), 1, "não é um número"},
        CasoRuim{"PorcentagemZero", latin("A\t3\t0\r\n"), 1, "deve ser maior que zero"},
        CasoRuim{"PorcentagemNegativa", latin("A\t3\t-5\r\n"), 1, "deve ser maior que zero"},
        CasoRuim{"PorcentagemAcimaDeCem", latin("A\t3\t100,01\r\n"), 1, "passa de 100"},
        CasoRuim{"PorcentagemQueArredondaAZero", latin("A\t3\t0,00004\r\n"), 1, "deve ser maior que zero"},
        CasoRuim{"PorcentagemEnorme", latin("A\t3\t99999999999999999999999\r\n"), 1, "passa de 100"},
        CasoRuim{"PorcentagemNegativaEnormeNaoEstouraAMoeda",
                 latin("A\tr\t-22222220222222222220262222222221\r\n"), 1, "deve ser maior que zero"},
        CasoRuim{"CodigoComMarcadorDeArgumentoCitadoComoEsta", "A\t%1%2" + QByteArray(30, '9') + "\t1\r\n", 1,
                 "o código do subproduto \"%1%299999999999999999999999999…\" tem 34 caracteres"},
        CasoRuim{"CodigoLongoDemais", kBoas + "A\t123456789012345678901\t1\r\n", 3,
                 "o código do subproduto \"123456789012345678901\" tem 21 caracteres; o máximo é 20"},
        CasoRuim{"CodigoEnormeCitadoCortado", "A\t" + QByteArray(5000, '9') + "\t1\r\n", 1,
                 "\"999999999999999999999999999999…\" tem 5000 caracteres"},
        CasoRuim{"NomeLongoDemais", QByteArray(256, 'N') + "\t1\t1\r\n", 1,
                 "o nome do produto tem 256 caracteres"},
        CasoRuim{"SemNome", latin("  \t1\t1\r\n"), 1, "falta o nome do produto"},
        CasoRuim{"SemCodigo", latin("A\t \t1\r\n"), 1, "falta o código do subproduto"},
        CasoRuim{"ByteIndefinidoNoWindows1252", kBoas + "A\t3\t1\r\nA\x81\t4\t1\r\n", 4,
                 "o byte 0x81 na coluna 2 não é um caractere de texto Windows-1252"},
        CasoRuim{"ByteNulo", latin("A\t1\t1\r\n") + QByteArray("B\0\t2\t1", 6), 2, "o byte 0x00 na coluna 2"},
        CasoRuim{"Utf16",
                 QByteArray("\xFF\xFE"
                            "A\0\t\0",
                            6),
                 1, "não é um caractere de texto Windows-1252"},
        CasoRuim{"FimDeArquivoDosNoMeio", latin("A\t1\t1\r\n\x1A\r\nB\t2\t2\r\n"), 2, "o byte 0x1a"},
        CasoRuim{"MarcaUtf8",
                 latin("\xEF\xBB\xBF"
                       "A\t1\t1\r\n"),
                 1, "o arquivo está em UTF-8"},
        CasoRuim{"AcentosEmUtf8",
                 kBoas + "CARCA\xC3\x87"
                         "A\t1\t1\r\n",
                 3, "o arquivo está em UTF-8"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Cenario provides caminho, the paths used by these tests.
class ArquivoNaPasta : public Cenario {};

TEST_F(ArquivoNaPasta, ArquivoQueNaoPodeSerLidoEErroDoArquivoTodo) {
    const ConteudoDesmArq c = fLerArquivoDesmArq(caminho("DesmArq.dat"));
    ASSERT_TRUE(c.erro);
    EXPECT_EQ(c.erro->linha, 0);
    EXPECT_TRUE(
        c.erro->mensagem().startsWith("O arquivo DesmArq.dat não pode ser importado: não foi possível"))
        << c.erro->mensagem().toStdString();
}

TEST_F(ArquivoNaPasta, ProgressoAteOFim) {
    // 20000 lines, with the name changing every 20 lines: 1000 products of 20 cuts each, large
    // enough to need several progress reports.
    QByteArray dados;
    for (int i = 0; i < 20000; ++i)
        dados += "PRODUTO " + QByteArray::number(i / 20) + "\t" + QByteArray::number(i) + "\t5\r\n";
    QFile f(caminho("DesmArq.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    f.close();
    QList<qint64> avisos;
    // Every report must give the total as the file's byte count. The reported positions must end
    // at that count and never go back.
    const ConteudoDesmArq c = fLerArquivoDesmArq(caminho("DesmArq.dat"), [&](qint64 feito, qint64 total) {
        EXPECT_EQ(total, dados.size());
        avisos << feito;
    });
    ASSERT_FALSE(c.erro);
    EXPECT_EQ(c.linhas.size(), 20000);
    ASSERT_GT(avisos.size(), 2) << "a large file reports its progress along the way";
    EXPECT_EQ(avisos.last(), dados.size());
    EXPECT_TRUE(std::is_sorted(avisos.begin(), avisos.end()));
}

// What every result of the reader must satisfy, whatever it was given.
void verificarResultado(const QByteArray& dados, const ConteudoDesmArq& c) {
    // The input is printed escaped with any failure, so a random case can be rebuilt.
    SCOPED_TRACE("input: " + escapado(dados));
    if (c.erro) {
        EXPECT_TRUE(c.linhas.isEmpty());
        EXPECT_GE(c.erro->linha, 0);
        // Every CR and every LF is counted as a possible line end, plus one for a last line with
        // none. A CR LF is counted twice, so this is only an upper bound.
        EXPECT_LE(c.erro->linha, dados.count('\n') + dados.count('\r') + 1);
        EXPECT_FALSE(c.erro->motivo.isEmpty());
        return;
    }
    int anterior = 0;
    // A good result keeps rising line numbers, trimmed non-empty names within kTamanhoNomeDesmArq,
    // and codes within kTamanhoCodigo. Each percentage is above zero and at most 1'000'000
    // ten-thousandths, that is 100.
    for (const LinhaDesmArq& l : c.linhas) {
        EXPECT_GT(l.numeroLinha, anterior);
        anterior = l.numeroLinha;
        EXPECT_FALSE(l.Nome.isEmpty());
        EXPECT_EQ(l.Nome, l.Nome.trimmed());
        EXPECT_LE(l.Nome.size(), kTamanhoNomeDesmArq);
        EXPECT_LE(l.SubProduto.size(), kTamanhoCodigo);
        EXPECT_FALSE(l.SubProduto.contains(u'\t'));
        EXPECT_GT(l.valor, Moeda());
        EXPECT_LE(l.valor, Moeda::deDecimosMilesimos(1'000'000));
    }
}

// Random and mutated files, with a fixed seed: the reader never crashes and its results keep their
// rules. The libFuzzer target (FuzzDesmArq.cpp) does the same without end.
TEST(ArquivoDesmArq, ArquivosAleatoriosEMutados) {
    // The fixed seed makes every run feed the same 3000 inputs, so a failure repeats.
    std::mt19937 gerador(20260213);
    const QByteArray semente = latin("CARCA\xC7"
                                     "A BOVINA\t101\t6,5\r\nCARCA\xC7"
                                     "A BOVINA\t102\t2\textra\r\n"
                                     "QUARTO\t201\t30,25\r\n\r\n\x1A");
    const QByteArray alfabeto = latin("\t\r\n ,.-0123456789AB\x1A\x81\xC3\x87\xEF\xBB\xBF\xFF");
    auto byte = [&](bool doAlfabeto) {
        return doAlfabeto ? alfabeto[int(gerador() % alfabeto.size())] : char(gerador() & 0xFF);
    };
    for (int rodada = 0; rodada < 3000; ++rodada) {
        QByteArray dados;
        // One round in three is up to 199 bytes of pure noise. Each byte is drawn from the
        // alphabet or from all 256 values, with even odds.
        if (rodada % 3 == 0) {
            const int tamanho = int(gerador() % 200);
            for (int i = 0; i < tamanho; ++i)
                dados += byte(gerador() % 2);
        } else {
            dados = semente;
            const int mutacoes = 1 + int(gerador() % 6);
            // An empty buffer ends the mutations, since a position taken modulo its size would
            // divide by zero.
            for (int m = 0; m < mutacoes && !dados.isEmpty(); ++m) {
                const int pos = int(gerador() % dados.size());
                // The four mutations overwrite one byte, insert one, remove 1 to 4, or copy a
                // slice of up to 39 bytes into place. Qt clips a removal or slice that runs past
                // the end.
                switch (gerador() % 4) {
                case 0:
                    dados[pos] = byte(gerador() % 2);
                    break;
                case 1:
                    dados.insert(pos, byte(gerador() % 2));
                    break;
                case 2:
                    dados.remove(pos, 1 + int(gerador() % 4));
                    break;
                default:
                    dados.insert(pos, dados.mid(int(gerador() % dados.size()), int(gerador() % 40)));
                }
            }
        }
        verificarResultado(dados, fLerDesmArq(dados));
        // The loop stops at the first failure, so one bad input does not flood the report with
        // thousands more.
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
