/*
 * The reset list lives in a function-local static, so it is built on first use whatever the order
 * of static initialisation.
 */
#include "EstadoProcesso.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<void (*)()>& reinicios() {
    static std::vector<void (*)()> lista;
    return lista;
}

} // namespace

void registrarReinicio(void (*reiniciar)()) {
    auto& lista = reinicios();
    if (std::find(lista.begin(), lista.end(), reiniciar) == lista.end())
        lista.push_back(reiniciar);
}

void reiniciarEstadoProcesso() {
    // Iterates a copy, so a routine that registers another while running cannot invalidate the
    // loop.
    const auto lista = reinicios();
    for (auto it = lista.rbegin(); it != lista.rend(); ++it)
        (*it)();
}
