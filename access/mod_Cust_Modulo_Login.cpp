// The password check of the login.

#include "Camada_BaseDados.h"
#include "mod_Cust_Modulo.h"

namespace {

ResultadoLogin loginMestre() {
    ResultadoLogin r;
    r.Encontrado = true;
    r.Codigo = -1;
    r.Nome = QStringLiteral("MESTRE");
    r.Gerente = true;
    r.Vendedor = true;
    return r;
}

// The statement that finds the employee whose password, or password followed by the auxiliary
// one, is the enciphered text. The text goes in only through the quoting helper; the
// concatenation is the engines' "||" (the suite's "+" adds numbers on them).
QString sqlSenha(Camada_BaseDados& camada, qint32 codigo, const QString& cifrado) {
    const QString texto = camada.Con_Texto(cifrado);
    QString sql = QStringLiteral("SELECT * FROM TABELA_FUN WHERE (SENHA =") + texto +
                  QStringLiteral("OR SENHA || SENHA_AUXILIAR =") + texto +
                  QStringLiteral(") AND (GERENTE = ") + camada.Con_Boolean(true) +
                  QStringLiteral(" OR ADMINISTRATIVO = ") + camada.Con_Boolean(true) + u')';
    if (codigo > 0)
        sql += QStringLiteral(" AND CODIGO = ") + QString::number(codigo);
    return sql;
}

} // namespace

ResultadoLogin fVerificarSenha(qint32 Codigo, const QString& SenhaDada) {
    const QString Senha = SenhaDada.left(kTamanhoSenha);
    if (Codigo == -1) {
        QString texto = Senha;
        return fSenhaMestreConfere(texto) ? loginMestre() : ResultadoLogin{};
    }
    if (Senha.isEmpty())
        return {}; // the login never takes an empty password, and no stored one is compared with it
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    QString digitado = Senha;
    for (bool novaTentativa = false;; novaTentativa = true) {
        const QString cifrado = fCodificarSenha(digitado, true);
        // A character without a cipher matches no stored password: nothing to ask the database.
        if (fCifraValida(cifrado)) {
            int tempo = 270;
            auto rs = camada.CONSULTA_Carregar(sqlSenha(camada, Codigo, cifrado), false, true, tempo);
            if (rs && !rs->EOF_()) {
                ResultadoLogin r;
                r.Encontrado = true;
                r.Codigo = rs->campo(QStringLiteral("Codigo")).toInt();
                r.Nome = rs->campo(QStringLiteral("Nome")).toString();
                r.Gerente = rs->campo(QStringLiteral("Gerente")).toBool();
                r.Vendedor = rs->campo(QStringLiteral("Vendedor")).toBool();
                r.ComHifen = novaTentativa;
                r.SenhaAuxiliar =
                    !novaTentativa && rs->campo(QStringLiteral("Senha")).toString().size() != digitado.size();
                rs->Close();
                return r;
            }
            if (rs)
                rs->Close();
        }
        // The text typed was never empty: dropping its "-" must not reach the empty password.
        if (!digitado.endsWith(u'-') || digitado.size() == 1)
            return {};
        digitado.chop(1);
    }
}
