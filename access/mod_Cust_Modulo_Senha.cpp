// The master password: the day's master code and the stored master password.

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "mod_Cust_Modulo.h"

#include <QMessageAuthenticationCode>

QString fCodigoMestreDoDia(const QDate& dia) {
    const QString segredo = Ajustes::atual().segredoCodigoDoDia();
    if (segredo.isEmpty() || !dia.isValid())
        return {};
    const QByteArray resumo = QMessageAuthenticationCode::hash(dia.toString(Qt::ISODate).toUtf8(),
                                                               segredo.toUtf8(), QCryptographicHash::Sha256);
    // The first four bytes as an unsigned number, its last six decimal digits: what support gets
    // from the first eight hexadecimal digits of the same hash.
    quint32 numero = 0;
    for (int i = 0; i < 4; ++i)
        numero = (numero << 8) | quint8(resumo.at(i));
    return QStringLiteral("%1").arg(numero % 1000000u, 6, 10, QLatin1Char('0'));
}

QString fCodigoMestreDoDia() {
    return fCodigoMestreDoDia(Agora().date());
}

bool fCodigoDoDia(qint32 codigo, const QString& texto) {
    if (codigo != -1)
        return false;
    const QString codigoDoDia = fCodigoMestreDoDia();
    return !codigoDoDia.isEmpty() && texto == codigoDoDia;
}

QString fSenhaConfiguracao() {
    int tempo = 270;
    auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
        QStringLiteral("Select senha from tabela_config "), false, true, tempo);
    if (!rs || rs->EOF_()) {
        if (rs)
            rs->Close();
        MsgBox(QStringLiteral("Não encontrado o registro de configuração."), Estilo::Critico);
        return {};
    }
    const QString senha = rs->campo(QStringLiteral("Senha")).toString();
    rs->Close();
    return senha;
}

bool fSenhaMestreConfere(QString& texto) {
    if (fCodigoDoDia(-1, texto))
        return true;
    if (texto.trimmed().isEmpty())
        return false;
    texto = fCodificarSenha(texto, true);
    if (!fCifraValida(texto))
        return false;
    return texto.toUpper() == fSenhaConfiguracao().toUpper();
}
