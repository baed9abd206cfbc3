/*
 * Checks ClassINI against files written byte for byte the way the header describes them:
 * Windows-1252 text with CRLF line endings. Each test's settings point the INI folder at a
 * subfolder of the scenario, so GetIniFileName resolves Tarvo.ini there. gravarBytes plants the
 * raw file, lerBytes reads back what WriteString left, and usuarioDoLogin reads Usuario from the
 * Operação section with default -1. The parameterized suite gives the same value to GetLong and
 * GetInt to show how differently the two parse it.
 */
#include "Cenario.h"
#include "ClassINI.h"

#include <QDir>
#include <QFile>

namespace {

class ClassINITeste : public Cenario {
protected:
    // The folder must exist before any write, because WriteString creates no folders, as
    // GravarEmPastaQueNaoExisteFalha shows.
    void SetUp() override {
        Cenario::SetUp();
        QDir().mkpath(caminho("ini"));
        escreverAjustes("[pastas]\nini=" + caminho("ini") + "\n");
    }

    // Writes raw bytes with no encoding, so each test controls exactly what ClassINI decodes.
    // Truncate lets a later step in the same test replace the earlier content.
    void gravarBytes(const QByteArray& conteudo) {
        QFile f(ini.GetIniFileName("Tarvo.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    // Returns an empty array when the file is missing; a successful write never leaves it empty.
    QByteArray lerBytes() {
        QFile f(ini.GetIniFileName("Tarvo.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // MaxSize 11 lets GetLong see at most 10 characters of the value. -1 comes back for a missing,
    // empty or non-numeric value.
    qint32 usuarioDoLogin() { return ini.GetLong(u"Operação"_qs, "Usuario", -1, 11, "Tarvo.ini"); }

    ClassINI ini;
};

TEST_F(ClassINITeste, ArquivoFicaNaPastaDosAjustes) {
    EXPECT_EQ(ini.GetIniFileName("Tarvo.ini"), QDir(caminho("ini")).filePath("Tarvo.ini"));
}

// Each step overwrites the file, so the three cases run in this order: no file, then a file
// without the section, then a section without the key.
TEST_F(ClassINITeste, ArquivoSecaoOuChaveAusenteDaOPadrao) {
    EXPECT_EQ(usuarioDoLogin(), -1) << "no file";
    gravarBytes("[Outra]\r\nUsuario=5\r\n");
    EXPECT_EQ(usuarioDoLogin(), -1) << "no section";
    gravarBytes("[Opera\xe7\xe3o]\r\nOutra=5\r\n");
    EXPECT_EQ(usuarioDoLogin(), -1) << "no key";
    // GetString trims the default before cutting it, so "nada  " comes back as "nada".
    EXPECT_EQ(ini.GetString(u"Operação"_qs, "Usuario", "nada  ", 50, "Tarvo.ini"), "nada")
        << "the default loses its trailing blanks";
    EXPECT_EQ(ini.GetInt(u"Operação"_qs, "Usuario", 7, "Tarvo.ini"), 7);
}

// The section header is in upper case, the key has blanks around its name and value, and the
// value's bytes are decoded as Windows-1252 to the expected text.
TEST_F(ClassINITeste, ArquivoDaSuiteEmWindows1252) {
    gravarBytes("; written by the suite\r\n[OPERA\xc7\xc3O]\r\n  usuario =  42  \r\nNome=Jo\xe3o \x80\r\n");
    EXPECT_EQ(usuarioDoLogin(), 42) << "section and key without regard to case, blanks around them dropped";
    EXPECT_EQ(ini.GetString(u"Operação"_qs, "Nome", "", 255, "Tarvo.ini"), u"João €"_qs);
}

// An empty value differs by reader. GetString returns it as it is, not the default "x", while
// GetLong and GetInt fall back to their defaults.
TEST_F(ClassINITeste, ChaveVaziaDaOPadraoNoNumeroETextoVazioNoTexto) {
    gravarBytes("[Opera\xe7\xe3o]\r\nUsuario=\r\n");
    EXPECT_EQ(usuarioDoLogin(), -1);
    EXPECT_EQ(ini.GetString(u"Operação"_qs, "Usuario", "x", 11, "Tarvo.ini"), "");
    EXPECT_EQ(ini.GetInt(u"Operação"_qs, "Usuario", 3, "Tarvo.ini"), 3);
}

// Holds one value written after Usuario=, plus the expected results of usuarioDoLogin (default -1,
// 10 characters) and GetInt (default 99); nome becomes the test's name.
struct CasoNumero {
    const char* nome;
    QByteArray valor;
    qint32 esperadoLong;
    qint16 esperadoInt;
};

class NumeroINITeste : public ClassINITeste, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroINITeste, LeONumero) {
    gravarBytes("[Opera\xe7\xe3o]\r\nUsuario=" + GetParam().valor + "\r\n");
    EXPECT_EQ(usuarioDoLogin(), GetParam().esperadoLong);
    EXPECT_EQ(ini.GetInt(u"Operação"_qs, "Usuario", 99, "Tarvo.ini"), GetParam().esperadoInt);
}

// For "12345678901", GetLong sees only 1234567890, which fits in 32 bits, while GetInt reads all
// 11 digits and gets 99 because the number is above 32767. For "abc", GetLong fails its
// whole-number check and gives -1, while GetInt finds no leading digit and gives 0, not its
// default. GetInt alone reads "0x1F", as 31.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroINITeste,
    ::testing::Values(CasoNumero{"simples", "17", 17, 17}, CasoNumero{"negativo", "-3", -3, -3},
                      CasoNumero{"entreAspas", "\"8\"", 8, 8},
                      CasoNumero{"tamanho11LeDezCaracteres", "12345678901", 1234567890, 99},
                      CasoNumero{"maiorLongoQueCabe", "2147483647", 2147483647, 99},
                      CasoNumero{"textoNaoNumericoContaComoAusente", "abc", -1, 0},
                      CasoNumero{"numeroSeguidoDeTexto", "12abc", -1, 12},
                      CasoNumero{"hexadecimalSoNoInteiro", "0x1F", -1, 31}),
    [](const auto& info) { return std::string(info.param.nome); });

// MaxSize counts a terminator: 4 keeps 3 characters, 1 keeps none, and 0 returns empty before the
// file is read. The default is cut the same way.
TEST_F(ClassINITeste, TextoCortadoNoTamanhoMenosUm) {
    gravarBytes("[S]\r\nK=abcdef\r\n");
    EXPECT_EQ(ini.GetString("S", "K", "", 4, "Tarvo.ini"), "abc");
    EXPECT_EQ(ini.GetString("S", "K", "", 1, "Tarvo.ini"), "");
    EXPECT_EQ(ini.GetString("S", "K", "", 0, "Tarvo.ini"), "");
    EXPECT_EQ(ini.GetString("S", "Falta", "padrao", 4, "Tarvo.ini"), "pad");
}

// The commented line never matches, and the first K wins. [s] equals [S] without regard to case
// but starts a second section, which reading stops before.
TEST_F(ClassINITeste, PrimeiraSecaoEPrimeiraChaveValemEComentariosNao) {
    gravarBytes("[S]\r\n;K=comentario\r\nK=primeiro\r\nK=segundo\r\n[s]\r\nK=outra secao\r\n");
    EXPECT_EQ(ini.GetString("S", "K", "", 50, "Tarvo.ini"), "primeiro");
}

// With no file, the section and key are appended, each line ends in CRLF, and the section name is
// encoded back to Windows-1252.
TEST_F(ClassINITeste, GravarCriaArquivoSecaoEChave) {
    EXPECT_NE(ini.WriteString(u"Operação"_qs, "Usuario", "12", "Tarvo.ini"), 0);
    EXPECT_EQ(lerBytes(), "[Opera\xe7\xe3o]\r\nUsuario=12\r\n");
    EXPECT_EQ(usuarioDoLogin(), 12);
}

// The existing key keeps its spelling ("usuario") and only its value changes. The new key goes
// after the last entry of [A], so it lands before the blank line. The comment line and the blank
// line survive.
TEST_F(ClassINITeste, GravarTrocaOValorEGuardaAsOutrasLinhas) {
    gravarBytes(
        "; cabe\xe7\x61lho\r\n[A]\r\nX=1\r\n\r\n[Opera\xe7\xe3o]\r\nusuario=3\r\nY=2\r\n[B]\r\nZ=9\r\n");
    EXPECT_NE(ini.WriteString(u"Operação"_qs, "Usuario", "45", "Tarvo.ini"), 0);
    EXPECT_NE(ini.WriteString("A", "Nova", "sim", "Tarvo.ini"), 0);
    EXPECT_EQ(lerBytes(),
              "; cabe\xe7\x61lho\r\n[A]\r\nX=1\r\nNova=sim\r\n\r\n[Opera\xe7\xe3o]\r\nusuario=45\r\nY=2\r\n"
              "[B]\r\nZ=9\r\n");
}

// Line breaks are removed, not replaced: four breaks of three kinds vanish, and the file keeps
// only two newlines, one ending the section line and one ending the key line.
TEST_F(ClassINITeste, GravarTiraAsQuebrasDeLinhaSemTrocarPorNada) {
    EXPECT_NE(ini.WriteString("S", "K", "um\r\ndois\rtres\nquatro\n\r", "Tarvo.ini"), 0);
    EXPECT_EQ(ini.GetString("S", "K", "", 255, "Tarvo.ini"), "umdoistresquatro");
    EXPECT_EQ(lerBytes().count('\n'), 2);
}

// The settings now name a folder that does not exist, so opening or committing the save file fails
// and WriteString returns 0.
TEST_F(ClassINITeste, GravarEmPastaQueNaoExisteFalha) {
    escreverAjustes("[pastas]\nini=" + caminho("nao/existe") + "\n");
    EXPECT_EQ(ini.WriteString("S", "K", "v", "Tarvo.ini"), 0);
}

} // namespace
