#include "mod_TratamentoErro.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "EstadoProcesso.h"
#include "Modulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// A log reaching this size at the first append of a process is started afresh.
constexpr double kLimiteLogMiB = 75.0;

QString g_pastaBase;
bool g_tamanhoVerificado = false;
QString g_dataHoraAtual;
std::function<QString()> g_fonteErrosBanco;

QString dataHoraAgora() {
    return Agora().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString textoErro(const char* rotina, const std::exception& e) {
    return QStringLiteral("Ocorreu o erro 0 - %1! (mod_TratamentoErro.%2)")
        .arg(QString::fromUtf8(e.what()), QLatin1String(rotina));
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
        g_dataHoraAtual = dataHoraAgora();
        if (g_fonteErrosBanco)
            mensagem += g_fonteErrosBanco();
        MsgBox(mensagem + QStringLiteral("!\r\n(") + rotina + u')', Estilo::Critico);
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
        const double mib = std::round(double(QFileInfo(nome).size()) / 1048576.0 * 100.0) / 100.0;
        if (mib >= kLimiteLogMiB)
            pExcluirArquivo(nome, false);
    }
    if (novaDataHora || g_dataHoraAtual.trimmed().isEmpty())
        g_dataHoraAtual = dataHoraAgora();

    QString texto = mensagem;
    for (const QString& senha : Ajustes::atual().senhasBancoConhecidas())
        texto.remove(senha, Qt::CaseInsensitive);

    QString entrada = QStringLiteral("\r\n");
    if (comDataHora)
        entrada += g_dataHoraAtual + u' ';
    entrada += texto + QStringLiteral("\r\n");

    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        MsgBox(QStringLiteral("Ocorreu o erro 75 - %1! (mod_TratamentoErro.sub_Grava_Log)")
                   .arg(arquivo.errorString()),
               Estilo::Critico);
        return;
    }
    arquivo.write(paraWindows1252(entrada));
    arquivo.close();
}
