#include "BibliotecaSobDemanda.h"

#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QString>
#include <QtGlobal>

void* fSimboloSobDemanda(const char* biblioteca, int versao, const char* nome) {
    static QBasicMutex trava;
    // Never destroyed, nor the libraries unloaded: a call may still come while the process ends,
    // after the static objects have gone.
    static auto* const carregadas = new QHash<QString, QLibrary*>;
    const QMutexLocker bloqueio(&trava);
    QLibrary*& carregada = (*carregadas)[QString::fromLatin1(biblioteca)];
    if (!carregada) {
        carregada = new QLibrary(QString::fromLatin1(biblioteca), versao);
        carregada->setLoadHints(QLibrary::PreventUnloadHint);
        if (!carregada->load())
            qFatal("%s: %s", biblioteca, qPrintable(carregada->errorString()));
    }
    const QFunctionPointer funcao = carregada->resolve(nome);
    if (!funcao)
        qFatal("%s: %s", nome, qPrintable(carregada->errorString()));
    return reinterpret_cast<void*>(funcao);
}
