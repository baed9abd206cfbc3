// Definition of the database and the connection (the layer object, BASE_Definir, the local copy
// of the server mode, the configuration values it loads) and the engine transactions.

#include "Camada_BaseDados.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "EstadoProcesso.h"
#include "FabricaMotor.h"
#include "MapaErros.h"
#include "Modulo.h"
#include "ServidorBanco.h"
#include "TravaArquivo.h"
#include "mod_TratamentoErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Holds the one layer object of the process. instancia creates it on first use and
// descartarInstancia drops it.
std::unique_ptr<Camada_BaseDados>& instanciaGlobal() {
    static std::unique_ptr<Camada_BaseDados> camada;
    return camada;
}

// The lock file beside a private copy: the copy's name upper-cased, ".MDB" becoming ".LDB".
QString nomeTravaCopia(const QString& nomeCopia) {
    // Example: "Tarvo.mdb" gives "TARVO.LDB". A name without ".MDB" comes back only upper-cased.
    QString nome = nomeCopia.toUpper();
    nome.replace(QStringLiteral(".MDB"), QStringLiteral(".LDB"));
    return nome;
}

// True when the path lies in the user's folder of private copies (a copy, not the shared file).
bool naPastaDoUsuario(const QString& caminho) {
    // The user's base folder lies two levels above pastaLocal (base/Temp/program/). The test is a
    // case-insensitive substring match on the absolute path.
    const QString baseUsuario = QDir::cleanPath(Camada_BaseDados::pastaLocal() + QStringLiteral("/../.."));
    return QFileInfo(caminho).absoluteFilePath().toUpper().contains(baseUsuario.toUpper());
}

} // namespace

Camada_BaseDados::Camada_BaseDados() = default;

// The server connection goes before the file is closed. Exceptions are swallowed here because an
// exception escaping a destructor would terminate the program.
Camada_BaseDados::~Camada_BaseDados() {
    try {
        m_servidor.reset();
        fecharBanco();
    } catch (const std::exception&) {
    }
}

void Camada_BaseDados::fecharBanco() {
    if (BancoDados) {
        BancoDados->fechar();
        BancoDados.reset();
    }
    // The private copy's lock is released even when no file was open.
    m_travaCopia.reset();
}

void Camada_BaseDados::substituirArquivo(const QString& origem, const QString& destino) {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErroBanco(NumeroErro::ArquivoNaoEncontrado,
                        descricaoErro(NumeroErro::ArquivoNaoEncontrado, origem));
    // Written beside the destination and renamed over it: other stations opening the file meanwhile
    // never see it missing or half written.
    QSaveFile saida(destino);
    bool ok = saida.open(QIODevice::WriteOnly);
    while (ok && !entrada.atEnd()) {
        // Copies in 1 MiB blocks. An empty read before the end, or a short write, stops the copy
        // and skips commit, so the destination is never replaced by a partial file.
        const QByteArray bloco = entrada.read(1 << 20);
        ok = !bloco.isEmpty() && saida.write(bloco) == bloco.size();
    }
    if (!ok || !saida.commit())
        throw ErroBanco(NumeroErro::ErroDiscoRede, descricaoErro(NumeroErro::ErroDiscoRede) +
                                                       QStringLiteral(" (") + origem +
                                                       QStringLiteral(" -> ") + destino + u')');
}

Camada_BaseDados& Camada_BaseDados::instancia() {
    auto& c = instanciaGlobal();
    if (!c) {
        c = std::make_unique<Camada_BaseDados>();
        // Registered each time an instance is created: the process reset drops it, and the next
        // call to instancia makes a new one.
        registrarReinicio(&Camada_BaseDados::descartarInstancia);
        // The error source checks the global first, so after the instance is gone it returns an
        // empty text.
        definirFonteErrosBanco(
            [] { return instanciaGlobal() ? instanciaGlobal()->Func_Get_Error_DAO() : QString(); });
    }
    return *c;
}

void Camada_BaseDados::descartarInstancia() {
    instanciaGlobal().reset();
}

QString Camada_BaseDados::pastaLocal() {
    const QString base =
        Ajustes::atual().valor(QStringLiteral("pastas/usuario"),
                               QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                   .filePath(QStringLiteral("bravent")));
    // Example: with pastas/usuario set to /u and program name tarvo, the result is
    // "/u/Temp/tarvo/". The trailing slash lets callers append file names directly.
    return QDir(base).filePath(QStringLiteral("Temp/") + nomeExecutavel()) + u'/';
}

QString Camada_BaseDados::Func_Get_Valor_Conexao(const QString& conexao, const QString& chave) {
    // The key is matched case-sensitively at its first occurrence. Example: "SERVER=db1;UID=sa"
    // with "UID=" gives "sa", and a missing key gives an empty string.
    const qsizetype i = conexao.indexOf(chave);
    if (i < 0)
        return {};
    QString resto = conexao.mid(i);
    const qsizetype pv = resto.indexOf(u';');
    if (pv >= 0)
        resto.truncate(pv);
    return resto.mid(chave.size());
}

QString Camada_BaseDados::Outros_Arquivos_RetornaBanco(const QString& vLocalBanco) {
    QString caminho = vLocalBanco;
    // Backslashes count as separators too. A path with no separator comes back unchanged.
    caminho.replace(u'\\', u'/');
    const qsizetype barra = caminho.lastIndexOf(u'/');
    return barra < 0 ? vLocalBanco : caminho.mid(barra + 1);
}

QString Camada_BaseDados::Outros_BuscarNumeroMaquinas() {
    return QStringLiteral("99");
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const QString& vPath) {
    const bool existe = fExisteArquivo(vPath);
    Erro_Limpar();
    return existe;
}

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio) {
    return fExistePasta(vDiretorio);
}

void Camada_BaseDados::pExcluirArquivoLocal(const QString& vArquivo) {
    QFile::remove(vArquivo);
}

void Camada_BaseDados::BASE_Definir(QString vLocal, QString vSenha, bool vRotinaQueChamaTemTratamentoErro,
                                    bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                                    bool vSQLServerNaoExcluirTemporario,
                                    bool vForcarUtilizacaoSQLServerLocal) {
    // linha records the step reached. tratarFalhaDefinicao shows it in the message as " Erro na
    // linha: N".
    int linha = 10;
    Erro_Limpar();
    try {
        linha = 60;
        // Each definition starts with the file closed and the server definitions and numbered
        // columns cleared, so a redefinition keeps nothing from the previous base.
        fecharBanco();
        m_definicoesServidor.clear();
        m_colunasNumeradas.clear();
        if (vTrocarSenha) {
            linha = 100;
            Sub_Trocar_Senha_Base(vLocal, vSenha);
        }
        // Points vLocal at the same file name inside pastaLocal, and marks the original's data as
        // already known so the copy's data does not overwrite it.
        if (vForcarUtilizacaoSQLServerLocal) {
            linha = 130;
            vCopiarSQLParaTemp = false;
            vTenhoDadosBancoOriginal = true;
            vLocal = pastaLocal() + Outros_Arquivos_RetornaBanco(vLocal);
        }
        linha = 290;
        BancoDados_Local = vLocal;
        BancoDados_Senha = vSenha;
        linha = 310;
        // A private copy is held (its lock file beside it) before it is opened, so that no other
        // process takes it for unused and refreshes it under this one.
        const bool copiaLocal = naPastaDoUsuario(vLocal);
        if (copiaLocal)
            m_travaCopia = TravaArquivo::compartilhada(
                QFileInfo(vLocal).dir().filePath(nomeTravaCopia(Outros_Arquivos_RetornaBanco(vLocal))));
        auto motor = criarMotorArquivo();
        motor->abrir(BancoDados_Local, BancoDados_Senha, false);
        BancoDados = std::move(motor);

        linha = 320;
        QString conexaoConfig;
        if (const auto config = BancoDados->tabela(QStringLiteral("TABELA_CONFIG"))) {
            linha = 330;
            conexaoConfig = config->conexao;
            // An empty connect string on TABELA_CONFIG's link means the tables live in the file
            // itself (Access). Any other string means they are linked to the server.
            TipoBancoDados = conexaoConfig.trimmed().isEmpty() ? Dialeto::Access : Dialeto::SqlServer;
            m_conexaoServidor = conexaoConfig;
            // Redefining the private copy (BASE_Refresh) keeps the shared file it came from: the
            // new links of this session still have to reach that file.
            const bool copiaJaConhecida =
                copiaLocal && !vBancoOriginal_Local.isEmpty() &&
                QFileInfo(vLocal).absoluteFilePath() == QFileInfo(vCopia_Local).absoluteFilePath();
            // Example: the first definition of the shared file stores it as the original. The
            // recursive definition of the copy passes vTenhoDadosBancoOriginal true and keeps that
            // original.
            if (!vTenhoDadosBancoOriginal && !copiaJaConhecida) {
                linha = 340;
                vBancoOriginal_Local = vLocal;
                vBancoOriginal_Conexao = conexaoConfig;
            }
            if (dialeto().noServidor()) {
                linha = 380;
                // The server credentials are read from the original's connect string, not the
                // copy's link, so they stay the same after the switch to the private copy.
                SQL_Servidor = Func_Get_Valor_Conexao(vBancoOriginal_Conexao, QStringLiteral("SERVER="));
                SQL_User = Func_Get_Valor_Conexao(vBancoOriginal_Conexao, QStringLiteral("UID="));
                SQL_Base = Func_Get_Valor_Conexao(vBancoOriginal_Conexao, QStringLiteral("DATABASE="));
                SQL_Password = Func_Get_Valor_Conexao(vBancoOriginal_Conexao, QStringLiteral("PWD="));
            }
        } else {
            linha = 440;
            TipoBancoDados = Dialeto::Access;
        }

        linha = 470;
        // Only a server base is copied into the user's folder. On the file dialect the definition
        // ends with the shared file open.
        if (dialeto().noServidor() && vCopiarSQLParaTemp) {
            if (!copiaLocal) {
                // The copy is not yet in use here. The shared file is closed, the copy is
                // refreshed if it is free, and the definition recurses on the copy with
                // vCopiarSQLParaTemp false so it does not copy again.
                linha = 490;
                vCopia_Conexao = vBancoOriginal_Conexao;
                linha = 500;
                QDir().mkpath(QDir::cleanPath(pastaLocal() + QStringLiteral("/..")));
                linha = 520;
                const QString pasta = pastaLocal();
                linha = 610;
                if (!Outros_Arquivos_ExisteDiretorio(pasta))
                    pCriarPasta(pasta);
                linha = 620;
                vBancoOriginal_Local = vLocal;
                linha = 630;
                vBancoOriginal_Conexao = conexaoConfig;
                linha = 640;
                fecharBanco();
                linha = 660;
                const QString nome = Outros_Arquivos_RetornaBanco(vLocal);
                const QString nomeTrava = nomeTravaCopia(nome);
                linha = 670;
                vCopia_Local = pasta + nome;
                // The user's other processes decide about the copy one at a time: between the test
                // below and the lock the copy's opening takes, none of them may replace it.
                const auto vez = TravaArquivo::exclusiva(pasta);
                linha = 680;
                // In use: some process holds the lock file (a file left by a crash holds nothing).
                const bool emUso = TravaArquivo::emUso(pasta + nomeTrava);
                const bool existe = Outros_Arquivos_ExisteArquivo(pasta + nome);
                linha = 720;
                // The copy is replaced when no process holds it and it is either missing or
                // vSQLServerNaoExcluirTemporario does not ask to keep it. A copy that another
                // process holds is reused as it is.
                if (!emUso && (!existe || !vSQLServerNaoExcluirTemporario)) {
                    linha = 741;
                    substituirArquivo(vLocal, pasta + nome);
                }
                linha = 750;
                // vez is still held during this call, so the copy's own lock is taken before
                // another process can decide about it. Passing vTenhoDadosBancoOriginal true keeps
                // the vBancoOriginal values set just above.
                BASE_Definir(pasta + nome, vSenha, vRotinaQueChamaTemTratamentoErro, false, true, false,
                             false, false);
            } else {
                linha = 770;
                // Already on a copy: it is refreshed only when it is not the original itself and
                // its link's connect string differs from the one it was copied from. Otherwise the
                // open copy is used as it is.
                if (vLocal.toUpper() != vBancoOriginal_Local.toUpper() && conexaoConfig != vCopia_Conexao) {
                    linha = 790;
                    fecharBanco();
                    const auto vez = TravaArquivo::exclusiva(QFileInfo(vLocal).absolutePath());
                    linha = 810;
                    // A copy another process of the user still works on is left to it.
                    if (!TravaArquivo::emUso(QFileInfo(vLocal).dir().filePath(
                            nomeTravaCopia(Outros_Arquivos_RetornaBanco(vLocal)))))
                        substituirArquivo(vBancoOriginal_Local, vLocal);
                    linha = 820;
                    BASE_Definir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, false, true, false, false,
                                 false);
                }
            }
        }
        linha = 860;
        // The server connection exists only for the server dialect. Defining a file base drops any
        // connection left from before.
        if (dialeto().noServidor())
            servidor();
        else
            m_servidor.reset();
        Outros_Buscar_Dados_CFG();
        linha = 870;
        MinhaMaquina = Outros_BuscarNumeroMaquinas();
    } catch (const ErroBanco& e) {
        // The copy's lock is kept only when a file was opened. A failure before opening releases
        // it.
        if (!BancoDados)
            m_travaCopia.reset();
        registrarFalha(e);
        // With vRotinaQueChamaTemTratamentoErro set, the caller receives the error. Otherwise the
        // error is reported and the program ends.
        if (vRotinaQueChamaTemTratamentoErro)
            throw;
        tratarFalhaDefinicao(e, linha, vLocal);
    }
}

void Camada_BaseDados::tratarFalhaDefinicao(const ErroBanco& erro, int linha, const QString& vLocal) {
    const QString sufixo = QStringLiteral(" Erro na linha: ") + QString::number(linha);
    Erro_Carregar(erro);
    QString texto;
    switch (ErroNumero) {
    case NumeroErro::NaoEBanco:
    case NumeroErro::FormatoNaoReconhecido:
        texto = QStringLiteral("A Base de dados precisa ser reparada.");
        break;
    case NumeroErro::ArquivoNaoEncontrado:
        texto = QStringLiteral(
            "O programa não encontrou a base de dados. Para instalá-la use o CD original do Tarvo.");
        break;
    case NumeroErro::ErroDiscoRede:
        texto =
            QStringLiteral("Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
                           "solucionar este problema.");
        break;
    case NumeroErro::SenhaInvalida:
        texto = QStringLiteral("A base de dados do Tarvo não se encontra na versão 9!");
        break;
    default:
        texto = QStringLiteral(
                    "Ocorreu o erro %1. Entre em contato com seu fornecedor, informe o número do erro para "
                    "solucionar este problema.")
                    .arg(ErroNumero);
    }
    QString mensagem = texto + sufixo;
    // Only the invalid-password case shows a plain message box without the base's path. Every case
    // ends the program with code 1.
    if (ErroNumero == NumeroErro::SenhaInvalida) {
        MsgBox(mensagem, Estilo::Critico);
    } else {
        mensagem += QStringLiteral("\r\n(Base de dados = ") + vLocal + u')';
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.BASE_Definir"), mensagem, false, false, false,
                    QString());
    }
    EncerrarPrograma(1);
}

void Camada_BaseDados::BASE_Refresh() {
    // Redefines with the same path and password and with copying enabled. On a private copy, the
    // copiaJaConhecida test in BASE_Definir keeps the shared file as the original.
    BASE_Definir(BancoDados_Local, BancoDados_Senha, false, true, false, false, false, false);
}

bool Camada_BaseDados::Outros_Buscar_Dados_CFG() {
    // Defaults are set first, so a base lacking the columns or the row leaves unit 1 and empty
    // versions.
    MinhaUN = 1;
    VersaoBase.clear();
    VersaoCompletaBase.clear();
    if (!Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("MINHA_UN")) ||
        !Existe_Campo(QStringLiteral("TABELA_CONFIG"), QStringLiteral("VERSAO")))
        return false;
    int tempo = 10;
    auto rs = CONSULTA_Carregar(QStringLiteral("TABELA_CONFIG"), false, true, tempo);
    if (rs && !rs->EOF_()) {
        const QVariant un = rs->campo(QStringLiteral("MINHA_UN"));
        MinhaUN = un.isNull() ? 1 : un.toInt();
        const QVariant versao = rs->campo(QStringLiteral("Versao"));
        VersaoCompletaBase = versao.isNull() ? QString() : versao.toString();
        // Example: "10.2.000" gives "10". "9.5" gives "9.", which is trimmed to "9".
        VersaoBase = VersaoCompletaBase.left(2);
        if (VersaoBase.endsWith(u'.'))
            VersaoBase = VersaoBase.left(1);
    }
    if (rs)
        rs->Close();
    return false;
}

MotorSQL& Camada_BaseDados::motorTransacoes() {
    if (!aberto())
        throw erroNumerado(NumeroErro::ObjetoInvalido);
    // Transactions run where the data lives: on the server connection for the server dialect,
    // otherwise on the file engine.
    if (dialeto().noServidor())
        return servidor();
    return *BancoDados;
}

void Camada_BaseDados::iniciarTransacao(bool vFalhaInteira) {
    try {
        MotorSQL& motor = motorTransacoes();
        if (vFalhaInteira)
            motor.iniciarTransacaoInteira();
        else
            motor.iniciarTransacao();
    } catch (const ErroBanco& e) {
        tratarConexaoPerdida(e, QStringLiteral("Camada_BaseDados.iniciarTransacao"));
        // Rethrown after the lost-connection check, which ends the program only when the server is
        // lost.
        throw;
    }
}

void Camada_BaseDados::confirmarTransacao(bool vRotinaQueChamaTemTratamentoErro) {
    try {
        motorTransacoes().confirmarTransacao();
    } catch (const ErroBanco& e) {
        if (!vRotinaQueChamaTemTratamentoErro)
            tratarConexaoPerdida(e, QStringLiteral("Camada_BaseDados.confirmarTransacao"));
        throw;
    }
}

void Camada_BaseDados::tratarConexaoPerdida(const ErroBanco& erro, const QString& vRotinaErro) {
    registrarFalha(erro);
    // Only errors the dialect classifies as a lost connection are reported here. Other errors are
    // only recorded and left to the caller.
    if (!dialeto().conexaoPerdida(Erro_NumeroDecisivo(erro)))
        return;
    // A lost server is reported and ends the program, as from any other operation of the layer.
    Erro_Carregar(erro);
    Erro_Tratar(true, vRotinaErro, QString(), false, false, true, QString());
}

void Camada_BaseDados::desfazerTransacao() {
    if (!aberto())
        return;
    if (dialeto().noServidor()) {
        // On the server, only an open transaction is rolled back. A second call, or a call after
        // the server's own rollback, does nothing.
        if (m_servidor && m_servidor->emTransacao())
            m_servidor->desfazerTransacao();
        return;
    }
    BancoDados->desfazerTransacao();
}

void Camada_BaseDados::bloquearLinhas(const QString& vTabela, const QString& vWhere) {
    const QString bloqueio = dialeto().bloqueioLinhas(vTabela, vWhere);
    // A dialect without row locking gives an empty statement, and then nothing runs.
    if (!aberto() || bloqueio.isEmpty())
        return;
    // Rows another station holds are waited for as long as the posting's updates wait (3 s), then
    // the answer is busy.
    abrirNoServidor(bloqueio, false, 3);
}

bool Camada_BaseDados::transacaoAberta() const {
    if (!aberto())
        return false;
    if (dialeto().noServidor())
        return m_servidor && m_servidor->emTransacao();
    return BancoDados->emTransacao();
}

bool Camada_BaseDados::transacaoDesfeitaPeloServidor() const {
    return aberto() && dialeto().noServidor() && m_servidor && m_servidor->transacaoDesfeita();
}

void Camada_BaseDados::registrarFalha(const ErroBanco& erro) {
    // The engine's error list replaces the previous failure's list.
    m_errosMotor = erro.lista;
}
