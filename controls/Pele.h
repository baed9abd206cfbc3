#pragma once

#include <QPalette>
#include <QString>
#include <optional>

// A skin of the theme catalogue, read from the skins folder: a Qt style sheet named after the
// toolkit's skin library ("Office2007.qss") and a colour file named after the skin's settings file
// ("Office2007Blue.ini"). The colour file's [Paleta] section gives the palette (Qt's role names,
// Window, Base, Button, Highlight …) and its [Cores] section the colours the style sheet names
// between at-signs (@BotaoTopo@).
struct Pele {
    QString folhaEstilo;
    QPalette paleta;
};

// Whether the skin library of that name is in the skins folder (Ajustes::pastaSkins).
bool fExisteBibliotecaPele(const QString& biblioteca);
// The skin, or nothing when its style sheet is missing (a missing colour file leaves the palette
// and the names as they are).
std::optional<Pele> fCarregarPele(const QString& biblioteca, const QString& configuracao);
