/*
 * Implements the scripted seams and the base fixture. The presenter and the environment each
 * replay values the test queued, first in, first out, and fall back to a default once the queue is
 * empty. SetUp installs both after resetting process state, moving into the scratch folder and
 * pointing BRAVENT_AJUSTES at a settings path there. TearDown undoes these steps in reverse.
 */
#include "Cenario.h"

#include "Ajustes.h"
#include "EstadoProcesso.h"

#include <QDir>
#include <QFile>

int ApresentadorGravador::apresentar(const Mensagem& m) {
    m_mensagens.append(m);
    // Answers queued with responder(1) then responder(2) go to the first and second dialogs. After
    // that, respostaSegura picks the answer from the message's style.
    if (!m_respostas.empty()) {
        const int r = m_respostas.front();
        m_respostas.pop_front();
        return r;
    }
    return respostaSegura(m.estilo);
}

double AmbienteTeste::aleatorio() {
    if (m_aleatorios.empty())
        return Ambiente::aleatorio();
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
    // The path is set before any file exists there. escreverAjustes writes the file later and
    // reloads.
    qputenv("BRAVENT_AJUSTES", QFile::encodeName(caminho(QStringLiteral("bravent.conf"))));
    Ajustes::recarregar();
    definirApresentador(&gravador);
    definirAmbiente(&ambienteTeste);
}

void Cenario::TearDown() {
    reiniciarEstadoProcesso();
    definirApresentador(nullptr);
    definirAmbiente(nullptr);
    // The previous folder comes back before the fixture's QTemporaryDir member is destroyed with
    // the fixture.
    QDir::setCurrent(m_pastaAnterior);
}

QString Cenario::caminho(const QString& nome) const {
    return QDir(pasta.path()).filePath(nome);
}

void Cenario::escreverAjustes(const QString& conteudoIni) {
    QFile f(caminho(QStringLiteral("bravent.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudoIni.toUtf8());
    f.close();
    Ajustes::recarregar();
}
