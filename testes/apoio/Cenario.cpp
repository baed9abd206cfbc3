#include "Cenario.h"

#include "Ajustes.h"
#include "EstadoProcesso.h"

#include <QDir>
#include <QFile>

int ApresentadorGravador::apresentar(const Mensagem& m) {
    m_mensagens.append(m);
    if (!m_respostas.empty()) {
        const int r = m_respostas.front();
        m_respostas.pop_front();
        return r;
    }
    return respostaSegura(m.estilo);
}

double AmbienteTeste::aleatorio() {
    if (m_aleatorios.empty())
        return m_gerador.generateDouble();
    const double v = m_aleatorios.front();
    m_aleatorios.pop_front();
    return v;
}

void Cenario::SetUp() {
    // Every test starts as a new process would, whatever the test before it left.
    reiniciarEstadoProcesso();
    ASSERT_TRUE(pasta.isValid());
    m_pastaAnterior = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    qputenv("BRAVENT_AJUSTES", QFile::encodeName(caminho(QStringLiteral("bravent.conf"))));
    Ajustes::recarregar();
    definirApresentador(&gravador);
    definirAmbiente(&ambienteTeste);
}

void Cenario::TearDown() {
    reiniciarEstadoProcesso();
    definirApresentador(nullptr);
    definirAmbiente(nullptr);
    QDir::setCurrent(m_pastaAnterior);
}

QString Cenario::caminho(const QString& nome) const {
    return QDir(pasta.path()).filePath(nome);
}

void Cenario::escreverAjustes(const QString& conteudoIni) {
    // Every write goes to a file of a name never used before in this process: the settings reader
    // keeps what it read of a file and trusts it while the file's size and time stamp stay the
    // same, and a rewrite of the same size made within the same tick of the file system's clock
    // keeps both. A new name is always read afresh.
    static int escritas = 0;
    const QString arquivo = caminho(QStringLiteral("bravent-%1.conf").arg(++escritas));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    f.write(conteudoIni.toUtf8());
    f.close();
    qputenv("BRAVENT_AJUSTES", QFile::encodeName(arquivo));
    Ajustes::recarregar();
}

QString Cenario::arquivoAjustes() const {
    return Ajustes::atual().arquivo();
}
