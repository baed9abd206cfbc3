#pragma once

class QCoreApplication;

// Loads Qt's own Brazilian Portuguese translations (standard buttons "Sim", "Não", "Cancelar" …)
// from Qt's translations folder; false when the translations package is missing (the captions stay
// in English).
bool carregarTraducoesQt(QCoreApplication& aplicacao);
