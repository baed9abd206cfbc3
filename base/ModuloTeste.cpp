/*
 * Tests the file, folder, input and code-page routines on files in the folder the Cenario fixture
 * provides. The fixture's environment counts event runs and can be swapped for a clock that moves,
 * and its recorder captures message boxes and sets their answers.
 */
#include "Cenario.h"
#include "Modulo.h"

#include <QDir>
#include <QFile>

namespace {

class ModuloTeste : public Cenario {
protected:
    // Writes the file in the fixture's folder and returns its full name; the file is closed when f
    // goes out of scope.
    QString criarArquivo(const QString& nome, const QByteArray& conteudo = "x") {
        QFile f(caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
};

TEST_F(ModuloTeste, ExisteArquivoSoParaArquivosLegiveis) {
    EXPECT_FALSE(fExisteArquivo(caminho("ausente.txt")));
    EXPECT_FALSE(fExisteArquivo(pasta.path()));
    EXPECT_FALSE(fExisteArquivo(QString()));
    const QString somenteLeitura = criarArquivo("leitura.txt");
    // Read-only for its owner: it must still count, as existence only needs reading.
    QFile::setPermissions(somenteLeitura, QFile::ReadOwner);
    EXPECT_TRUE(fExisteArquivo(somenteLeitura));
    EXPECT_TRUE(fExisteArquivo("leitura.txt")) << "a relative path is taken from the current folder";
    EXPECT_GT(ambienteTeste.eventos, 0) << "pending events run before the test";
}

TEST_F(ModuloTeste, ExcluirArquivoSomenteLeituraEAusente) {
    const QString arquivo = criarArquivo("apagar.txt");
    QFile::setPermissions(arquivo, QFile::ReadOwner);
    pExcluirArquivo(arquivo, false);
    EXPECT_FALSE(QFile::exists(arquivo));
    // With aguardarAntes, a missing file ends the first wait on its first look.
    pExcluirArquivo(caminho("nunca.txt"), true); // returns at once
    pExcluirArquivo(caminho("nunca.txt"), false);
}

// A missing file is not waited for: each loop looks once (letting events run once, as every look
// does) and ends. The test clock moves a second whenever events run, so a wait would show as time.
TEST_F(ModuloTeste, ExcluirArquivoAusenteVoltaNaHora) {
    struct RelogioQueAvanca : AmbienteTeste {
        void processarEventos() override {
            AmbienteTeste::processarEventos();
            avancar(1000);
        }
    } relogio;
    // A fixed start makes the elapsed milliseconds exact.
    const QDateTime inicio(QDate(2026, 3, 7), QTime(9, 5, 3));
    relogio.definirAgora(inicio);
    definirAmbiente(&relogio);
    // With aguardarAntes the wait loop looks once (+1000 ms) and the deletion loop once (+1000
    // ms): 2000 ms; the next call adds only the deletion loop's look, 3000 ms in all.
    pExcluirArquivo(caminho("nunca.txt"), true);
    EXPECT_EQ(inicio.msecsTo(Agora()), 2000) << "one look before the wait, one before the deletion";
    pExcluirArquivo(caminho("nunca.txt"), false);
    EXPECT_EQ(inicio.msecsTo(Agora()), 3000) << "one look before the deletion";
    // Puts back the fixture's environment before relogio leaves scope.
    definirAmbiente(&ambienteTeste);
    // A missing file brings up no message box.
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(ModuloTeste, RenomearSemOrigemNaoTocaODestino) {
    const QString destino = criarArquivo("novo.txt", "mantido");
    // The source is missing, so the call returns before deleting the destination.
    pRenomearArquivo(caminho("velho.txt"), destino);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "mantido");
}

TEST_F(ModuloTeste, RenomearSubstituiODestino) {
    const QString origem = criarArquivo("DesmArq.dat", "dados");
    criarArquivo("DesmArq_old.dat", "antigo");
    // The existing target is replaced by the source's content.
    pRenomearArquivo(origem, caminho("DesmArq_old.dat"));
    EXPECT_FALSE(QFile::exists(origem));
    QFile f(caminho("DesmArq_old.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "dados");
}

TEST_F(ModuloTeste, CriarPastaUmNivel) {
    pCriarPasta(caminho("LOGs"));
    EXPECT_TRUE(fExistePasta(caminho("LOGs")));
    pCriarPasta(caminho("LOGs")); // already there: nothing happens
    pCriarPasta(caminho("a/b"));
    EXPECT_FALSE(fExistePasta(caminho("a/b"))) << "only one level is created";
}

TEST(Modulo, PontoViraVirgula) {
    // 46 and 44 are the ASCII codes of '.' and ','; 65, 'A', passes unchanged.
    int ponto = 46, letra = 65;
    EXPECT_EQ(fPontoParaVirgula(ponto), 44);
    EXPECT_EQ(ponto, 44);
    EXPECT_EQ(fPontoParaVirgula(letra), 65);
}

TEST(Modulo, TextoValido) {
    struct Caso {
        const char* texto;
        bool curta;
        bool valido;
    };
    // The short check forbids only * ' " &, so ';', '=' and '@' pass it but fail the full check;
    // empty text is valid for both.
    const Caso casos[] = {
        {"ALCATRA;1", true, true}, {"A=B", true, true},          {"A&B", true, false},
        {"O'BRIEN", true, false},  {"ALCATRA;1", false, false},  {"A=B", false, false},
        {"A&B", false, false},     {"PICANHA 1,5", false, true}, {"x@y", false, false},
        {"x@y", true, true},       {"aspas\"", true, false},     {"", false, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fTextoValido(QString::fromUtf8(c.texto), c.curta), c.valido)
            << c.texto << " curta=" << c.curta;
}

TEST_F(ModuloTeste, MensagemPassaPeloApresentador) {
    gravador.responder(Resposta::Sim);
    // The answer set on the recorder comes back as fMensagem's result, and the box carries the
    // title "Bravent".
    EXPECT_EQ(fMensagem("Excluir?", Estilo::SimNao + Estilo::Pergunta), Resposta::Sim);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.mensagens()[0].titulo, "Bravent");
}

TEST(Windows1252, IdaEVolta) {
    const QString texto = QStringLiteral("Operação € “aspas” – ÿ");
    const QByteArray bytes = paraWindows1252(texto);
    // Every character of this text is in the code page, so it takes one byte each and comes back
    // unchanged.
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(deWindows1252(bytes), texto);
    EXPECT_EQ(paraWindows1252(QStringLiteral("日")), "?");
}

TEST(Windows1252, BytesIndefinidosViramFFFD) {
    for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_EQ(deWindows1252(QByteArray(1, b)), QString(QChar(0xFFFD))) << int(uchar(b));
    // Defined bytes at both ends of the table and one Latin-1 byte decode normally.
    EXPECT_EQ(deWindows1252(QByteArrayView("\x80\x9F\xC7")), QStringLiteral("€ŸÇ"));
}

} // namespace
