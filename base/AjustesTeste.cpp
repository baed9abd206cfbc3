#include "Ajustes.h"
#include "Cenario.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using AjustesPastaSkins = Cenario;

TEST_F(AjustesPastaSkins, SemAjusteAPastaAoLadoDoPrograma) {
    // The tests run from the build folder, where nothing is installed.
    EXPECT_EQ(Ajustes::atual().pastaSkins(), QDir(QCoreApplication::applicationDirPath()).filePath("skins"));
}

TEST_F(AjustesPastaSkins, OAjusteManda) {
    escreverAjustes(QStringLiteral("[pastas]\nskins=/opt/loja/skins\n"));
    EXPECT_EQ(Ajustes::atual().pastaSkins(), QStringLiteral("/opt/loja/skins"));
}

} // namespace
