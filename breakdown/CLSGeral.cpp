#include "CLSGeral.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ErroExecucao.h"
#include "EstadoProcesso.h"
#include "Formatos.h"
#include "MapaErros.h"
#include "Moeda.h"
#include "TransacaoBanco.h"
#include "mod_TratamentoErro.h"

#include <cmath>

bool ProdutoNaoEncontrado = false;

namespace {

constexpr int kTempoLeitura = 270;
constexpr int kTempoEscrita = 3;
const QString kNaoEncontrado = QStringLiteral("** PRODUTO NÃO ENCONTRADO **");
// Codes go into statements through the layer's quoting (textoSql): they reach the engine from the
// command line too, and must never change what a statement does.

// The report of a failure trapped in one of the engine's routines.
QString mensagemErro(long numero, const QString& descricao, int linha) {
    return QStringLiteral("Ocorreu o erro %1 - %2 - Linha: %3")
        .arg(QString::number(numero), descricao, QString::number(linha));
}

// A figure of the breakdown that is not a finite number overflowed: it is never shown or stored.
double finito(double figura) {
    if (!std::isfinite(figura))
        lancarErroExecucao(NumeroExecucao::Estouro);
    return figura;
}

// A read that the layer reported and gave up on leaves no row set: the next step fails there.
void exigirRegistros(const Registros* rs) {
    if (!rs)
        lancarErroExecucao(NumeroExecucao::ObjetoNaoDefinido);
}

} // namespace

CLSGeral::CLSGeral(Camada_BaseDados& banco) : m_banco(banco) {
    registrarReinicio([] { ProdutoNaoEncontrado = false; });
}

bool CLSGeral::AtualizarLista(QList<NoDefinicao>& Lista) {
    Lista.clear();
    // The sums are taken before the product table is joined: one description read per product, not
    // one per definition (the codes of the product table are unique, so the rows are the same as
    // grouping the joined rows by code and description).
    auto produtos = m_banco.CONSULTA_Carregar(
        QStringLiteral("SELECT SOMAS.PRODUTO, TABELA_PRO.DESCRICAO, SOMAS.porcentagem "
                       "FROM (SELECT PRODUTO, SUM(PORCENTAGEM) AS porcentagem FROM TABELA_BRAVENT "
                       "GROUP BY PRODUTO) SOMAS "
                       "LEFT JOIN TABELA_PRO ON SOMAS.PRODUTO = TABELA_PRO.CODIGO "
                       "ORDER BY SOMAS.PRODUTO"));
    if (!produtos || produtos->EOF_()) {
        if (produtos)
            produtos->Close();
        return false;
    }
    const int total = produtos->RecordCount();
    const QHash<QString, QList<NoDefinicao>> cortes = cortesPorProduto();
    Lista.reserve(total);
    for (; !produtos->EOF_(); produtos->MoveNext()) {
        const QString codigo = produtos->campo(QStringLiteral("Produto")).toString();
        NoDefinicao produto;
        produto.chave = u'_' + codigo;
        produto.texto = produtos->campo(QStringLiteral("Descricao")).toString() + QStringLiteral(" [") +
                        textoNumero(produtos->campo(QStringLiteral("Porcentagem")).toDouble()) +
                        QStringLiteral("%]");
        produto.tag = codigo;
        produto.negrito = true;
        produto.expandido = true;
        produto.filhos = cortes.value(codigo);
        Lista.append(std::move(produto));
    }
    produtos->Close();
    return total > 0;
}

std::optional<QHash<QString, QString>> CLSGeral::descricoesDosCortes() {
    // The cuts' descriptions, by the cut's code as the definitions table holds it, in no order.
    auto rs = m_banco.CONSULTA_Carregar(QStringLiteral(
        "SELECT tabela_bravent.subproduto, tabela_pro.descricao "
        "FROM tabela_bravent INNER JOIN tabela_pro ON tabela_bravent.subproduto = tabela_pro.codigo"));
    if (!rs)
        return std::nullopt;
    QHash<QString, QString> descricoes;
    descricoes.reserve(rs->RecordCount());
    for (; !rs->EOF_(); rs->MoveNext())
        descricoes.insert(rs->campo(0).toString(), rs->campo(1).toString());
    rs->Close();
    return descricoes;
}

QHash<QString, QList<NoDefinicao>> CLSGeral::cortesPorProduto() {
    // Every product's cuts in one read, grouped here: one read per product would cost a round trip
    // each on the server. The order is the key's, which the key's index gives without a sort. On the
    // file the cuts' descriptions come in the same read (a key lookup per row); on the server,
    // ordering the joined rows would sort them all, so there the descriptions are read apart. A cut
    // without a product row (or without a description) has an empty description, as in an outer join.
    const bool descricoesApartadas = m_banco.dialeto().noServidor();
    QHash<QString, QList<NoDefinicao>> cortes;
    auto rs = m_banco.CONSULTA_Carregar(
        QStringLiteral(
            "SELECT tabela_bravent.produto, tabela_bravent.subproduto, tabela_bravent.porcentagem") +
        (descricoesApartadas
             ? QStringLiteral(" FROM tabela_bravent")
             : QStringLiteral(", tabela_pro.descricao FROM tabela_bravent LEFT JOIN tabela_pro ON "
                              "tabela_bravent.subproduto = tabela_pro.codigo")) +
        QStringLiteral(" ORDER BY tabela_bravent.produto, tabela_bravent.subproduto"));
    if (!rs)
        return cortes;
    QHash<QString, QString> descricoes;
    if (descricoesApartadas) {
        auto lidas = descricoesDosCortes();
        if (!lidas) {
            rs->Close();
            return cortes;
        }
        descricoes = std::move(*lidas);
    }
    QList<NoDefinicao>* doProduto = nullptr; // the current product's, as the rows come by product
    QString atual;
    // Shops repeat a few percentages over thousands of cuts: each is formatted once.
    QHash<double, QString> porcentagens;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QVariant produto = rs->campo(0);
        if (produto.isNull()) // a product's cuts are the rows whose code equals its code
            continue;
        if (!doProduto || produto.toString() != atual) {
            const qsizetype anterior = doProduto ? doProduto->size() : 0;
            atual = produto.toString();
            doProduto = &cortes[atual];
            // Products of a shop have about as many cuts as one another: the last one's count
            // spares most of the list's regrowth.
            doProduto->reserve(anterior);
        }
        const QString sub = rs->campo(1).toString();
        const QString descricao = descricoesApartadas ? descricoes.value(sub) : rs->campo(3).toString();
        NoDefinicao corte;
        const double porcentagem = rs->campo(2).toDouble();
        auto texto = porcentagens.constFind(porcentagem);
        if (texto == porcentagens.cend())
            texto = porcentagens.insert(porcentagem, formatar(porcentagem, QStringLiteral("00.000")));
        corte.texto = u'[' + *texto + QStringLiteral("%] ") +
                      (descricao.isEmpty() ? kNaoEncontrado : descricao) + QStringLiteral(" (") + sub + u')';
        corte.tag = sub;
        corte.expandido = true;
        corte.vermelho = descricao.isEmpty();
        doProduto->append(std::move(corte));
    }
    rs->Close();
    return cortes;
}

bool CLSGeral::Excluir(const QString& Produto, const QString& CodProduto, const QString& SubProduto,
                       const QString& CodSubProduto) {
    QString comando;
    if (!CodSubProduto.isEmpty()) {
        const QString nome = SubProduto.isEmpty() ? CodSubProduto : SubProduto;
        if (MsgBox(QStringLiteral("Você deseja realmente remover o SubProduto ") + nome + u'?',
                   Estilo::SimNao + Estilo::Pergunta) != Resposta::Sim)
            return false;
        comando = QStringLiteral("DELETE FROM TABELA_BRAVENT WHERE PRODUTO = ") +
                  m_banco.textoSql(CodProduto) + QStringLiteral(" AND SUBPRODUTO = ") +
                  m_banco.textoSql(CodSubProduto);
    } else {
        if (MsgBox(QStringLiteral("Você deseja realmente remover o Produto ") + Produto +
                       QStringLiteral(" e seus SubProdutos?"),
                   Estilo::SimNao + Estilo::Pergunta) != Resposta::Sim)
            return false;
        comando =
            QStringLiteral("DELETE FROM TABELA_BRAVENT WHERE PRODUTO = ") + m_banco.textoSql(CodProduto);
    }
    m_banco.COMANDO_Executar(comando, false, false, true, 270);
    return true;
}

bool CLSGeral::Processar(const QString& CodProduto, const QString& Quantidade, const QString& Valor,
                         QList<LinhaDesmembramento>& Lista) {
    int linha = 20;
    try {
        Lista.clear();
        linha = 30;
        ProdutoNaoEncontrado = false;
        linha = 40;
        const QString sql =
            QStringLiteral("SELECT TABELA_BRAVENT.SUBPRODUTO, "
                           "       TABELA_BRAVENT.PORCENTAGEM, "
                           "       TABELA_PRO.DESCRICAO, "
                           "       TABELA_PRO.PRECO_VENDA "
                           "FROM TABELA_BRAVENT "
                           "     LEFT JOIN TABELA_PRO ON TABELA_BRAVENT.SUBPRODUTO = TABELA_PRO.CODIGO "
                           "WHERE TABELA_BRAVENT.PRODUTO = ") +
            m_banco.textoSql(CodProduto);
        linha = 100;
        int tempo = kTempoLeitura;
        auto rs = m_banco.CONSULTA_Carregar(sql, false, false, tempo);
        linha = 110;
        exigirRegistros(rs.get());
        for (; !rs->EOF_(); rs->MoveNext()) {
            const double p = numero(rs->campo(QStringLiteral("Porcentagem")));
            linha = 120;
            const double quantidade = numeroDeTexto(Quantidade);
            const double subQuantidade = finito(arredondar(quantidade * p / 100.0, 2));
            linha = 130;
            const double valor = numeroDeTexto(Valor);
            const double subValor = finito(arredondar(valor * p / 100.0, 2));
            linha = 140;
            const QVariant descricao = rs->campo(QStringLiteral("Descricao"));
            LinhaDesmembramento item;
            item.codigo = rs->campo(QStringLiteral("SubProduto")).toString();
            if (descricao.isNull()) {
                item.subProduto = kNaoEncontrado;
                linha = 160;
                ProdutoNaoEncontrado = true;
            } else {
                item.subProduto = descricao.toString();
            }
            Lista.append(item);
            LinhaDesmembramento& atual = Lista.last();
            linha = 200;
            atual.porcentagem = textoNumero(p);
            linha = 210;
            atual.quantidade = subQuantidade == 0 ? QStringLiteral("0,01") : textoNumero(subQuantidade);
            linha = 220;
            atual.valor = subValor == 0 ? QStringLiteral("0,01") : textoNumero(subValor);
            linha = 230;
            atual.valorUnitario =
                formatar(finito(dividir(valor * p / 100.0, quantidade * p / 100.0)), QStringLiteral("0.00"));
            linha = 235;
            const QVariant preco = rs->campo(QStringLiteral("Preco_Venda"));
            if (!preco.isNull())
                atual.precoVenda = formatar(preco.toDouble(), QStringLiteral("0.00"));
            linha = 240;
        }
        linha = 260;
        rs->Close();
        return true;
    } catch (const ErroExecucao& e) {
        QString mensagem = mensagemErro(e.numero, e.descricao, linha);
        Sub_MsgErr_GravaLog(mensagem, QStringLiteral("CLSGeral.Processar"));
    } catch (const ErroBanco& e) {
        QString mensagem = mensagemErro(e.numero, e.descricao, linha);
        Sub_MsgErr_GravaLog(mensagem, QStringLiteral("CLSGeral.Processar"));
    }
    return false;
}

CLSGeral::Desfecho CLSGeral::lancar(const QString& CodProduto, const QString& Quantidade,
                                    const QString& Valor, std::optional<ErroBanco>& ocupacao) {
    int linha = 10;
    QString rotulo;
    std::optional<TransacaoBanco> transacao;
    QString conferencia; // the code of the last movement written: it tells whether a commit landed
    try {
        linha = 30;
        // The quantity box holds a single: the posting works on the nearest single to what was typed.
        const double Q = static_cast<double>(static_cast<float>(numeroDeTexto(Quantidade)));
        const double V = numeroDeTexto(Valor);
        const double U = finito(arredondar(dividir(V, Q), 2));
        const QString codigo = m_banco.textoSql(CodProduto);
        const int un = m_banco.MinhaUN;

        linha = 40;
        // The posting is all or nothing: any failure undoes the whole of it.
        transacao.emplace(m_banco, TransacaoBanco::Falha::Inteira);
        // Every stock figure read below decides a write: keep other stations off these rows until
        // the commit, so that two postings on the same products never lose one another's quantities.
        const QString produtosDaPostagem =
            QStringLiteral("CODIGO = ") + codigo +
            QStringLiteral(" OR CODIGO IN (SELECT SUBPRODUTO FROM TABELA_BRAVENT "
                           "WHERE PRODUTO = ") +
            codigo + u')';
        m_banco.bloquearLinhas(QStringLiteral("TABELA_PRO"), produtosDaPostagem);
        m_banco.bloquearLinhas(QStringLiteral("TABELA_ESTOQUE_UN"),
                               QStringLiteral("UNIDADE_NEGOCIO = %1 AND (").arg(un) + produtosDaPostagem +
                                   u')');

        linha = 50;
        auto rs = m_banco.CONSULTA_Carregar(
            QStringLiteral("SELECT TABELA_BRAVENT.SUBPRODUTO, "
                           "       TABELA_BRAVENT.PORCENTAGEM, "
                           "       TABELA_PRO.DESCRICAO, "
                           "       TABELA_PRO.QT_ESTOQUE, "
                           "       TABELA_PRO.CUSTO_MEDIO, "
                           "       TABELA_PRO.QT_CONSIGNADA, "
                           "       TABELA_PRO.PRECO_COMPRA, "
                           "       TABELA_PRO.CODIGO "
                           "FROM TABELA_BRAVENT "
                           "     LEFT JOIN TABELA_PRO ON TABELA_BRAVENT.SUBPRODUTO = "
                           "TABELA_PRO.CODIGO "
                           "WHERE TABELA_BRAVENT.PRODUTO = ") +
                codigo,
            false, true);
        linha = 170;
        exigirRegistros(rs.get());
        for (; !rs->EOF_(); rs->MoveNext()) {
            linha = 180;
            const QString sub = rs->campo(QStringLiteral("Codigo")).toString();
            rotulo = sub + QStringLiteral(" - ") + rs->campo(QStringLiteral("Descricao")).toString();
            linha = 190;
            const double p = numero(rs->campo(QStringLiteral("Porcentagem")));
            const double q = Q * p / 100.0;
            linha = 200;
            const double S =
                Moeda::deDouble(q + numero(rs->campo(QStringLiteral("QT_ESTOQUE")))).paraDouble();
            linha = 210;
            m_banco.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), S, 2);
            linha = 220;
            m_banco.EDITAR_CampoValor(QStringLiteral("PRECO_COMPRA"), formatar(U, QStringLiteral("0.00")), 2);
            linha = 230;
            m_banco.EDITAR_CampoValor(QStringLiteral("PRECO_REPOSICAO"), formatar(U, QStringLiteral("0.00")),
                                      2);
            linha = 240;
            const QVariant custo = rs->campo(QStringLiteral("CUSTO_MEDIO"));
            const double a = custo.isNull() || custo.toDouble() < 0 ? 0.0 : custo.toDouble();
            linha = 260;
            const double novoCusto = finito(a == 0 ? dividir(V, Q) : dividir(S * a + V, S + Q));
            linha = 270;
            m_banco.EDITAR_CampoValor(QStringLiteral("CUSTO_MEDIO"), arredondar(novoCusto, 2), 2);
            linha = 280;
            const QVariant consignada = rs->campo(QStringLiteral("QT_CONSIGNADA"));
            const double c = consignada.isNull() ? 0.0 : consignada.toDouble();
            if (c > 0 || S > 0) {
                linha = 290;
                m_banco.EDITAR_CampoValor(QStringLiteral("SITUACAO"), true, 5);
            }
            linha = 310;
            m_banco.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_PRO"),
                                           QStringLiteral("CODIGO = ") + m_banco.textoSql(sub), true, false,
                                           kTempoEscrita);
            linha = 320;
            Atualizar_Estoque_UN(sub, un, q, 1, 0);
            linha = 330;
            inserirMovimento(sub, un, 8, q, arredondar(q * U, 2), false, c + S,
                             QStringLiteral("Recebimento do Bravent"), linha);
            conferencia = m_banco.CodigoMovTemp;
            linha = 460;
        }
        linha = 480;
        rs->Close();

        linha = 490;
        auto bruto = m_banco.CONSULTA_Carregar(
            QStringLiteral("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO =") + codigo, false, true);
        linha = 500;
        exigirRegistros(bruto.get());
        if (!bruto->EOF_()) {
            linha = 501;
            const double B =
                Moeda::deDouble(numero(bruto->campo(QStringLiteral("QT_ESTOQUE"))) - Q).paraDouble();
            linha = 510;
            bruto->Close();
            linha = 520;
            m_banco.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), B, 2);
            linha = 530;
            m_banco.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_PRO"), QStringLiteral("CODIGO = ") + codigo,
                                           true, false, kTempoEscrita);
            linha = 540;
            Atualizar_Estoque_UN(CodProduto, un, Q, 0, 0);
            linha = 550;
            inserirMovimento(CodProduto, un, 7, Q, V, true, B, QStringLiteral("Retirada do Bravent"), linha);
            conferencia = m_banco.CodigoMovTemp;
        } else {
            bruto->Close();
        }
        linha = 700;
        transacao->confirmar(true);
        return Desfecho::Feito;
    } catch (const ErroExecucao& e) {
        // A step the layer reported (a deadlock it answers silently) can leave the posting without
        // its rows; the server's undoing of the transaction is what happened.
        if (m_banco.transacaoDesfeitaPeloServidor()) {
            desfazer(transacao);
            ocupacao = erroDoServidor(QStringLiteral("40P01"), e.descricao, QString());
            return Desfecho::Impasse;
        }
        falhaNaPostagem(e.numero, e.descricao, linha, rotulo, transacao);
    } catch (const ErroBanco& e) {
        if (m_banco.transacaoDesfeitaPeloServidor()) {
            desfazer(transacao);
            ocupacao = m_banco.Erro_NumeroDecisivo(e) == NumeroErro::VitimaDeadlock
                           ? e
                           : erroDoServidor(QStringLiteral("40P01"), e.descricao, QString());
            return Desfecho::Impasse;
        }
        const Desfecho d = classificarFalha(e, linha == 700, conferencia);
        if (d != Desfecho::Falhou) {
            if (d != Desfecho::Feito)
                desfazer(transacao);
            if (d == Desfecho::Impasse || d == Desfecho::Ocupado)
                ocupacao = e;
            return d;
        }
        falhaNaPostagem(e.numero, e.descricao, linha, rotulo, transacao);
    }
    return Desfecho::Falhou;
}

bool CLSGeral::AtualizarBanco(const QString& CodProduto, const QString& Quantidade, const QString& Valor) {
    bool impasseAnterior = false;
    for (;;) {
        std::optional<ErroBanco> ocupacao;
        switch (lancar(CodProduto, Quantidade, Valor, ocupacao)) {
        case Desfecho::Feito:
            MsgBox(QStringLiteral("Dados atualizados com sucesso."), Estilo::Informacao);
            return true;
        case Desfecho::Falhou:
        case Desfecho::Relatado:
            return false;
        case Desfecho::Impasse:
            // The server undid the whole posting to break a deadlock: it runs once more from the
            // start (the other station has had its turn); a second loss is the busy answer.
            if (!impasseAnterior) {
                impasseAnterior = true;
                continue;
            }
            break;
        case Desfecho::Ocupado:
            break;
        }
        impasseAnterior = false;
        if (m_banco.Erro_PerguntarOcupado(*ocupacao, QStringLiteral("CLSGeral.AtualizarBanco")) !=
            Resposta::Repetir)
            return false;
    }
}

CLSGeral::Desfecho CLSGeral::classificarFalha(const ErroBanco& e, bool naConfirmacao,
                                              const QString& conferencia) {
    const Dialeto& dialeto = m_banco.dialeto();
    const long numero = m_banco.Erro_NumeroDecisivo(e);
    if (dialeto.conexaoPerdida(numero)) {
        if (naConfirmacao)
            return conferirConfirmacao(e, conferencia);
        // The server undid the posting with the session; the loss is reported and the program ends.
        m_banco.EDITAR_Limpar();
        m_banco.Erro_Carregar(e);
        m_banco.Erro_Tratar(true, QStringLiteral("CLSGeral.AtualizarBanco"), QString(), true, false, true,
                            QString());
        return Desfecho::Relatado;
    }
    // A deadlock victim whose loss a step of the layer reported (and left behind) fails later steps
    // with the server's own word for it.
    if (dialeto.vitimaDeadlock(numero))
        return Desfecho::Impasse;
    return Camada_BaseDados::Erro_Ocupado(numero) ? Desfecho::Ocupado : Desfecho::Falhou;
}

CLSGeral::Desfecho CLSGeral::conferirConfirmacao(const ErroBanco& perda, const QString& conferencia) {
    // The commit was sent but its answer was lost: the server may have committed. Whether the last
    // movement of the posting is there, once connected again, tells.
    bool numerico = false;
    conferencia.toLongLong(&numerico);
    try {
        if (!numerico)
            throw perda;
        auto rs = m_banco.CONSULTA_Carregar(
            QStringLiteral("SELECT CODIGO_CONTADOR FROM TABELA_MOV WHERE CODIGO_CONTADOR = ") + conferencia,
            false, true);
        if (rs && !rs->EOF_())
            return Desfecho::Feito;
        const bool doServidor = !perda.lista.isEmpty();
        QString mensagem = mensagemErro(m_banco.Erro_NumeroDecisivo(perda),
                                        doServidor ? perda.lista.first().descricao : perda.descricao, 700) +
                           QStringLiteral("\r\n\r\nA conexão com o servidor caiu ao confirmar a "
                                          "movimentação, que não foi gravada. Você deve refazer a operação.");
        Sub_MsgErr_GravaLog(mensagem, QStringLiteral("CLSGeral.AtualizarBanco"));
        return Desfecho::Relatado;
    } catch (const ErroBanco&) {
        m_banco.Erro_Carregar(perda);
        m_banco.Erro_Tratar(true, QStringLiteral("CLSGeral.AtualizarBanco"),
                            QStringLiteral("Não foi possível saber se a movimentação foi gravada: confira o "
                                           "estoque dos produtos antes de refazê-la."),
                            true, false, false, QString());
        return Desfecho::Relatado;
    }
}

void CLSGeral::desfazer(std::optional<TransacaoBanco>& transacao) {
    if (transacao)
        transacao->desfazer();
    m_banco.EDITAR_Limpar();
}

void CLSGeral::falhaNaPostagem(long numero, const QString& descricao, int linha, const QString& rotulo,
                               std::optional<TransacaoBanco>& transacao) {
    // The transaction is undone before the report waits on the user, so that the rows it holds
    // are free for the other stations at once.
    if (transacao)
        transacao->desfazer();
    m_banco.EDITAR_Limpar();
    QString mensagem = mensagemErro(numero, descricao, linha);
    if (!rotulo.isEmpty())
        mensagem += QStringLiteral("\r\n\r\nPossível produto com problema: ") + rotulo;
    Sub_MsgErr_GravaLog(mensagem, QStringLiteral("CLSGeral.AtualizarBanco"));
}

void CLSGeral::inserirMovimento(const QString& codigo, int un, int tipo, double quantidade, double valor,
                                bool valorComoMoeda, double saldo, const QString& comentario, int& linha) {
    // One numbered statement per field, from the caller's first one: the receipt's fields are 330
    // to 440 and its insert 450, the withdrawal's 550 to 660 and 670.
    const int primeira = linha;
    auto passo = [&](int n) { linha = primeira + 10 * n; };
    const QDateTime agora = Agora();
    m_banco.EDITAR_CampoValor(QStringLiteral("CODIGO_CONTADOR"), m_banco.Editar_Buscar_CodigoMov(), 1);
    passo(1);
    m_banco.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), un, 1);
    passo(2);
    m_banco.EDITAR_CampoValor(QStringLiteral("CODIGO"), codigo, 0);
    passo(3);
    m_banco.EDITAR_CampoValor(QStringLiteral("TIPO"), tipo, 1);
    passo(4);
    m_banco.EDITAR_CampoValor(QStringLiteral("DIA"), agora, 4);
    passo(5);
    m_banco.EDITAR_CampoValor(QStringLiteral("QUANTIDADE"), quantidade, 2);
    passo(6);
    m_banco.EDITAR_CampoValor(QStringLiteral("VALOR"),
                              valorComoMoeda ? Moeda::deDouble(valor).paraDouble() : valor, 2);
    passo(7);
    m_banco.EDITAR_CampoValor(QStringLiteral("SALDO_QUANTIDADE"), saldo, 2);
    passo(8);
    m_banco.EDITAR_CampoValor(QStringLiteral("DATA_INCLUSAO"), QDateTime(agora.date(), QTime()), 3);
    passo(9);
    m_banco.EDITAR_CampoValor(QStringLiteral("FUNCIONARIO"), QStringLiteral("0"), 0);
    passo(10);
    m_banco.EDITAR_CampoValor(QStringLiteral("COMENTARIO"), comentario, 0);
    passo(11);
    m_banco.EDITAR_CampoValor(QStringLiteral("MOVIMENTACAO"), 1, 1);
    passo(12);
    // A movement that is not written fails the whole posting: the stock already moved in this
    // transaction must not stay without its movement, nor be posted twice by a second attempt.
    m_banco.EDITAR_Executar_INSERT(QStringLiteral("TABELA_MOV"), true, false, false);
}

void CLSGeral::Atualizar_Estoque_UN(const QString& vCodigoProduto, int vUN, double vQuantidade,
                                    int vMovimento, int vQualEstoque, const QDateTime& vDataVenda,
                                    const QDateTime& vDataContagem) {
    if (vDataVenda.isValid())
        m_banco.EDITAR_CampoValor(QStringLiteral("DATA_VENDA"), vDataVenda, 3);
    if (vDataContagem.isValid())
        m_banco.EDITAR_CampoValor(QStringLiteral("DATA_CONTAGEM"), vDataContagem, 4);
    const QString chave = QStringLiteral("CODIGO = ") + m_banco.textoSql(vCodigoProduto) +
                          QStringLiteral(" AND UNIDADE_NEGOCIO = ") + QString::number(vUN);
    const double sinal = vMovimento == 0 ? -1.0 : 1.0;
    const QString tabela = QStringLiteral("TABELA_ESTOQUE_UN");

    auto rs = m_banco.CONSULTA_Carregar(QStringLiteral("SELECT * FROM TABELA_ESTOQUE_UN WHERE ") + chave,
                                        false, true);
    exigirRegistros(rs.get());
    if (!rs->EOF_()) {
        static const char* const colunas[] = {"UN_ESTOQUE", "UN_CONSIGNADA", "UN_ENCOMENDADA"};
        if (vQualEstoque < 0 || vQualEstoque > 2) {
            rs->Close();
            m_banco.EDITAR_Executar_UPDATE(tabela, chave, true, false, kTempoEscrita);
            return;
        }
        const QString coluna = QString::fromLatin1(colunas[vQualEstoque]);
        // A unit row without a figure yet counts from zero.
        const QVariant atual = rs->campo(coluna);
        const double base = vMovimento == 2 || atual.isNull() ? 0.0 : atual.toDouble();
        m_banco.EDITAR_CampoValor(coluna, arredondar(vQuantidade * sinal + base, 3), 2);
        rs->Close();
        m_banco.EDITAR_Executar_UPDATE(tabela, chave, true, false, kTempoEscrita);
        return;
    }
    rs->Close();
    m_banco.EDITAR_CampoValor(QStringLiteral("CODIGO"), vCodigoProduto, 0);
    m_banco.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), vUN, 1);
    if (vUN == m_banco.MinhaUN) {
        // The posting has already moved the product's global stock: the unit's new row starts as
        // a copy of the global figures.
        auto pro = m_banco.CONSULTA_Carregar(
            QStringLiteral(
                "SELECT QT_ESTOQUE, QT_CONSIGNADA, QT_ENCOMENDADA, QT_MINIMO, QT_MAXIMO FROM TABELA_PRO "
                "WHERE CODIGO = ") +
                m_banco.textoSql(vCodigoProduto),
            false, true);
        exigirRegistros(pro.get());
        const bool existe = !pro->EOF_();
        const std::pair<const char*, const char*> copias[] = {{"UN_ESTOQUE", "QT_ESTOQUE"},
                                                              {"UN_CONSIGNADA", "QT_CONSIGNADA"},
                                                              {"UN_ENCOMENDADA", "QT_ENCOMENDADA"},
                                                              {"UN_MINIMO", "QT_MINIMO"},
                                                              {"UN_MAXIMO", "QT_MAXIMO"}};
        for (const auto& [destino, origem] : copias)
            m_banco.EDITAR_CampoValor(QString::fromLatin1(destino),
                                      existe ? pro->campo(QString::fromLatin1(origem)) : QVariant(0.0), 2);
        pro->Close();
    } else if (vQualEstoque >= 0 && vQualEstoque <= 2) {
        const double assinada = arredondar(vQuantidade * sinal, 3);
        m_banco.EDITAR_CampoValor(QStringLiteral("UN_ESTOQUE"), vQualEstoque == 0 ? assinada : 0.0, 2);
        m_banco.EDITAR_CampoValor(QStringLiteral("UN_CONSIGNADA"), vQualEstoque == 1 ? assinada : 0.0, 2);
        m_banco.EDITAR_CampoValor(QStringLiteral("UN_ENCOMENDADA"), vQualEstoque == 2 ? assinada : 0.0, 2);
    }
    m_banco.EDITAR_Executar_INSERT(tabela, true, false, false);
}
