/*
 * Shows error messages and appends them to one log file per type in a LOGs folder under a base
 * folder, with the known database passwords stripped first. File-scope state holds the base
 * folder, set to the current directory on first use, a flag for the once-only size check, and a
 * timestamp shared by a message and its log line. It also holds an optional source of database
 * error text that Sub_MsgErr_GravaLog appends. Each write registers reiniciarEstadoLog to reset
 * the folder, flag and timestamp. Failures of the log itself are shown in a message box with the
 * runtime's numbers instead of being thrown.
 */
#include "mod_TratamentoErro.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "ErroExecucao.h"
#include "EstadoProcesso.h"
#include "Modulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <new>

namespace {

// A log reaching this size at the first append of a process is started afresh.
constexpr double kLimiteLogMiB = 75.0;

QString g_pastaBase;
// A single flag for every log type. Once any existing log has been measured, no other file is
// checked until a reset.
bool g_tamanhoVerificado = false;
// Holds the timestamp between the message box and the log line. Later writes reuse it unless
// novaDataHora is set or it is empty.
QString g_dataHoraAtual;
std::function<QString()> g_fonteErrosBanco;

QString dataHoraAgora() {
    return Agora().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The text without any of the database password suffixes the settings know.
QString semSenhas(QString texto) {
    // Removes each known password wherever it occurs, regardless of case: a known "abc" is removed
    // from "...senha ABC".
    for (const QString& senha : Ajustes::atual().senhasBancoConhecidas())
        texto.remove(senha, Qt::CaseInsensitive);
    return texto;
}

// The log's own failures, with the numbers and texts of the suite's runtime.
constexpr long kErroDispositivo = 57;
constexpr long kDiscoCheio = 61;
constexpr long kErroAcessoArquivo = 75;
constexpr long kCaminhoNaoEncontrado = 76;

QString textoDoNumero(long numero) {
    switch (numero) {
    case kErroDispositivo:
        return QStringLiteral("Erro de E/S do dispositivo");
    case kDiscoCheio:
        return QStringLiteral("Disco cheio");
    case kCaminhoNaoEncontrado:
        return QStringLiteral("Caminho não encontrado");
    default:
        return QStringLiteral("Erro de acesso ao caminho/arquivo");
    }
}

void falhaDoLog(long numero) {
    MsgBox(QStringLiteral("Ocorreu o erro %1 - %2! (mod_TratamentoErro.sub_Grava_Log)")
               .arg(numero)
               .arg(textoDoNumero(numero)),
           Estilo::Critico);
}

// A failure of the report itself, numbered as the suite's runtime numbers it.
QString textoErro(const char* rotina, const std::exception& e) {
    // Number 5 with its text covers any exception that is neither an ErroExecucao nor a bad_alloc.
    long numero = 5;
    QString descricao = QStringLiteral("Chamada de procedimento ou argumento inválido");
    if (const auto* execucao = dynamic_cast<const ErroExecucao*>(&e)) {
        numero = execucao->numero;
        descricao = execucao->descricao;
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        numero = 7;
        descricao = QStringLiteral("Memória insuficiente");
    }
    return QStringLiteral("Ocorreu o erro %1 - %2! (mod_TratamentoErro.%3)")
        .arg(numero)
        .arg(descricao, QLatin1String(rotina));
}

} // namespace

void definirFonteErrosBanco(std::function<QString()> fonte) {
    g_fonteErrosBanco = std::move(fonte);
}

void reiniciarEstadoLog() {
    g_pastaBase.clear();
    g_tamanhoVerificado = false;
    g_dataHoraAtual.clear();
}

void Sub_MsgErr_GravaLog(QString& mensagem, const QString& rotina) {
    try {
        // A fresh timestamp is taken here. It is cleared after the write, so a later write without
        // novaDataHora takes a new one.
        g_dataHoraAtual = dataHoraAgora();
        if (g_fonteErrosBanco)
            mensagem += g_fonteErrosBanco();
        // No secret reaches the message box either, nor goes back to the caller.
        mensagem = semSenhas(mensagem);
        MsgBox(mensagem + QStringLiteral("!\r\n(") + rotina + u')', Estilo::Critico);
        // novaDataHora is false, so the log line keeps the same timestamp as the message box
        // above.
        sub_Grava_Log(QStringLiteral("Err"),
                      mensagem + QStringLiteral("! (") + nomeExecutavel() + u':' + rotina + u')', true,
                      false);
        g_dataHoraAtual.clear();
    } catch (const std::exception& e) {
        MsgBox(textoErro("Sub_MsgErr_GravaLog", e), Estilo::Critico);
    }
}

void sub_Grava_Log(const QString& tipo, const QString& mensagem, bool comDataHora, bool novaDataHora) {
    registrarReinicio(&reiniciarEstadoLog);
    if (g_pastaBase.trimmed().isEmpty())
        g_pastaBase = QDir::currentPath();
    const QString pastaLog = QDir(g_pastaBase).filePath(QStringLiteral("LOGs"));
    pCriarPasta(pastaLog);
    const QString nome = QDir(pastaLog).filePath(QStringLiteral("Log_") + tipo + QStringLiteral(".txt"));

    if (fExisteArquivo(nome) && !g_tamanhoVerificado) {
        g_tamanhoVerificado = true;
        // The size is rounded to two decimals of a MiB. 78,638,000 bytes is 74.995, rounded to
        // 75.00, so the file is deleted. 78,600,000 bytes rounds to 74.96 and is kept.
        const double mib = std::round(double(QFileInfo(nome).size()) / 1048576.0 * 100.0) / 100.0;
        if (mib >= kLimiteLogMiB)
            pExcluirArquivo(nome, false);
    }
    if (novaDataHora || g_dataHoraAtual.trimmed().isEmpty())
        g_dataHoraAtual = dataHoraAgora();

    const QString texto = semSenhas(mensagem);

    // Each entry starts and ends with CRLF, so consecutive entries are separated by a blank line.
    QString entrada = QStringLiteral("\r\n");
    if (comDataHora)
        entrada += g_dataHoraAtual + u' ';
    entrada += texto + QStringLiteral("\r\n");

    // Unbuffered: a write that fails (a full disk) fails here, where it is told, not in a close
    // that nobody checks.
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        // Reports 76 when the LOGs folder is absent after the attempt to create it, and 75
        // otherwise.
        falhaDoLog(fExistePasta(pastaLog) ? kErroAcessoArquivo : kCaminhoNaoEncontrado);
        return;
    }
    const QByteArray bytes = paraWindows1252(entrada);
    // errno is cleared so that only this write's failure is read. ENOSPC or EDQUOT are reported as
    // 61, and any other failure as 57.
    errno = 0;
    const bool escrito = arquivo.write(bytes) == bytes.size() && arquivo.flush();
    const int erroDoSistema = errno;
    arquivo.close();
    if (!escrito)
        falhaDoLog(erroDoSistema == ENOSPC || erroDoSistema == EDQUOT ? kDiscoCheio : kErroDispositivo);
}
