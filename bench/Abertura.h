#pragma once

#include <QString>

// The program's start-up: from the process's start to the main window shown (offscreen, logged in
// from the command line), on the demo shop and on a shop of 2,000 products of 20 cuts, against a
// bare Qt Widgets program that shows one empty window of the same size. Each start is a process of
// its own, told to end as soon as its window is shown (BRAVENT_SAIR_AO_MOSTRAR).
//
// Benchmarks: Abertura/demo/modulo, Abertura/grande/modulo, Abertura/janela_vazia.
void registrarAbertura(const QString& pasta);
