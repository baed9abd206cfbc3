/*
 * Holds the fixed theme table in a function-local static that is built on first use. It answers
 * lookups by code, falling back to a default row for codes not in the table, and lists the codes
 * in table order.
 */
#include "CatalogoTemas.h"

#include <QList>

namespace {

// The toolkit's colours are written blue-green-red (&HBBGGRR).
QColor bgr(quint32 valor) {
    // Example: bgr(0xFCEADC) gives red 0xDC, green 0xEA and blue 0xFC.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

const QList<TemaCatalogo>& catalogo() {
    static const QList<TemaCatalogo> c = {
        {2890, "Azul 2007", "Office2007", "Office2007Blue", 6, false, bgr(0xFCEADC), 6, 12, -1},
        {2891, "Prata 2007", "Office2007", "Office2007Silver", 6, false, bgr(0xEEECEA), 6, 12, -1},
        {2892, "Preto 2007", "Office2007", "Office2007Black", 6, false, bgr(0xE5E5E5), 6, 12, -1},
        {2893, "Aqua 2007", "Office2007", "Office2007Aqua", 6, false, bgr(0xEEECEA), 6, 12, -1},
        {2895, "Azul 2010", "Office2010", "Office2010Blue", 6, true, bgr(0xFCEADC), 6, 12, -1},
        {2896, "Prata 2010", "Office2010", "Office2010Silver", 6, true, bgr(0xEEECEA), 6, 12, -1},
        {2897, "Preto 2010", "Office2010", "Office2010Black", 6, true, bgr(0xE5E5E5), 6, 12, -1},
        {2899, "Branco 2013", "Office2013", "Office2013White", 12, true, bgr(0xEEECEA), 12, 14, 2048},
        {2900, {}, {}, {}, 3, true, bgr(0xFCEADC), 1, 0, 1},
        {2901, {}, {}, {}, 0, true, bgr(0xFCEADC), 1, 0, 1},
        {2902, "Azul 2003", {}, {}, 1, true, bgr(0xFCEADC), 4, 0, 1},
        {2903, "Azul 2003", {}, {}, 2, true, bgr(0xFCEADC), 5, 0, -1},
    };
    return c;
}

} // namespace

// A linear scan in table order, where the first row with the code wins.
TemaCatalogo fTemaCatalogo(qint32 codigo) {
    for (const TemaCatalogo& t : catalogo())
        if (t.codigo == codigo)
            return t;
    // The default row keeps the code that was asked for, with no name and no skin, bar style 2 and
    // no frame.
    return {codigo, {}, {}, {}, 2, false, bgr(0xFCEADC), 1, 0, 1};
}

QList<qint32> fCodigosTemas() {
    QList<qint32> codigos;
    // The codes follow the table's order, so the list is the same on every call.
    for (const TemaCatalogo& t : catalogo())
        codigos << t.codigo;
    return codigos;
}
