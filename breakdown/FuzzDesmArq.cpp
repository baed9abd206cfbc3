// libFuzzer target of the legacy definitions file's reader (scripts/fuzz.sh): whatever the bytes,
// the reader returns lines that keep their rules or an error that names a line, never a crash.

#include "ArquivoDesmArq.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const ConteudoDesmArq c = fLerDesmArq(bytes, [](qint64, qint64) {});
    if (c.erro) {
        if (!c.linhas.isEmpty() || c.erro->linha < 0 || c.erro->motivo.isEmpty() ||
            c.erro->mensagem().isEmpty())
            std::abort();
        return 0;
    }
    int anterior = 0;
    for (const LinhaDesmArq& l : c.linhas) {
        if (l.numeroLinha <= anterior || l.Nome.isEmpty() || l.Nome != l.Nome.trimmed() ||
            l.Nome.size() > kTamanhoNomeDesmArq || l.SubProduto.size() > kTamanhoCodigo ||
            l.valor <= Moeda() || l.valor > Moeda::deDecimosMilesimos(1'000'000))
            std::abort();
        anterior = l.numeroLinha;
    }
    return 0;
}
