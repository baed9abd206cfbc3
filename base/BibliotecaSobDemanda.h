#pragma once

// Libraries the program needs only for some runs (the server's client library, the fingerprint
// reader's) are not linked to it: each of their functions the program calls is a small function of
// the same name that loads the library on first use and passes the call on. A run on the shop's
// file with no reader then never maps them, nor the dozens of libraries they bring.

// The function nome of the library biblioteca in its major version (("pq", 5): libpq.so.5), loaded
// on first use and kept to the end of the process. A library or a function missing ends the program with a
// message: the call cannot be answered.
void* fSimboloSobDemanda(const char* biblioteca, int versao, const char* nome);

// Inside a function of the same name: `real` is the library's own.
#define BRAVENT_REPASSAR(biblioteca, versao, nome)                                                           \
    static const auto real = reinterpret_cast<decltype(&nome)>(fSimboloSobDemanda(biblioteca, versao, #nome))
