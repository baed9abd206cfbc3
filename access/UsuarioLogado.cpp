#include "UsuarioLogado.h"

#include <memory>

namespace {

struct Sessao {
    DadosUsuarioLogado usuario;
    ResultadoLogin ultimoResultado;
    qint32 codigoCustomizacao = 0;
};

std::unique_ptr<Sessao>& sessaoGlobal() {
    static std::unique_ptr<Sessao> s;
    return s;
}

Sessao& sessao() {
    auto& s = sessaoGlobal();
    if (!s)
        s = std::make_unique<Sessao>();
    return *s;
}

} // namespace

DadosUsuarioLogado& UsuarioLogado() {
    return sessao().usuario;
}

ResultadoLogin& UltimoResultadoLogin() {
    return sessao().ultimoResultado;
}

qint32& CodigoCustomizacao() {
    return sessao().codigoCustomizacao;
}

void pGravarUsuarioLogado(const ResultadoLogin& resultado) {
    DadosUsuarioLogado& u = UsuarioLogado();
    u.Codigo = resultado.Codigo;
    u.Nome = resultado.Nome;
    u.SenhaAuxiliar = resultado.SenhaAuxiliar;
    u.SemHifen = !resultado.ComHifen;
}

void reiniciarSessao() {
    sessaoGlobal().reset();
}
