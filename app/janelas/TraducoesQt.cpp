/*
 * Installs Qt's own Brazilian Portuguese "qtbase" translations into the application; false when
 * they fail to load.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool carregarTraducoesQt(QCoreApplication& aplicacao) {
    // The application owns the translator, so it lives as long as the installed translation; a
    // failed load deletes it at once.
    auto* traducao = new QTranslator(&aplicacao);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
