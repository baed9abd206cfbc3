#include "ErroExecucao.h"

#include "LeitorNumeros.h"

ErroExecucao::ErroExecucao(long n, const QString& d)
    : std::runtime_error(d.toStdString()), numero(n), descricao(d) {}

void lancarErroExecucao(long n) {
    switch (n) {
    case NumeroExecucao::Estouro:
        throw ErroExecucao(n, QStringLiteral("Estouro"));
    case NumeroExecucao::DivisaoPorZero:
        throw ErroExecucao(n, QStringLiteral("Divisão por zero"));
    case NumeroExecucao::TiposIncompativeis:
        throw ErroExecucao(n, QStringLiteral("Tipos incompatíveis"));
    case NumeroExecucao::ObjetoNaoDefinido:
        throw ErroExecucao(n, QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    case NumeroExecucao::UsoInvalidoDeNulo:
        throw ErroExecucao(n, QStringLiteral("Uso inválido de Null"));
    default:
        throw ErroExecucao(n, QStringLiteral("Erro definido pelo aplicativo ou pelo objeto"));
    }
}

double numero(const QVariant& valor) {
    if (valor.isNull())
        lancarErroExecucao(NumeroExecucao::UsoInvalidoDeNulo);
    if (valor.typeId() == QMetaType::QString)
        return numeroDeTexto(valor.toString());
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok)
        lancarErroExecucao(NumeroExecucao::TiposIncompativeis);
    return v;
}

double numeroDeTexto(const QString& texto) {
    const auto v = lerNumero(texto, FormaNumero::Brasileira);
    if (!v)
        lancarErroExecucao(NumeroExecucao::TiposIncompativeis);
    return *v;
}

double dividir(double a, double b) {
    if (b == 0)
        lancarErroExecucao(a == 0 ? NumeroExecucao::Estouro : NumeroExecucao::DivisaoPorZero);
    return a / b;
}
