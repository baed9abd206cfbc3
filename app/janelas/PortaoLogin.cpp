#include "PortaoLogin.h"

#include "Ambiente.h"
#include "Sessao.h"

#include <optional>

// Until the login dialog exists, the gate takes the command-line form only:
// "LOGIN:USUARIO=<code>;SENHA=<password>", the password running to the end of the command line.
// Anything else, and every refusal of the session's login check, ends the program.
void pPortaoLogin(const QStringList& argumentos) {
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
    const std::optional<qint32> funcionario = numero ? std::optional<qint32>(codigo) : std::nullopt;
    if (Sessao().entrar(funcionario, linha.mid(s + 7).trimmed()) != Sessao::Entrada::Permitida)
        EncerrarPrograma(1);
}
