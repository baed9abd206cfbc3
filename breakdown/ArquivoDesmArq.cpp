#include "ArquivoDesmArq.h"

#include "LeitorNumeros.h"
#include "Modulo.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr char kFimDeArquivoDos = 0x1A;
constexpr qint64 kPassoProgresso = 64 * 1024;
constexpr int kCitacaoMaxima = 30;

// Control characters other than TAB are no text of this file (line ends never reach here).
bool caractereDeControle(QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F;
}

// A field as the message quotes it: long ones cut, so that a huge field never makes a huge message.
QString citar(const QString& texto) {
    if (texto.size() <= kCitacaoMaxima)
        return u'"' + texto + u'"';
    return u'"' + texto.left(kCitacaoMaxima) + QStringLiteral("…\"");
}

ErroDesmArq erro(int linha, const QString& motivo) {
    return ErroDesmArq{linha, motivo};
}

// A file saved as UTF-8 is valid Windows-1252 byte for byte, but its accented names would read as
// two strange characters each: it is refused when it starts with the UTF-8 mark, or when all its
// bytes above 0x7F form UTF-8 sequences (which accented Windows-1252 text practically never does).
bool pareceUtf8(const QByteArray& dados) {
    if (dados.startsWith("\xEF\xBB\xBF"))
        return true;
    bool temAcima = false;
    for (const char c : dados)
        if (static_cast<unsigned char>(c) >= 0x80) {
            temAcima = true;
            break;
        }
    if (!temAcima)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString texto = utf8.decode(dados);
    return !utf8.hasError();
}

int primeiraLinhaAcimaDe7F(const QByteArray& dados) {
    int linha = 1;
    for (const char c : dados) {
        if (c == '\n')
            ++linha;
        else if (static_cast<unsigned char>(c) >= 0x80)
            return linha;
    }
    return 1;
}

// The decoded line holds one character per byte: a byte the code page leaves undefined reads as
// U+FFFD, and the column of a bad character is the column of its byte.
std::optional<ErroDesmArq> verificarTexto(QByteArrayView bruta, const QString& texto, int numero) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!caractereDeControle(texto[i]) && texto[i] != QChar::ReplacementCharacter)
            continue;
        return erro(numero, QStringLiteral("o byte 0x%1 na coluna %2 não é um caractere de texto "
                                           "Windows-1252; o arquivo não é um texto Windows-1252.")
                                .arg(static_cast<unsigned char>(bruta[i]), 2, 16, QChar(u'0'))
                                .arg(i + 1));
    }
    return std::nullopt;
}

std::optional<ErroDesmArq> lerLinha(QByteArrayView bruta, int numero, LinhaDesmArq& linha) {
    const QString texto = deWindows1252(bruta);
    if (auto e = verificarTexto(bruta, texto, numero))
        return e;
    const QStringList campos = texto.split(u'\t');
    if (campos.size() < 3) {
        const QString motivo = bruta.isEmpty() ? QStringLiteral("a linha está vazia")
                                               : QStringLiteral("a linha tem %1 campo%2")
                                                     .arg(campos.size())
                                                     .arg(campos.size() == 1 ? "" : "s");
        return erro(numero, motivo + QStringLiteral("; são necessários três, separados por TAB: o nome "
                                                    "do produto, o código do subproduto e a porcentagem."));
    }
    linha.numeroLinha = numero;
    linha.Nome = campos[0].trimmed();
    linha.SubProduto = campos[1];
    linha.Porcentagem = campos[2];
    if (linha.Nome.isEmpty())
        return erro(numero, QStringLiteral("falta o nome do produto (campo 1)."));
    if (linha.Nome.size() > kTamanhoNomeDesmArq)
        return erro(numero, QStringLiteral("o nome do produto tem %1 caracteres; o máximo é %2.")
                                .arg(linha.Nome.size())
                                .arg(kTamanhoNomeDesmArq));
    if (linha.SubProduto.trimmed().isEmpty())
        return erro(numero, QStringLiteral("falta o código do subproduto (campo 2)."));
    if (linha.SubProduto.size() > kTamanhoCodigo)
        // One call with every argument: the code is the file's text, and a chained call would take a
        // "%1" written in it for a place to fill.
        return erro(numero, QStringLiteral("o código do subproduto %1 tem %2 caracteres; o máximo é %3.")
                                .arg(citar(linha.SubProduto), QString::number(linha.SubProduto.size()),
                                     QString::number(kTamanhoCodigo)));
    // The file writes the decimal comma. It is read as a number typed in a number box, which also
    // takes a full stop for the comma ("12.5" is twelve and a half, as a hand-edited file may hold)
    // and refuses thousands separators ("1.234,5") and exponents: no percentage needs them.
    const std::optional<double> valor = lerNumeroDigitado(linha.Porcentagem);
    if (!valor)
        return erro(numero,
                    QStringLiteral("a porcentagem %1 não é um número.").arg(citar(linha.Porcentagem)));
    // Checked on the number before it becomes currency, which could hold neither a huge one nor a
    // hugely negative one.
    if (*valor > 100.0)
        return erro(numero, QStringLiteral("a porcentagem %1 passa de 100.").arg(citar(linha.Porcentagem)));
    if (*valor <= 0.0)
        return erro(
            numero,
            QStringLiteral("a porcentagem %1 deve ser maior que zero.").arg(citar(linha.Porcentagem)));
    linha.valor = Moeda::deDouble(*valor);
    if (linha.valor <= Moeda())
        return erro(
            numero,
            QStringLiteral("a porcentagem %1 deve ser maior que zero.").arg(citar(linha.Porcentagem)));
    if (linha.valor > Moeda::deDecimosMilesimos(100 * 10000))
        return erro(numero, QStringLiteral("a porcentagem %1 passa de 100.").arg(citar(linha.Porcentagem)));
    return std::nullopt;
}

// The file's extent without what may follow its last line: a DOS end-of-file mark and blank lines.
qsizetype fimUtil(const QByteArray& dados) {
    qsizetype fim = dados.size();
    if (fim > 0 && dados[fim - 1] == kFimDeArquivoDos)
        --fim;
    qsizetype i = fim;
    while (i > 0) {
        const char c = dados[i - 1];
        if (c == '\r' || c == '\n') {
            fim = i - 1;
            --i;
        } else if (c == ' ' || c == '\t') {
            --i;
        } else {
            break;
        }
    }
    return fim;
}

} // namespace

QString ErroDesmArq::mensagem() const {
    const QString inicio = QStringLiteral("O arquivo DesmArq.dat não pode ser importado");
    if (linha <= 0)
        return inicio + QStringLiteral(": ") + motivo;
    return inicio + QStringLiteral(".\r\nLinha %1: ").arg(linha) + motivo;
}

ConteudoDesmArq fLerDesmArq(const QByteArray& dados, const ProgressoDesmArq& progresso) {
    ConteudoDesmArq conteudo;
    if (dados.size() > kTamanhoMaximoDesmArq) {
        conteudo.erro = erro(0, QStringLiteral("o arquivo tem %1 MiB; o máximo é %2 MiB.")
                                    .arg(dados.size() >> 20)
                                    .arg(kTamanhoMaximoDesmArq >> 20));
        return conteudo;
    }
    if (pareceUtf8(dados)) {
        conteudo.erro = erro(primeiraLinhaAcimaDe7F(dados),
                             QStringLiteral("o arquivo está em UTF-8, não em Windows-1252; salve-o de novo "
                                            "como texto Windows-1252 (ANSI)."));
        return conteudo;
    }
    const qsizetype fim = fimUtil(dados);
    qsizetype inicio = 0;
    qsizetype proximoAviso = 0;
    int numero = 0;
    while (inicio < fim) {
        qsizetype final = inicio;
        while (final < fim && dados[final] != '\r' && dados[final] != '\n')
            ++final;
        ++numero;
        LinhaDesmArq linha;
        if (auto e = lerLinha(QByteArrayView(dados).sliced(inicio, final - inicio), numero, linha)) {
            conteudo.linhas.clear();
            conteudo.erro = e;
            return conteudo;
        }
        conteudo.linhas.append(std::move(linha));
        // A line ends at CR LF; a lone LF or CR (a file that passed through another system) too.
        inicio = final;
        if (inicio < dados.size() && dados[inicio] == '\r')
            ++inicio;
        if (inicio < dados.size() && dados[inicio] == '\n')
            ++inicio;
        if (progresso && inicio >= proximoAviso) {
            progresso(inicio, dados.size());
            proximoAviso = inicio + kPassoProgresso;
        }
    }
    if (progresso)
        progresso(dados.size(), dados.size());
    return conteudo;
}

ConteudoDesmArq fLerArquivoDesmArq(const QString& caminho, const ProgressoDesmArq& progresso) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ConteudoDesmArq conteudo;
        conteudo.erro = erro(0, QStringLiteral("não foi possível lê-lo (%1).").arg(arquivo.errorString()));
        return conteudo;
    }
    if (arquivo.size() > kTamanhoMaximoDesmArq) {
        ConteudoDesmArq conteudo;
        conteudo.erro = erro(0, QStringLiteral("o arquivo tem %1 MiB; o máximo é %2 MiB.")
                                    .arg(arquivo.size() >> 20)
                                    .arg(kTamanhoMaximoDesmArq >> 20));
        return conteudo;
    }
    return fLerDesmArq(arquivo.readAll(), progresso);
}
