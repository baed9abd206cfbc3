#pragma once

#include <QtGlobal>

// The suite laid its windows out in twips: 15 to a pixel at 96 dots per inch (Qt scales the
// pixels for denser screens).
constexpr int twips(int valor) {
    return (valor + 7) / 15;
}
