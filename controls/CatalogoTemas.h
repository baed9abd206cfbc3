#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// The suite's catalogue of visual themes: each code with its name, its skin (a style sheet named
// after the toolkit's skin library and a colour file named after its settings file, both in the
// skins folder), the command bars' style, the ribbon frame flag, the colour of the grids' odd rows,
// and the appearance and tab style numbers the toolkit takes as they are.
struct TemaCatalogo {
    qint32 codigo = 0;
    QString nome;
    QString biblioteca;   // "Office2013" for "Dlls\Office2013.dll"; empty: no skin
    QString configuracao; // "Office2013White" for "Office2013White.ini"
    int estiloBarras = 2;
    bool quadro = false;
    QColor corGradeImpar;
    int aparencia = 1;
    int estiloAba = 0;
    int corAba = 1;
};

inline constexpr qint32 kTemaBranco2013 = 2899;
inline constexpr qint32 kTemaAzul2003 = 2902;

// The catalogue's row of a theme; a code outside the catalogue gets the row of "any other".
TemaCatalogo fTemaCatalogo(qint32 codigo);
// The codes of the catalogue, in its order.
QList<qint32> fCodigosTemas();
