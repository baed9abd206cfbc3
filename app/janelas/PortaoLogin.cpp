#include "PortaoLogin.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ClassPermissoes.h"
#include "Sessao.h"
#include "mod_Cust_Modulo.h"

// Until the login dialog exists, the gate takes the command-line form only:
// "LOGIN:USUARIO=<code>;SENHA=<password>", the password running to the end of the command line.
// Anything else is refused and the program ends.
void pPortaoLogin(const QStringList& argumentos) {
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    const QString linha = argumentos.join(u' ').trimmed();
    const qsizetype u = linha.indexOf(QStringLiteral("LOGIN:USUARIO="));
    const qsizetype s = linha.indexOf(QStringLiteral(";SENHA="));
    if (u < 0 || s < u) {
        MsgBox(QStringLiteral("Informe o funcionário e a senha na linha de comando: "
                              "LOGIN:USUARIO=código;SENHA=senha."),
               Estilo::Critico);
        EncerrarPrograma(1);
    }
    bool numero = false;
    const qint32 codigo = linha.mid(u + 14, s - u - 14).toInt(&numero);
    const QString senha = linha.mid(s + 7).trimmed();
    if (!numero) {
        MsgBox(QStringLiteral("Selecione o Funcionário!"), Estilo::Exclamacao);
        EncerrarPrograma(1);
    }
    UltimoResultadoLogin() = fVerificarSenha(codigo, senha);
    const ResultadoLogin& r = UltimoResultadoLogin();
    if (!r.Encontrado) {
        MsgBox(QStringLiteral("Senha Inválida"), Estilo::Critico);
        EncerrarPrograma(1);
    }
    if (!fPermissao(CodigoCustomizacao(), r.Codigo, false, false)) {
        MsgBox(QStringLiteral("Você não tem permissão para acessar esta customização."), Estilo::Critico);
        EncerrarPrograma(1);
    }
    pGravarUsuarioLogado(r);
}
