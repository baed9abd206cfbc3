#include "LinhaDeComando.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "CLSGeral.h"
#include "Camada_BaseDados.h"
#include "ClassPermissoes.h"
#include "DadosDemo.h"
#include "DadosDemoServidor.h"
#include "Definicoes.h"
#include "EstadoProcesso.h"
#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Modulo.h"
#include "UsuarioLogado.h"
#include "configBASE.h"
#include "mod_Cust_Modulo.h"
#include "mod_TratamentoErro.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

// Messages go to standard error; a Yes/No question gets Yes only when the command line says --sim.
class ApresentadorConsole : public Apresentador {
public:
    ApresentadorConsole(QTextStream& erro, bool respostaSim) : m_erro(erro), m_respostaSim(respostaSim) {}
    int apresentar(const Mensagem& m) override {
        QString texto = m.texto;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_erro << texto << Qt::endl;
        if ((m.estilo & Estilo::MascaraBotoes) == Estilo::SimNao && m_respostaSim)
            return Resposta::Sim;
        return respostaSegura(m.estilo);
    }

private:
    QTextStream& m_erro;
    bool m_respostaSim;
};

// The program's end is an exit code here: the command unwinds to executarBraventCli.
class AmbienteCli : public Ambiente {
public:
    void encerrarPrograma(int) override {}
};

// Installs the console seams for one command and puts the earlier ones back afterwards.
class SeamsCli {
public:
    SeamsCli(QTextStream& erro, bool respostaSim)
        : m_console(erro, respostaSim), m_apresentadorAnterior(&apresentador()),
          m_ambienteAnterior(&ambiente()) {
        definirApresentador(&m_console);
        definirAmbiente(&m_ambiente);
    }
    ~SeamsCli() {
        definirApresentador(m_apresentadorAnterior);
        definirAmbiente(m_ambienteAnterior);
    }

private:
    ApresentadorConsole m_console;
    AmbienteCli m_ambiente;
    Apresentador* m_apresentadorAnterior;
    Ambiente* m_ambienteAnterior;
};

// One command is one run of the module: its process-wide objects (the layer, the configuration
// record, the permissions, the session) live for the command and are released before the
// program's own teardown, while the SQL drivers they hold still exist.
class ObjetosDoProcesso {
public:
    ~ObjetosDoProcesso() { reiniciarEstadoProcesso(); }
};

struct Argumentos {
    QString comando;
    QStringList posicionais;
    QString usuario;
    QString servidor; // criar-base-demo --servidor
    bool sim = false;
    bool usuarioDado = false;
};

const char kUso[] = "Uso: bravent-cli COMANDO [ARGUMENTOS] --usuario CODIGO [--sim]\n"
                    "\n"
                    "Comandos (na pasta do Tarvo.mdb):\n"
                    "  listar                                   árvore de desmembramentos (JSON)\n"
                    "  salvar PRODUTO SUBPRODUTO PORCENTAGEM    grava um desmembramento\n"
                    "  excluir PRODUTO [SUBPRODUTO] [--sim]     remove um subproduto ou o produto todo\n"
                    "  processar PRODUTO QUANTIDADE VALOR       calcula o desmembramento (JSON)\n"
                    "  atualizar PRODUTO QUANTIDADE VALOR [--sim]  calcula e lança no estoque\n"
                    "  versao                                   mostra a versão do programa\n"
                    "  criar-base-demo [PASTA]                  cria a base de demonstração Tarvo.mdb na\n"
                    "                                           pasta (a atual, se não for dada); nunca\n"
                    "                                           sobrescreve (não pede usuário)\n"
                    "  criar-base-demo --servidor \"SERVER=...;PORT=...;DATABASE=...;UID=...\" [PASTA]\n"
                    "                                           cria as tabelas e os dados de demonstração\n"
                    "                                           nessa base do PostgreSQL e um Tarvo.mdb com\n"
                    "                                           vínculos para ela; a senha vem de\n"
                    "                                           PGPASSWORD, ~/.pgpass ou servidor/senha\n"
                    "\n"
                    "A senha vem da variável BRAVENT_SENHA ou, sem ela, da primeira linha da entrada.\n"
                    "Números como nas caixas do programa: vírgula decimal; o ponto vale como vírgula.\n";

std::optional<Argumentos> lerArgumentos(const QStringList& args) {
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--sim") {
            a.sim = true;
        } else if (arg == u"--servidor") {
            if (i + 1 >= args.size())
                return std::nullopt;
            a.servidor = args[++i];
        } else if (arg == u"--usuario") {
            if (i + 1 >= args.size())
                return std::nullopt;
            a.usuario = args[++i];
            a.usuarioDado = true;
        } else if (arg.startsWith(QStringLiteral("--"))) {
            return std::nullopt;
        } else if (a.comando.isEmpty()) {
            a.comando = arg;
        } else {
            a.posicionais << arg;
        }
    }
    if (a.comando.isEmpty() || (!a.servidor.isEmpty() && a.comando != u"criar-base-demo"))
        return std::nullopt;
    return a;
}

struct Aridade {
    const char* comando;
    int minimo;
    int maximo;
};

constexpr Aridade kComandos[] = {{"listar", 0, 0},         {"salvar", 3, 3},    {"excluir", 1, 2},
                                 {"processar", 3, 3},      {"atualizar", 3, 3}, {"versao", 0, 0},
                                 {"criar-base-demo", 0, 1}};

// Commands that work without a database and without a login.
bool comandoLivre(const QString& comando) {
    return comando == u"versao" || comando == u"criar-base-demo";
}

// Creates the demo database Tarvo.mdb in the folder, with the file password of the settings and
// the employees' passwords enciphered with the suite's cipher; with a server, the data goes to that
// server database and Tarvo.mdb holds the links to it.
int criarBaseDemo(const QStringList& argumentos, const QString& servidor, const TerminalCli& terminal) {
    const QString pasta = argumentos.value(0, QStringLiteral("."));
    if (!QDir().mkpath(pasta)) {
        *terminal.erro << QStringLiteral("Não foi possível criar a pasta ") << pasta << u'.' << Qt::endl;
        return SaidaCli::Falha;
    }
    const QString caminho = QDir(pasta).absoluteFilePath(QStringLiteral("Tarvo.mdb"));
    const auto cifra = [](const QString& senha) { return fCodificarSenha(senha, true); };
    try {
        if (servidor.isEmpty())
            DadosDemo::criarBaseDemo(caminho, Ajustes::atual().senhaBanco(), cifra);
        else
            DadosDemoServidor::criarBaseDemo(caminho, Ajustes::atual().senhaBanco(), servidor, cifra);
    } catch (const std::exception& e) {
        *terminal.erro << QString::fromUtf8(e.what()) << Qt::endl;
        return SaidaCli::Falha;
    }
    *terminal.saida << QStringLiteral("Base de demonstração criada em ") << QDir::toNativeSeparators(caminho)
                    << u'.' << Qt::endl;
    return SaidaCli::Sucesso;
}

bool aridadeValida(const Argumentos& a) {
    for (const Aridade& c : kComandos)
        if (a.comando == QLatin1String(c.comando))
            return a.posicionais.size() >= c.minimo && a.posicionais.size() <= c.maximo;
    return false;
}

// Reads a typed number or refuses the command with a clear message.
std::optional<double> numeroDigitado(const QString& texto, const QString& nome) {
    const auto v = lerNumeroDigitado(texto);
    if (!v)
        MsgBox(QStringLiteral("%1 inválida: \"%2\". Digite um número com vírgula decimal, por exemplo 12,5.")
                   .arg(nome, texto),
               Estilo::Exclamacao);
    return v;
}

class Sessao {
public:
    Sessao(const Argumentos& a, const TerminalCli& t)
        : m_args(a), m_terminal(t), m_banco(Camada_BaseDados::instancia()) {}

    int executar();

private:
    bool iniciar();
    int entrar();
    int listar();
    int salvar();
    int excluir();
    int processar();
    int atualizar();

    // A delivery typed on the command line, checked as the run tab checks it.
    struct Entrega {
        QString produto;
        QString textoProduto;
        double quantidade;
        double valor;
    };
    std::optional<Entrega> lerEntrega();

    // The text the product combo would show for a code: its description, or empty when the code
    // is not among the products that list offers.
    QString descricaoProduto(const QString& codigo, const QString& condicao);
    void escreverJson(const QJsonDocument& documento) {
        *m_terminal.saida << documento.toJson(QJsonDocument::Compact) << Qt::endl;
    }

    const Argumentos& m_args;
    const TerminalCli& m_terminal;
    Camada_BaseDados& m_banco;
};

int Sessao::executar() {
    if (!iniciar())
        return SaidaCli::Falha;
    if (const int negado = entrar(); negado != SaidaCli::Sucesso)
        return negado;
    if (m_args.comando == u"listar")
        return listar();
    if (m_args.comando == u"salvar")
        return salvar();
    if (m_args.comando == u"excluir")
        return excluir();
    if (m_args.comando == u"processar")
        return processar();
    return atualizar();
}

bool Sessao::iniciar() {
    if (!fExisteArquivo(QStringLiteral("Tarvo.mdb"))) {
        MsgBox(QStringLiteral("Não foi possível encontrar a base de dados."), Estilo::Informacao);
        return false;
    }
    m_banco.BASE_Definir(QStringLiteral("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, true, false,
                         false, false, false);
    pCriarTabelaBravent(m_banco);
    // Loading the configuration applies the business-unit rule (a unit of 0 ends the program).
    if (configBASE::instancia().Versao.left(2) != u"10") {
        MsgBox(QStringLiteral("O banco de dados do TARVO não está na versão 10!"), Estilo::Critico);
        return false;
    }
    return true;
}

// The login dialog's check: the employee's password, then the module's permission.
int Sessao::entrar() {
    CodigoCustomizacao() = kCodigoCustomizacaoBravent;
    bool numero = false;
    const qint32 codigo = m_args.usuario.toInt(&numero);
    if (!numero) {
        MsgBox(QStringLiteral("Selecione o Funcionário!"), Estilo::Exclamacao);
        return SaidaCli::AcessoNegado;
    }
    const QString senha = qEnvironmentVariableIsSet("BRAVENT_SENHA") ? qEnvironmentVariable("BRAVENT_SENHA")
                                                                     : m_terminal.lerLinha();
    if (senha.isEmpty()) {
        MsgBox(QStringLiteral("Informe a Senha!"), Estilo::Exclamacao);
        return SaidaCli::AcessoNegado;
    }
    try {
        UltimoResultadoLogin() = fVerificarSenha(codigo, senha);
        const ResultadoLogin& r = UltimoResultadoLogin();
        if (!r.Encontrado) {
            MsgBox(QStringLiteral("Senha Inválida"), Estilo::Critico);
            return SaidaCli::AcessoNegado;
        }
        if (!fPermissao(CodigoCustomizacao(), r.Codigo, false, false)) {
            MsgBox(QStringLiteral("Você não tem permissão para acessar esta customização."), Estilo::Critico);
            return SaidaCli::AcessoNegado;
        }
        pGravarUsuarioLogado(r);
        return SaidaCli::Sucesso;
    } catch (const ErroBanco& e) {
        m_banco.Erro_Carregar(e);
        m_banco.Erro_Tratar(true, QStringLiteral("frm_Cust_Senha.Botao_Ok"), QString(), false, false, false,
                            QString());
        return SaidaCli::Falha;
    }
}

QString Sessao::descricaoProduto(const QString& codigo, const QString& condicao) {
    auto rs = m_banco.CONSULTA_Carregar(QStringLiteral("SELECT DESCRICAO FROM TABELA_PRO WHERE CODIGO = ") +
                                        m_banco.textoSql(codigo) + condicao);
    if (!rs || rs->EOF_())
        return {};
    const QString descricao = rs->campo(QStringLiteral("DESCRICAO")).toString();
    // A product listed with an empty description still counts as chosen.
    return descricao.isEmpty() ? codigo : descricao;
}

int Sessao::listar() {
    CLSGeral geral(m_banco);
    QList<NoDefinicao> arvore;
    geral.AtualizarLista(arvore);
    QJsonArray produtos;
    for (const NoDefinicao& p : arvore) {
        QJsonArray subprodutos;
        for (const NoDefinicao& s : p.filhos)
            subprodutos.append(
                QJsonObject{{"subproduto", s.tag}, {"texto", s.texto}, {"vermelho", s.vermelho}});
        produtos.append(QJsonObject{{"produto", p.tag}, {"texto", p.texto}, {"subprodutos", subprodutos}});
    }
    escreverJson(QJsonDocument(produtos));
    return SaidaCli::Sucesso;
}

int Sessao::salvar() {
    const auto porcentagem = numeroDigitado(m_args.posicionais[2], QStringLiteral("Porcentagem"));
    if (!porcentagem)
        return SaidaCli::Recusado;
    // The tab offers only active products; a code outside that list is no choice at all.
    const QString ativos = QStringLiteral(" AND SITUACAO = ") + m_banco.Con_Boolean(true).trimmed();
    DefinicaoDigitada d;
    d.produto = m_args.posicionais[0];
    d.textoProduto = descricaoProduto(d.produto, ativos);
    d.subProduto = m_args.posicionais[1];
    d.textoSubProduto = descricaoProduto(d.subProduto, ativos);
    d.porcentagem = *porcentagem;
    return fSalvar(m_banco, d) ? SaidaCli::Sucesso : SaidaCli::Recusado;
}

int Sessao::excluir() {
    const QString produto = m_args.posicionais[0];
    const QString sub = m_args.posicionais.value(1);
    const bool existe =
        sub.isEmpty() ? fSomaPorcentagem(m_banco, produto) > 0 : fExisteSubProduto(m_banco, produto, sub);
    if (!existe) {
        MsgBox(QStringLiteral("Nenhum item selecionado para exclusão."), Estilo::Informacao);
        return SaidaCli::Recusado;
    }
    CLSGeral geral(m_banco);
    const bool removido =
        geral.Excluir(descricaoProduto(produto, QString()), produto, descricaoProduto(sub, QString()), sub);
    return removido ? SaidaCli::Sucesso : SaidaCli::Recusado;
}

std::optional<Sessao::Entrega> Sessao::lerEntrega() {
    const auto quantidade = numeroDigitado(m_args.posicionais[1], QStringLiteral("Quantidade"));
    const auto valor =
        quantidade ? numeroDigitado(m_args.posicionais[2], QStringLiteral("Valor")) : std::nullopt;
    if (!quantidade || !valor)
        return std::nullopt;
    Entrega e{m_args.posicionais[0], {}, *quantidade, *valor};
    // The run tab's combo offers only the products that have definitions.
    e.textoProduto = fSomaPorcentagem(m_banco, e.produto) > 0 ? e.produto : QString();
    if (!fPodeProcessar(e.textoProduto, e.quantidade, e.valor))
        return std::nullopt;
    return e;
}

int Sessao::processar() {
    const auto e = lerEntrega();
    if (!e)
        return SaidaCli::Recusado;
    CLSGeral geral(m_banco);
    QList<LinhaDesmembramento> linhas;
    const bool calculado =
        geral.Processar(e->produto, textoNumero(e->quantidade), textoNumero(e->valor), linhas);
    QJsonArray json;
    for (const LinhaDesmembramento& l : linhas)
        json.append(QJsonObject{{"subproduto", l.subProduto},
                                {"porcentagem", l.porcentagem},
                                {"quantidade", l.quantidade},
                                {"valor", l.valor},
                                {"valor_unitario", l.valorUnitario},
                                {"preco_venda", l.precoVenda}});
    escreverJson(
        QJsonDocument(QJsonObject{{"linhas", json}, {"produto_nao_encontrado", ProdutoNaoEncontrado}}));
    return calculado ? SaidaCli::Sucesso : SaidaCli::Falha;
}

int Sessao::atualizar() {
    const auto e = lerEntrega();
    if (!e)
        return SaidaCli::Recusado;
    CLSGeral geral(m_banco);
    QList<LinhaDesmembramento> linhas;
    if (!geral.Processar(e->produto, textoNumero(e->quantidade), textoNumero(e->valor), linhas))
        return SaidaCli::Falha;
    if (!fPodeAtualizar(e->textoProduto, e->quantidade, e->valor))
        return SaidaCli::Recusado;
    if (MsgBox(QStringLiteral("Você deseja realmente atualizar os produtos?"),
               Estilo::SimNao + Estilo::Pergunta) != Resposta::Sim)
        return SaidaCli::Recusado;
    if (!geral.AtualizarBanco(e->produto, textoNumero(e->quantidade), textoNumero(e->valor)))
        return SaidaCli::Falha;
    *m_terminal.saida << QStringLiteral("Dados atualizados com sucesso.") << Qt::endl;
    return SaidaCli::Sucesso;
}

} // namespace

int executarBraventCli(const QStringList& args, const TerminalCli& terminal) {
    const auto argumentos = lerArgumentos(args);
    if (!argumentos || !aridadeValida(*argumentos) ||
        (!comandoLivre(argumentos->comando) && !argumentos->usuarioDado)) {
        *terminal.erro << QString::fromUtf8(kUso) << Qt::flush;
        return SaidaCli::Uso;
    }
    if (argumentos->comando == u"versao") {
        *terminal.saida << QStringLiteral("Bravent ") << QStringLiteral(BRAVENT_VERSAO) << Qt::endl;
        return SaidaCli::Sucesso;
    }
    if (argumentos->comando == u"criar-base-demo")
        return criarBaseDemo(argumentos->posicionais, argumentos->servidor, terminal);
    SeamsCli seams(*terminal.erro, argumentos->sim);
    ObjetosDoProcesso objetos;
    try {
        Sessao sessao(*argumentos, terminal);
        return sessao.executar();
    } catch (const ProgramaEncerrado&) {
        return SaidaCli::Falha;
    }
}
