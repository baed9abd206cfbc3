#include "BaseSuite.h"

#include "Ajustes.h"
#include "MotorSQLite.h"

namespace BaseSuite {

void criarArquivo(const QString& caminho) {
    criarArquivo(caminho, Ajustes::atual().senhaBanco());
}

void criarArquivo(const QString& caminho, const QString& conexao) {
    MotorSQLite::criarArquivo(caminho, conexao);
}

void criarTabelaConfig(MotorBanco& motor, int minhaUn, const QString& versao) {
    motor.executar(
        QStringLiteral("CREATE TABLE TABELA_CONFIG (CODIGO LONG, MINHA_UN SHORT, VERSAO TEXT(20))"));
    motor.executar(QStringLiteral("INSERT INTO TABELA_CONFIG (CODIGO, MINHA_UN, VERSAO) VALUES (1, %1, '%2')")
                       .arg(minhaUn)
                       .arg(QString(versao).replace(u'\'', QStringLiteral("''"))));
}

} // namespace BaseSuite
