/*
 * Loads a skin from the skins folder. The style sheet is read as UTF-8 and the palette starts from
 * the current style's standard palette. The INI colour file then overrides palette roles and fills
 * the style sheet's at-sign placeholders. A missing INI gives QSettings no keys, so only the style
 * sheet must exist.
 */
#include "Pele.h"

#include "Ajustes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QSettings>
#include <QStyle>

namespace {

QString arquivoPele(const QString& nome) {
    return QDir(Ajustes::atual().pastaSkins()).filePath(nome);
}

void aplicarPaleta(QSettings& cores, QPalette& paleta) {
    // QMetaEnum maps a role name such as "Window" to its QPalette::ColorRole value.
    const QMetaEnum papeis = QMetaEnum::fromType<QPalette::ColorRole>();
    cores.beginGroup(QStringLiteral("Paleta"));
    for (const QString& chave : cores.childKeys()) {
        bool ok = false;
        // Lookup is case-sensitive; an unknown name sets ok false and the key is skipped, as is a
        // colour string QColor cannot parse.
        const int papel = papeis.keyToValue(chave.toLatin1().constData(), &ok);
        const QColor cor(cores.value(chave).toString());
        if (ok && cor.isValid())
            paleta.setColor(QPalette::ColorRole(papel), cor);
    }
    cores.endGroup();
}

QString substituirCores(QSettings& cores, QString folha) {
    cores.beginGroup(QStringLiteral("Cores"));
    // Each key replaces every occurrence of its name between at-signs, e.g. key BotaoTopo replaces
    // "@BotaoTopo@"; placeholders without a key stay in the sheet.
    for (const QString& chave : cores.childKeys())
        folha.replace(u'@' + chave + u'@', cores.value(chave).toString());
    cores.endGroup();
    return folha;
}

} // namespace

bool fExisteBibliotecaPele(const QString& biblioteca) {
    // An empty name is rejected before the path is built, so a file named just ".qss" never
    // counts.
    return !biblioteca.isEmpty() && QFile::exists(arquivoPele(biblioteca + QStringLiteral(".qss")));
}

std::optional<Pele> fCarregarPele(const QString& biblioteca, const QString& configuracao) {
    QFile arquivo(arquivoPele(biblioteca + QStringLiteral(".qss")));
    // The empty check comes first, so no file is opened for an empty name.
    if (biblioteca.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    Pele pele{QString::fromUtf8(arquivo.readAll()), QApplication::style()->standardPalette()};
    QSettings cores(arquivoPele(configuracao + QStringLiteral(".ini")), QSettings::IniFormat);
    aplicarPaleta(cores, pele.paleta);
    pele.folhaEstilo = substituirCores(cores, pele.folhaEstilo);
    return pele;
}
