#include "PortaoLogin.h"

#include "Ambiente.h"
#include "LeitorLibfprint.h"
#include "Sessao.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Senha.h"
#include "mod_Biometria.h"
#include "mod_Formulario_Menu.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

QMainWindow* janelaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<QMainWindow*>(w))
            return principal;
    return nullptr;
}

// The login of the arguments ("LOGIN:USUARIO=<code>;SENHA=<password>") when it is accepted as it
// stands: the dialog would be built, drawn and its fingerprint reader started only to close at its
// first activation. The same login, and the employee's theme as choosing the employee in the dialog
// applies it. The fingerprint's word, a refusal or a failure go through the dialog, which shows them.
bool entrarPelosArgumentos(const QStringList& argumentos) {
    const QString linha = argumentos.join(u' ');
    if (linha.toUpper().contains(QStringLiteral("BIOMETRIA")) || !linha.contains(QStringLiteral("LOGIN:")) ||
        UltimoResultadoLogin().Codigo != 0)
        return false;
    const std::optional<LoginDosArgumentos> login = fLoginDosArgumentos(argumentos);
    bool numero = false;
    const qint64 codigo = login ? login->codigo.toLongLong(&numero) : 0;
    Sessao sessao;
    if (!numero || codigo != qint32(codigo) || !sessao.entradaAceita(qint32(codigo), login->senha) ||
        sessao.entrar(qint32(codigo), login->senha) != Sessao::Entrada::Permitida)
        return false;
    const qint32 tema = fTemaFuncionario(QString::number(codigo), true);
    if (tema != UsuarioLogado().Tema) {
        UsuarioLogado().Tema = tema;
        pAplicarTemaBarras(UsuarioLogado().Tema, janelaPrincipal());
    }
    return true;
}

} // namespace

void pPortaoLogin(const QStringList& argumentos) {
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    if (!fFabricaLeitorInstalada())
        definirFabricaLeitor(fabricaLeitorDosAjustes());
    if (entrarPelosArgumentos(argumentos))
        return;
    frm_Cust_Senha dialogo(argumentos, janelaPrincipal());
    // Without a window manager nobody activates a new window; the dialog's shortcuts run on activation.
    QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.activateWindow(); });
    dialogo.exec();
    if (!dialogo.LoginEfetuado())
        throw ProgramaEncerrado{1}; // the dialog has asked the seam to end the program
}
