/*
 * Saves breakdown definitions into Tabela_Bravent and checks the run tab's inputs, showing each
 * refusal in a message box and, when a Foco pointer is given, naming the box to focus. fSalvar
 * checks the texts, then the percentage as its currency value, then the room left under 100
 * percent from fSomaPorcentagem, and only then chooses update or insert through fExisteSubProduto.
 * fPodeProcessar and fPodeAtualizar reset focus to Nenhum and share entradaValida, and
 * fPodeAtualizar first refuses while ProdutoNaoEncontrado is set.
 */
#include "Definicoes.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Moeda.h"

namespace {

// A null foco is allowed: refusals then only show their message.
void focar(Foco* foco, Foco onde) {
    if (foco)
        *foco = onde;
}

// A query the layer fails to load counts as no row; the recordset is closed before the answer is
// returned.
bool temLinha(Camada_BaseDados& banco, const QString& sql) {
    auto rs = banco.CONSULTA_Carregar(sql);
    if (!rs)
        return false;
    const bool tem = !rs->EOF_();
    rs->Close();
    return tem;
}

} // namespace

void pCriarTabelaBravent(Camada_BaseDados& banco) {
    if (banco.Existe_Tabela(QStringLiteral("Tabela_Bravent")))
        return;
    // The table is created and executed before its index is requested, and the layer is refreshed
    // after both.
    banco.Est_Tabela_Criar(
        QStringLiteral("Tabela_Bravent"),
        QStringLiteral("Produto TEXT(20), SubProduto TEXT(20), Porcentagem CURRENCY, Data_Atualizado DATE"),
        false);
    banco.ESTRUTURA_Executar(true);
    // Index ID_Bravent spans the product and cut pair that fSalvar uses to find an existing row.
    banco.Est_Indice_Criar(QStringLiteral("Tabela_Bravent"), QStringLiteral("Produto, SubProduto"),
                           QStringLiteral("ID_Bravent"), true, true, false);
    banco.ESTRUTURA_Executar(true);
    banco.BASE_Refresh();
}

bool fExisteProduto(Camada_BaseDados& banco, const QString& codigo) {
    return temLinha(banco,
                    QStringLiteral("SELECT 1 FROM tabela_pro WHERE codigo = ") + banco.textoSql(codigo));
}

bool fExisteSubProduto(Camada_BaseDados& banco, const QString& produto, const QString& subProduto) {
    return temLinha(banco, QStringLiteral("SELECT 1 FROM tabela_bravent WHERE produto = ") +
                               banco.textoSql(produto) + QStringLiteral(" AND subproduto = ") +
                               banco.textoSql(subProduto));
}

double fSomaPorcentagem(Camada_BaseDados& banco, const QString& produto) {
    // SUM over no rows yields null, so a product with no definitions, a failed query or an empty
    // result all give 0.
    auto rs = banco.CONSULTA_Carregar(
        QStringLiteral("SELECT SUM(porcentagem) AS total_per FROM tabela_bravent WHERE "
                       "produto = ") +
        banco.textoSql(produto));
    if (!rs)
        return 0;
    const QVariant total = rs->EOF_() ? QVariant() : rs->campo(QStringLiteral("total_per"));
    rs->Close();
    return total.isNull() ? 0.0 : total.toDouble();
}

bool fSalvar(Camada_BaseDados& banco, const DefinicaoDigitada& d, Foco* foco) {
    focar(foco, Foco::Nenhum);
    if (d.textoProduto.isEmpty() || d.textoSubProduto.isEmpty()) {
        MsgBox(QStringLiteral("Informe o nome do produto."), Estilo::Informacao);
        focar(foco, Foco::Produto);
        return false;
    }
    // Every check runs on the percentage as its currency column will hold it: one that rounds to
    // zero there is no percentage at all (each calculation of the product would fail on it).
    const std::optional<Moeda> digitada = Moeda::converter(d.porcentagem);
    // The negated test also refuses NaN; a value Moeda cannot convert passes here but is refused
    // by the next check, which requires digitada.
    if (!(d.porcentagem > 0) || (digitada && *digitada <= Moeda())) {
        MsgBox(QStringLiteral("O valor deve ser maior que 0"), Estilo::Informacao);
        focar(foco, Foco::Porcentagem);
        return false;
    }
    // The test is always against 100 minus the whole stored sum, this cut's own row included.
    const Moeda restante = Moeda::deDouble(100.0 - fSomaPorcentagem(banco, d.produto));
    // A product already at 100 percent leaves nothing, so every value is refused for it.
    if (!(restante > Moeda() && digitada && *digitada <= restante)) {
        MsgBox(QStringLiteral("O valor informado é maior que a porcentagem restante.\r\nValor Informado = ") +
                   formatar(d.porcentagem, QStringLiteral("standard")) +
                   QStringLiteral("%\r\nValor Restante = ") +
                   formatar(restante.paraDouble(), QStringLiteral("0.00")) + u'%',
               Estilo::Informacao);
        focar(foco, Foco::Porcentagem);
        return false;
    }
    // Only the date is stored; the time is midnight.
    const QDateTime hoje(Agora().date(), QTime());
    try {
        // An existing product and cut pair is updated in place, so the pair never gets a second
        // row.
        if (fExisteSubProduto(banco, d.produto, d.subProduto)) {
            banco.EDITAR_CampoValor(QStringLiteral("porcentagem"), d.porcentagem, 2);
            banco.EDITAR_CampoValor(QStringLiteral("data_atualizado"), hoje, 3);
            banco.EDITAR_Executar_UPDATE(QStringLiteral("tabela_bravent"),
                                         QStringLiteral("produto = ") + banco.textoSql(d.produto) +
                                             QStringLiteral(" AND subproduto = ") +
                                             banco.textoSql(d.subProduto),
                                         true, false, 3);
        } else {
            banco.EDITAR_CampoValor(QStringLiteral("produto"), d.produto, 0);
            banco.EDITAR_CampoValor(QStringLiteral("subproduto"), d.subProduto, 0);
            banco.EDITAR_CampoValor(QStringLiteral("porcentagem"), d.porcentagem, 2);
            banco.EDITAR_CampoValor(QStringLiteral("data_atualizado"), hoje, 3);
            banco.EDITAR_Executar_INSERT(QStringLiteral("tabela_bravent"), true, false, false);
        }
    } catch (const ErroBanco& e) {
        // The write asked for its failure: show it as the layer shows its own, and carry on.
        banco.Erro_Carregar(e);
        banco.Erro_Tratar(true, QStringLiteral("Principal.fSalvar"), QString(), true, false, true, QString());
        return false;
    }
    return true;
}

namespace {

// A figure as its box holds it (casas decimals, within what the currency columns take): above
// zero, or refused with the box's message and the focus on it.
bool figuraValida(double figura, int casas, Foco onde, Foco* foco) {
    // A figure that rounds to zero at the box's decimals is refused, and NaN also fails this test.
    if (!(arredondar(figura, casas) > 0)) {
        MsgBox(QStringLiteral("Entre com um valor maior que 0."), Estilo::Informacao);
        focar(foco, onde);
        return false;
    }
    // Beyond this no figure of the breakdown is sure to be finite or to fit its column.
    if (!(figura <= Moeda::kMaiorInteiro)) {
        MsgBox(motivoDaRecusa(RecusaNumero::GrandeDemais, casas), Estilo::Informacao);
        focar(foco, onde);
        return false;
    }
    return true;
}

bool entradaValida(const QString& textoProduto, double quantidade, double valor, Foco* foco) {
    if (textoProduto.isEmpty()) {
        MsgBox(QStringLiteral("Escolha um produto."), Estilo::Informacao);
        focar(foco, Foco::Produto);
        return false;
    }
    // Short-circuit order: the value is checked only once the quantity passes, so only the first
    // bad box gets a message and the focus.
    return figuraValida(quantidade, CasasDaCaixa::Quantidade, Foco::Quantidade, foco) &&
           figuraValida(valor, CasasDaCaixa::Valor, Foco::Valor, foco);
}

} // namespace

bool fPodeProcessar(const QString& textoProduto, double quantidade, double valor, Foco* foco) {
    focar(foco, Foco::Nenhum);
    return entradaValida(textoProduto, quantidade, valor, foco);
}

bool fPodeAtualizar(const QString& textoProduto, double quantidade, double valor, Foco* foco) {
    focar(foco, Foco::Nenhum);
    // The flag is checked before any input, so a posting is blocked whatever the boxes hold, and
    // the focus stays at Nenhum.
    if (ProdutoNaoEncontrado) {
        MsgBox(QStringLiteral(
                   "Um ou mais produtos não foram encontrados e por este motivo esta operação não poderá ser "
                   "realizada!\r\nCorrija o cadastro e seus percentuais e tente novamente."),
               Estilo::Critico);
        return false;
    }
    return entradaValida(textoProduto, quantidade, valor, foco);
}
