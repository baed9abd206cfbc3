// Pictures of the login dialog and the permission editor in three themes, for the README:
//   cenas_login PASTA_DE_SAIDA   (on the offscreen platform: QT_QPA_PLATFORM=offscreen)
// Works on a demo database in a scratch folder.

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "DadosDemo.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Permissoes.h"
#include "frm_Cust_Senha.h"
#include "mod_Cust_Modulo.h"
#include "mod_Formulario_Menu.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Shows the window, lets the pending events run, then saves a grab of it to the file and prints
// that file's path on standard output.
void fotografar(QWidget& janela, const QString& arquivo) {
    janela.show();
    QCoreApplication::processEvents();
    janela.grab().save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
}

// Stores the theme in the logged-in user, applies it to the bars with no main window, then
// restyles the given window to match.
void aplicar(qint32 tema, QWidget& janela) {
    UsuarioLogado().Tema = tema;
    pAplicarTemaBarras(UsuarioLogado().Tema, nullptr);
    pAplicarTemaFormulario(&janela, false, false, false, false);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    definirNomeExecutavel(QStringLiteral("Bravent"));
    if (argc < 2) {
        std::fprintf(stderr, "uso: cenas_login PASTA_DE_SAIDA\n");
        // Without the output folder argument it prints the usage line and returns 64.
        return 64;
    }
    // Without a skins folder of the settings, the project's own.
    if (Ajustes::atual().valor(QStringLiteral("pastas/skins")).isEmpty()) {
        // The variable is set before the reload, so the reloaded settings can pick up the
        // project's skins folder.
        qputenv("BRAVENT_PASTAS_SKINS", BRAVENT_PASTA_SKINS);
        Ajustes::recarregar();
    }
    // Made absolute before the current directory moves to the scratch folder, so a relative
    // argument still names the folder it meant.
    const QDir saida(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // The scratch folder and the demo database in it are removed when this object is destroyed at
    // the end of main.
    QTemporaryDir pasta;
    QDir::setCurrent(pasta.path());
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Tarvo.mdb"));
    // Builds the demo database with the settings' database password, using fCodificarSenha for the
    // passwords stored in it.
    DadosDemo::criarBaseDemo(arquivo, Ajustes::atual().senhaBanco(),
                             [](const QString& s) { return fCodificarSenha(s, true); });
    Camada_BaseDados::instancia().BASE_Definir(arquivo, Ajustes::atual().senhaBanco(), true, true, false,
                                               false, false, false);
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;

    const struct {
        qint32 tema;
        const char* nome;
    } temas[] = {{2899, "branco2013"}, {2890, "azul2007"}, {2897, "preto2010"}};
    for (const auto& t : temas) {
        frm_Cust_Senha login({});
        aplicar(t.tema, login);
        // Picks the first employee and fills in a password, so the picture shows a filled-in form.
        login.findChild<QComboBox*>(QStringLiteral("CBFuncionario"))->setCurrentIndex(0);
        login.findChild<QLineEdit*>(QStringLiteral("TXSenha"))->setText(QStringLiteral("admin"));
        fotografar(login, saida.filePath(QStringLiteral("login-%1.png").arg(QLatin1String(t.nome))));
        // Hidden before the editor is shown, so only one of the two windows is on screen at a
        // time.
        login.hide();

        frm_Cust_Permissoes editor;
        aplicar(t.tema, editor);
        // Needs at least two employees in the demo database, or topLevelItem(1) is null.
        editor.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))
            ->topLevelItem(1)
            ->setCheckState(0, Qt::Checked);
        editor.findChild<QLineEdit*>(QStringLiteral("TxMestre"))->setText(QStringLiteral("tarvo"));
        fotografar(editor, saida.filePath(QStringLiteral("permissoes-%1.png").arg(QLatin1String(t.nome))));
        editor.hide();
    }
    // Releases the database layer while the scratch folder and its database file still exist.
    Camada_BaseDados::descartarInstancia();
    return 0;
}
