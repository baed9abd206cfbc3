/*
 * Runs one session of the module without windows: start-up, login check, combo sources, product
 * lookups and the breakdown calls, all on one database layer held by reference. The start-up steps
 * must run in iniciar's order before anything else queries the base. Refusals are shown through
 * MsgBox and returned as enum values or false. Most work is passed on to CLSGeral and free
 * functions of the module, with typed values turned into the text forms those calls take.
 */
#include "Sessao.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Formatos.h"
#include "Modulo.h"
#include "UsuarioLogado.h"
#include "configBASE.h"
#include "mod_Cust_Modulo.h"

namespace {

const QString kArquivoBase = QStringLiteral("Tarvo.mdb");

} // namespace

// Delegates to the other constructor with the process's single layer, so default sessions all
// share it.
Sessao::Sessao() : Sessao(Camada_BaseDados::instancia()) {}

Sessao::Sessao(Camada_BaseDados& banco) : m_banco(banco) {}

bool Sessao::definirBase() {
    // The file is looked for relative to the current folder; when it is missing the layer is never
    // defined.
    if (!fExisteArquivo(kArquivoBase)) {
        MsgBox(QStringLiteral("Não foi possível encontrar a base de dados."), Estilo::Informacao);
        return false;
    }
    m_banco.BASE_Definir(kArquivoBase, Ajustes::atual().senhaBanco(), false, true, false, false, false,
                         false);
    return true;
}

void Sessao::pVerificarTabelaBravent() {
    pCriarTabelaBravent(m_banco);
}

bool Sessao::verificarVersao() {
    // Only the first two characters count: "10.2" is accepted, while "9.50.000" gives "9." and is
    // refused.
    if (configBASE::instancia().Versao.left(2) != u"10") {
        MsgBox(QStringLiteral("O banco de dados do TARVO não está na versão 10!"), Estilo::Critico);
        return false;
    }
    return true;
}

// A missing base stops before provisioning; the table is created before the version check, so even
// a refused version may leave it added.
Sessao::Inicio Sessao::iniciar() {
    if (!definirBase())
        return Inicio::BaseAusente;
    pVerificarTabelaBravent();
    return verificarVersao() ? Inicio::Pronta : Inicio::VersaoRecusada;
}

Sessao::Entrada Sessao::entrar(std::optional<qint32> funcionario, const QString& senha) {
    // Set before any check, so it holds the module's code even when the login is refused.
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    if (!funcionario) {
        MsgBox(QStringLiteral("Selecione o Funcionário!"), Estilo::Exclamacao);
        return Entrada::SemFuncionario;
    }
    if (senha.isEmpty()) {
        MsgBox(QStringLiteral("Informe a Senha!"), Estilo::Exclamacao);
        return Entrada::SemSenha;
    }
    try {
        // Stored before it is judged, so a wrong password also replaces the last result.
        UltimoResultadoLogin() = fVerificarSenha(*funcionario, senha);
        const ResultadoLogin& r = UltimoResultadoLogin();
        if (!r.Encontrado) {
            MsgBox(QStringLiteral("Senha Inválida"), Estilo::Critico);
            return Entrada::SenhaInvalida;
        }
        if (!fPermissao(CodigoCustomizacao(), r.Codigo, false, false)) {
            MsgBox(QStringLiteral("Você não tem permissão para acessar esta customização."), Estilo::Critico);
            return Entrada::SemPermissao;
        }
        pGravarUsuarioLogado(r);
        return Entrada::Permitida;
    } catch (const ErroBanco& e) {
        // The failure is loaded into the layer first, then handled under the dialog's button name
        // as the routine.
        m_banco.Erro_Carregar(e);
        m_banco.Erro_Tratar(true, QStringLiteral("frm_Cust_Senha.Botao_Ok"), QString(), false, false, false,
                            QString());
        return Entrada::Falha;
    }
}

bool Sessao::entradaAceita(qint32 funcionario, const QString& senha) {
    // An empty password answers false before the customization code is set or the database is
    // touched.
    if (senha.isEmpty())
        return false;
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    try {
        int tempo = 270;
        // With fonteFuncionariosLogin ending in ")", the appended " AND Codigo = n" restricts the
        // listed employees to this one.
        auto rs =
            m_banco.CONSULTA_Carregar(QStringLiteral("SELECT Codigo FROM ") + fonteFuncionariosLogin() +
                                          QStringLiteral(" AND Codigo = ") + QString::number(funcionario),
                                      false, true, tempo);
        const bool listado = rs && !rs->EOF_();
        if (rs)
            rs->Close();
        if (!listado)
            return false;
        // Kept local, so UltimoResultadoLogin and the logged-in user stay as they were.
        const ResultadoLogin r = fVerificarSenha(funcionario, senha);
        return r.Encontrado && fPermissao(CodigoCustomizacao(), r.Codigo, false, false);
    } catch (const ErroBanco&) {
        return false;
    }
}

QString Sessao::fonteFuncionariosLogin() const {
    // The parentheses keep the OR together when a caller appends " AND …"; Con_Boolean supplies
    // the engine's literal for true.
    return QStringLiteral("TABELA_FUN WHERE (ADMINISTRATIVO = ") + m_banco.Con_Boolean(true) +
           QStringLiteral(" OR GERENTE = ") + m_banco.Con_Boolean(true) + u')';
}

bool Sessao::atualizarLista(QList<NoDefinicao>& arvore) {
    return CLSGeral(m_banco).AtualizarLista(arvore);
}

QString Sessao::tabelaProdutosProcessamento() {
    // Grouping by product gives one row per product with definitions, whatever its number of cuts.
    return QStringLiteral("tabela_bravent LEFT JOIN tabela_pro ON tabela_bravent.produto = tabela_pro.codigo "
                          "GROUP BY tabela_bravent.produto, tabela_pro.descricao");
}

QString Sessao::tabelaProdutosCadastro() const {
    return QStringLiteral("tabela_pro where situacao = ") + m_banco.Con_Boolean(true);
}

QString Sessao::descricaoProduto(const QString& codigo, bool somenteAtivos) const {
    QString sql =
        QStringLiteral("SELECT DESCRICAO FROM TABELA_PRO WHERE CODIGO = ") + m_banco.textoSql(codigo);
    if (somenteAtivos)
        sql += QStringLiteral(" AND SITUACAO = ") + m_banco.Con_Boolean(true).trimmed();
    // No row (an unknown code, or an inactive one when filtered) answers empty.
    auto rs = m_banco.CONSULTA_Carregar(sql);
    if (!rs || rs->EOF_())
        return {};
    const QString descricao = rs->campo(QStringLiteral("DESCRICAO")).toString();
    // A product listed with an empty description still counts as chosen.
    return descricao.isEmpty() ? codigo : descricao;
}

double Sessao::somaPorcentagem(const QString& produto) const {
    return fSomaPorcentagem(m_banco, produto);
}

QString Sessao::descricaoProdutoAtivo(const QString& codigo, bool subProduto) const {
    const QString descricao = descricaoProduto(codigo, true);
    if (descricao.isEmpty())
        MsgBox(QStringLiteral("%1 %2 não encontrado entre os produtos ativos.")
                   .arg(subProduto ? QStringLiteral("Subproduto") : QStringLiteral("Produto"), codigo),
               Estilo::Informacao);
    return descricao;
}

bool Sessao::conferirProdutoComDefinicoes(const QString& produto) const {
    if (somaPorcentagem(produto) > 0)
        return true;
    MsgBox(QStringLiteral("Produto %1 não encontrado entre os produtos com desmembramento.").arg(produto),
           Estilo::Informacao);
    return false;
}

bool Sessao::existeSubProduto(const QString& produto, const QString& subProduto) const {
    return fExisteSubProduto(m_banco, produto, subProduto);
}

bool Sessao::salvar(const QString& textoProduto, const QString& produto, const QString& textoSubProduto,
                    const QString& subProduto, Moeda porcentagem, Foco* foco) {
    // The percentage goes on as a double, the form fSalvar's definition record holds.
    const DefinicaoDigitada d{textoProduto, produto, textoSubProduto, subProduto, porcentagem.paraDouble()};
    return fSalvar(m_banco, d, foco);
}

bool Sessao::excluir(const QString& produto, const std::optional<QString>& subProdutoDado) {
    // A cut given with an empty code is no cut: it never stands for the whole product.
    if (produto.isEmpty() || (subProdutoDado && subProdutoDado->trimmed().isEmpty())) {
        MsgBox(QStringLiteral("Nenhum item selecionado para exclusão."), Estilo::Informacao);
        return false;
    }
    // Shows its own message, so this returns with nothing more to say.
    if (!conferirProdutoComDefinicoes(produto))
        return false;
    const QString subProduto = subProdutoDado.value_or(QString());
    if (!subProduto.isEmpty() && !existeSubProduto(produto, subProduto)) {
        MsgBox(QStringLiteral("Subproduto %1 não encontrado no desmembramento do produto %2.")
                   .arg(subProduto, produto),
               Estilo::Informacao);
        return false;
    }
    // Both descriptions are looked up without the active filter, so inactive products keep their
    // names in the confirmation.
    if (!CLSGeral(m_banco).Excluir(descricaoProduto(produto), produto, descricaoProduto(subProduto),
                                   subProduto))
        return false;
    // The removal reports its own failure and goes on: only what is gone counts as removed.
    return subProduto.isEmpty() ? somaPorcentagem(produto) <= 0 : !existeSubProduto(produto, subProduto);
}

bool Sessao::podeProcessar(const QString& textoProduto, double quantidade, Moeda valor, Foco* foco) const {
    return fPodeProcessar(textoProduto, quantidade, valor.paraDouble(), foco);
}

bool Sessao::podeAtualizar(const QString& textoProduto, double quantidade, Moeda valor, Foco* foco) const {
    return fPodeAtualizar(textoProduto, quantidade, valor.paraDouble(), foco);
}

// The engine's calls take the quantity and the value in the default number-to-text form, as the
// run tab's boxes hold them.
bool Sessao::processar(const QString& produto, double quantidade, Moeda valor,
                       QList<LinhaDesmembramento>& linhas) {
    // textNumero gives the quantity and value in the default text form, the way the run tab's
    // boxes hold them.
    return CLSGeral(m_banco).Processar(produto, textoNumero(quantidade), textoNumero(valor.paraDouble()),
                                       linhas);
}

bool Sessao::atualizarBanco(const QString& produto, double quantidade, Moeda valor) {
    return CLSGeral(m_banco).AtualizarBanco(produto, textoNumero(quantidade),
                                            textoNumero(valor.paraDouble()));
}

bool Sessao::produtoNaoEncontrado() {
    // A process-wide flag left by the last calculation, not kept per session.
    return ProdutoNaoEncontrado;
}
