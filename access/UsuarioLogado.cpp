/*
 * Keeps the logged-in employee, the last login result and the customization code in one
 * process-wide record, created on first access. Creating it registers reiniciarUsuarioLogado for
 * the process reset, and that reset destroys the record. The next access then builds a fresh
 * default record and registers again, so references obtained before a reset must not be kept after
 * it.
 */
#include "UsuarioLogado.h"

#include "EstadoProcesso.h"

#include <memory>

namespace {

struct EstadoUsuario {
    DadosUsuarioLogado usuario;
    ResultadoLogin ultimoResultado;
    qint32 codigoCustomizacao = 0;
};

std::unique_ptr<EstadoUsuario>& estadoGlobal() {
    static std::unique_ptr<EstadoUsuario> s;
    return s;
}

EstadoUsuario& estadoUsuario() {
    auto& s = estadoGlobal();
    if (!s) {
        s = std::make_unique<EstadoUsuario>();
        registrarReinicio(&reiniciarUsuarioLogado);
    }
    return *s;
}

} // namespace

DadosUsuarioLogado& UsuarioLogado() {
    return estadoUsuario().usuario;
}

ResultadoLogin& UltimoResultadoLogin() {
    return estadoUsuario().ultimoResultado;
}

qint32& CodigoCustomizacao() {
    return estadoUsuario().codigoCustomizacao;
}

void pGravarUsuarioLogado(const ResultadoLogin& resultado) {
    DadosUsuarioLogado& u = UsuarioLogado();
    u.Codigo = resultado.Codigo;
    u.Nome = resultado.Nome;
    u.SenhaAuxiliar = resultado.SenhaAuxiliar;
    // SemHifen is the inverse of ComHifen, and Tema is left as it was.
    u.SemHifen = !resultado.ComHifen;
}

void reiniciarUsuarioLogado() {
    estadoGlobal().reset();
}
