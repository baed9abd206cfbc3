#pragma once

#include "CenarioAcesso.h"
#include "mod_Formulario_Menu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

// A test of windows: the access-control scenario and the project's skins folder (or a scratch copy
// of it that a test may thin out). The process's reset before and after each test takes any skin
// away (reiniciarTemas is registered with it).
class CenarioJanelas : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        usarSkins(QStringLiteral(BRAVENT_PASTA_SKINS));
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CenarioAcesso::TearDown();
    }

    void usarSkins(const QString& pasta) { ajustes(QStringLiteral("[pastas]\nskins=") + pasta + u'\n'); }

    // A copy of the skins folder without the files named.
    QString skinsSem(const QStringList& faltando) {
        const QString destino = caminho(QStringLiteral("skins"));
        QDir().mkpath(destino);
        const QDir origem(QStringLiteral(BRAVENT_PASTA_SKINS));
        for (const QString& f : origem.entryList(QDir::Files))
            if (!faltando.contains(f))
                QFile::copy(origem.filePath(f), QDir(destino).filePath(f));
        return destino;
    }
};
