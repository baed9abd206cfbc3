#include "LinhaDeComando.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "DadosDemo.h"
#include "DadosDemoServidor.h"
#include "EstadoProcesso.h"
#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Sessao.h"
#include "mod_Cust_Modulo.h"

#include <QDir>
#include <QFileInfo>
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
// record, the permissions, the logged-in user) live for the command and are released before the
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
    bool ajuda = false; // --help or -h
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
                    "  --help                                   mostra este texto\n"
                    "\n"
                    "A senha vem da variável BRAVENT_SENHA ou, sem ela, da primeira linha da entrada\n"
                    "(num terminal, é pedida sem mostrar o que se digita).\n"
                    "Números como nas caixas do programa: vírgula decimal; o ponto vale como vírgula.\n"
                    "Os resultados vão para a saída padrão; as mensagens, para a saída de erros.\n";

// Reads the options and the words; on a usage error, says in erro what was wrong.
std::optional<Argumentos> lerArgumentos(const QStringList& args, QString& erro) {
    Argumentos a;
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        a.ajuda = true;
        return a;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--sim") {
            a.sim = true;
        } else if (arg == u"--servidor" || arg == u"--usuario") {
            if (i + 1 >= args.size()) {
                erro = QStringLiteral("Falta o valor de %1.").arg(arg);
                return std::nullopt;
            }
            if (arg == u"--servidor") {
                a.servidor = args[++i];
            } else {
                a.usuario = args[++i];
                a.usuarioDado = true;
            }
        } else if (arg.startsWith(QStringLiteral("--"))) {
            erro = QStringLiteral("Opção desconhecida: %1.").arg(arg);
            return std::nullopt;
        } else if (a.comando.isEmpty()) {
            a.comando = arg;
        } else {
            a.posicionais << arg;
        }
    }
    return a;
}

struct Aridade {
    const char* comando;
    int minimo;
    int maximo;
    const char* argumentos; // as the usage names them
};

constexpr Aridade kComandos[] = {{"listar", 0, 0, ""},
                                 {"salvar", 3, 3, "PRODUTO SUBPRODUTO PORCENTAGEM"},
                                 {"excluir", 1, 2, "PRODUTO [SUBPRODUTO]"},
                                 {"processar", 3, 3, "PRODUTO QUANTIDADE VALOR"},
                                 {"atualizar", 3, 3, "PRODUTO QUANTIDADE VALOR"},
                                 {"versao", 0, 0, ""},
                                 {"criar-base-demo", 0, 1, "[PASTA]"}};

// Commands that work without a database and without a login.
bool comandoLivre(const QString& comando) {
    return comando == u"versao" || comando == u"criar-base-demo";
}

// The outermost folder of the path that does not exist yet (empty when the whole path exists):
// what creating the path makes, and what a failed creation takes away again.
QString primeiraPastaNova(const QString& pasta) {
    QString nova;
    for (QDir d(QDir(pasta).absolutePath()); !d.exists(); d.setPath(QFileInfo(d.path()).path())) {
        nova = d.path();
        if (d.isRoot())
            break;
    }
    return nova;
}

// Creates the demo database Tarvo.mdb in the folder, with the file password of the settings and
// the employees' passwords enciphered with the suite's cipher; with a server, the data goes to that
// server database and Tarvo.mdb holds the links to it. A failure leaves no folder it made behind.
int criarBaseDemo(const QStringList& argumentos, const QString& servidor, const TerminalCli& terminal) {
    const QString pasta = argumentos.value(0, QStringLiteral("."));
    const QString pastaNova = primeiraPastaNova(pasta);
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
        if (!pastaNova.isEmpty())
            QDir(pastaNova).removeRecursively();
        *terminal.erro << QString::fromUtf8(e.what()) << Qt::endl;
        return SaidaCli::Falha;
    }
    *terminal.erro << QStringLiteral("Base de demonstração criada em ") << QDir::toNativeSeparators(caminho)
                   << u'.' << Qt::endl;
    return SaidaCli::Sucesso;
}

const Aridade* aridade(const QString& comando) {
    for (const Aridade& c : kComandos)
        if (comando == QLatin1String(c.comando))
            return &c;
    return nullptr;
}

QString argumentosDados(qsizetype n) {
    if (n == 0)
        return QStringLiteral("nenhum foi dado");
    return n == 1 ? QStringLiteral("foi dado 1") : QStringLiteral("foram dados %1").arg(n);
}

// What keeps the command from running, or empty when nothing does.
QString erroDeUso(const Argumentos& a) {
    if (a.comando.isEmpty())
        return QStringLiteral("Falta o comando.");
    const Aridade* c = aridade(a.comando);
    if (!c)
        return QStringLiteral("Comando desconhecido: %1.").arg(a.comando);
    if (!a.servidor.isEmpty() && a.comando != u"criar-base-demo")
        return QStringLiteral("A opção --servidor só vale para criar-base-demo.");
    const qsizetype n = a.posicionais.size();
    if (n < c->minimo || n > c->maximo) {
        const QString recebe = c->maximo == 0 ? QStringLiteral("não recebe argumentos")
                                              : QStringLiteral("recebe ") + QString::fromUtf8(c->argumentos);
        return QStringLiteral("O comando %1 %2; %3.").arg(a.comando, recebe, argumentosDados(n));
    }
    if (!comandoLivre(a.comando) && !a.usuarioDado)
        return QStringLiteral("O comando %1 pede --usuario CODIGO, o funcionário que entra.").arg(a.comando);
    return {};
}

// Reads a typed number as the box it stands for reads it (casas decimals), or refuses the command
// with a clear message; invalido is its first words, agreeing with the box's name ("Valor
// inválido", "Quantidade inválida").
std::optional<double> numeroDigitado(const QString& texto, const QString& invalido, int casas) {
    const LeituraNumero lido = lerNumeroDaCaixa(texto, casas);
    if (!lido.valor)
        MsgBox(QStringLiteral("%1: \"%2\". ").arg(invalido, texto) + motivoDaRecusa(lido.recusa, casas),
               Estilo::Exclamacao);
    return lido.valor;
}

// One command over the module's session: reads the arguments, writes the results.
class Comando {
public:
    Comando(const Argumentos& a, const TerminalCli& t) : m_args(a), m_terminal(t) {}

    int executar();

private:
    int entrar();
    int listar();
    int salvar();
    int excluir();
    int processar();
    int atualizar();
    // "101 - ALCATRA", or the code alone when the product table has no description for it.
    QString nomeProduto(const QString& codigo) const;

    // A delivery typed on the command line, checked as the run tab checks it.
    struct Entrega {
        QString produto;
        QString textoProduto;
        double quantidade;
        Moeda valor;
    };
    std::optional<Entrega> lerEntrega();

    void escreverJson(const QJsonDocument& documento) {
        *m_terminal.saida << documento.toJson(QJsonDocument::Compact) << Qt::endl;
    }

    const Argumentos& m_args;
    const TerminalCli& m_terminal;
    Sessao m_sessao;
};

int Comando::executar() {
    if (m_sessao.iniciar() != Sessao::Inicio::Pronta)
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

// The login dialog's check; the password is read only once an employee is given.
int Comando::entrar() {
    bool numero = false;
    const qint32 codigo = m_args.usuario.toInt(&numero);
    Sessao::Entrada entrada = Sessao::Entrada::SemFuncionario;
    if (!numero) {
        entrada = m_sessao.entrar(std::nullopt, QString());
    } else {
        const QString senha = qEnvironmentVariableIsSet("BRAVENT_SENHA")
                                  ? qEnvironmentVariable("BRAVENT_SENHA")
                                  : m_terminal.lerLinha();
        entrada = m_sessao.entrar(codigo, senha);
    }
    switch (entrada) {
    case Sessao::Entrada::Permitida:
        return SaidaCli::Sucesso;
    case Sessao::Entrada::Falha:
        return SaidaCli::Falha;
    default:
        return SaidaCli::AcessoNegado;
    }
}

int Comando::listar() {
    QList<NoDefinicao> arvore;
    m_sessao.atualizarLista(arvore);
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

int Comando::salvar() {
    const auto porcentagem = numeroDigitado(m_args.posicionais[2], QStringLiteral("Porcentagem inválida"),
                                            CasasDaCaixa::Porcentagem);
    if (!porcentagem)
        return SaidaCli::Recusado;
    // The tab offers only active products; a code outside that list is named.
    const QString& produto = m_args.posicionais[0];
    const QString& sub = m_args.posicionais[1];
    const QString textoProduto = m_sessao.descricaoProdutoAtivo(produto);
    const QString textoSub = textoProduto.isEmpty() ? QString() : m_sessao.descricaoProdutoAtivo(sub, true);
    if (textoSub.isEmpty())
        return SaidaCli::Recusado;
    if (!m_sessao.salvar(textoProduto, produto, textoSub, sub, Moeda::deDouble(*porcentagem)))
        return SaidaCli::Recusado;
    *m_terminal.erro << QStringLiteral("Subproduto %1 gravado no produto %2 com %3%.")
                            .arg(nomeProduto(sub), nomeProduto(produto),
                                 formatar(*porcentagem, QStringLiteral("0.00")))
                     << Qt::endl;
    return SaidaCli::Sucesso;
}

int Comando::excluir() {
    const QString& produto = m_args.posicionais[0];
    // A cut given, even with an empty code, is a cut: never the whole product.
    const std::optional<QString> dado =
        m_args.posicionais.size() > 1 ? std::optional(m_args.posicionais[1]) : std::nullopt;
    const QString sub = dado.value_or(QString());
    // Named before the removal, while the definitions still say what they were.
    const QString feito =
        !dado ? QStringLiteral("Produto %1 removido com todos os seus subprodutos.").arg(nomeProduto(produto))
              : QStringLiteral("Subproduto %1 removido do produto %2.")
                    .arg(nomeProduto(sub), nomeProduto(produto));
    if (!m_sessao.excluir(produto, dado))
        return SaidaCli::Recusado;
    *m_terminal.erro << feito << Qt::endl;
    return SaidaCli::Sucesso;
}

QString Comando::nomeProduto(const QString& codigo) const {
    const QString descricao = m_sessao.descricaoProduto(codigo);
    return descricao.isEmpty() || descricao == codigo ? codigo : codigo + QStringLiteral(" - ") + descricao;
}

std::optional<Comando::Entrega> Comando::lerEntrega() {
    const auto quantidade = numeroDigitado(m_args.posicionais[1], QStringLiteral("Quantidade inválida"),
                                           CasasDaCaixa::Quantidade);
    const auto valor = quantidade ? numeroDigitado(m_args.posicionais[2], QStringLiteral("Valor inválido"),
                                                   CasasDaCaixa::Valor)
                                  : std::nullopt;
    if (!quantidade || !valor)
        return std::nullopt;
    // The run tab's combo offers only the products that have definitions; another code is named.
    const Entrega e{m_args.posicionais[0], m_args.posicionais[0], *quantidade, Moeda::deDouble(*valor)};
    if (!m_sessao.conferirProdutoComDefinicoes(e.produto))
        return std::nullopt;
    if (!m_sessao.podeProcessar(e.textoProduto, e.quantidade, e.valor))
        return std::nullopt;
    return e;
}

int Comando::processar() {
    const auto e = lerEntrega();
    if (!e)
        return SaidaCli::Recusado;
    QList<LinhaDesmembramento> linhas;
    const bool calculado = m_sessao.processar(e->produto, e->quantidade, e->valor, linhas);
    QJsonArray json;
    for (const LinhaDesmembramento& l : linhas)
        json.append(QJsonObject{{"subproduto", l.codigo},
                                {"texto", l.subProduto},
                                {"porcentagem", l.porcentagem},
                                {"quantidade", l.quantidade},
                                {"valor", l.valor},
                                {"valor_unitario", l.valorUnitario},
                                {"preco_venda", l.precoVenda}});
    escreverJson(QJsonDocument(
        QJsonObject{{"linhas", json}, {"produto_nao_encontrado", Sessao::produtoNaoEncontrado()}}));
    return calculado ? SaidaCli::Sucesso : SaidaCli::Falha;
}

int Comando::atualizar() {
    const auto e = lerEntrega();
    if (!e)
        return SaidaCli::Recusado;
    QList<LinhaDesmembramento> linhas;
    if (!m_sessao.processar(e->produto, e->quantidade, e->valor, linhas))
        return SaidaCli::Falha;
    if (!m_sessao.podeAtualizar(e->textoProduto, e->quantidade, e->valor))
        return SaidaCli::Recusado;
    if (MsgBox(QStringLiteral("Você deseja realmente atualizar os produtos?"),
               Estilo::SimNao + Estilo::Pergunta) != Resposta::Sim)
        return SaidaCli::Recusado;
    // The posting says "Dados atualizados com sucesso." itself, as a message.
    return m_sessao.atualizarBanco(e->produto, e->quantidade, e->valor) ? SaidaCli::Sucesso : SaidaCli::Falha;
}

} // namespace

int executarBraventCli(const QStringList& args, const TerminalCli& terminal) {
    QString erroUso;
    auto argumentos = lerArgumentos(args, erroUso);
    if (argumentos && argumentos->ajuda) {
        *terminal.saida << QString::fromUtf8(kUso) << Qt::flush;
        return SaidaCli::Sucesso;
    }
    if (argumentos)
        erroUso = erroDeUso(*argumentos);
    if (!erroUso.isEmpty()) {
        *terminal.erro << erroUso << QStringLiteral("\n\n") << QString::fromUtf8(kUso) << Qt::flush;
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
        Comando comando(*argumentos, terminal);
        return comando.executar();
    } catch (const ProgramaEncerrado&) {
        return SaidaCli::Falha;
    }
}
