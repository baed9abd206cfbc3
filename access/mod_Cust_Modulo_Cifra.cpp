// The password cipher. Stored passwords are never deciphered to be compared: what the user typed
// is enciphered and compared with the stored text.

#include "Ajustes.h"
#include "mod_Cust_Modulo.h"

namespace {

// Characters 0x80-0x9F of Windows-1252. The five codes the code page leaves undefined stand for
// the control characters of the same number, as Windows converts them, so that every code from 0
// to 255 has exactly one character and back.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character's code in the code page, or -1 when it has none.
int codigo1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == u)
            return 0x80 + i;
    return -1;
}

QChar caractere1252(int codigo) {
    return QChar(codigo >= 0x80 && codigo < 0xA0 ? k1252[codigo - 0x80] : char16_t(codigo));
}

// Upper case within the code page: a letter whose capital the code page lacks (µ) stays as it is,
// and the text keeps its length (ß has no single capital).
QChar maiuscula(QChar c) {
    const QChar m = c.toUpper();
    return codigo1252(m) >= 0 ? m : c;
}

} // namespace

QString fCodificarSenha(const QString& texto, bool codificar) {
    const Ajustes& ajustes = Ajustes::atual();
    const int impar = ajustes.deslocamentoCifraImpar();
    const int par = ajustes.deslocamentoCifraPar();
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = codificar ? maiuscula(texto.at(i)) : texto.at(i);
        const int deslocamento = i % 2 == 0 ? impar : par; // i counts from 0: the 1st is odd
        const int codigo = codigo1252(c);
        const int novo = codigo < 0 ? -1 : codificar ? codigo + deslocamento : codigo - deslocamento;
        saida.append(novo >= 0 && novo <= 255 ? caractere1252(novo) : QChar(kForaDaCifra));
    }
    return saida;
}

bool fCifraValida(const QString& cifrado) {
    return !cifrado.contains(QChar(kForaDaCifra));
}
