#include "PortaoLogin.h"

#include "Ambiente.h"
#include "LeitorLibfprint.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Senha.h"
#include "mod_Biometria.h"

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

} // namespace

void pPortaoLogin(const QStringList& argumentos) {
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    if (!fFabricaLeitorInstalada())
        definirFabricaLeitor(fabricaLeitorDosAjustes());
    frm_Cust_Senha dialogo(argumentos, janelaPrincipal());
    // Without a window manager nobody activates a new window; the dialog's shortcuts run on activation.
    QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.activateWindow(); });
    dialogo.exec();
    if (!dialogo.LoginEfetuado())
        throw ProgramaEncerrado{1}; // the dialog has asked the seam to end the program
}
