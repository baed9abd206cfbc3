// Database error handling: one composed message, the error classes and the answer codes.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"

#include <algorithm>

namespace {

// Prefixed to the composed message whenever the error number is in the busy class, in both
// Erro_Tratar and Erro_PerguntarOcupado.
const QString kOcupado =
    QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\n");

// Linear search of NumeroErro::ClasseOcupado; true only for a number listed there.
bool ocupado(long numero) {
    return std::find(std::begin(NumeroErro::ClasseOcupado), std::end(NumeroErro::ClasseOcupado), numero) !=
           std::end(NumeroErro::ClasseOcupado);
}

// Only these two numbers count as a lost connection here. The dialect's own conexaoPerdida is a
// separate check, and comporMensagemErro and Erro_Tratar consult both.
bool conexaoPerdida(long numero) {
    return numero == NumeroErro::FalhaConexaoOdbc || numero == NumeroErro::ConexaoReiniciada;
}

} // namespace

void Camada_BaseDados::Erro_Limpar() {
    ErroNumero = 0;
    ErroDescricao.clear();
}

// Records the failure first. Then it keeps the dialect's decisive engine error if there is one,
// else the error's own number and text. The edit buffer is cleared in either case, so a failed
// edit must be filled again before it is retried.
void Camada_BaseDados::Erro_Carregar(const ErroBanco& erro) {
    registrarFalha(erro);
    if (const ErroMotor* decisivo = dialeto().erroDecisivo(erro)) {
        ErroNumero = decisivo->numero;
        ErroDescricao = decisivo->descricao;
    } else {
        ErroNumero = erro.numero;
        ErroDescricao = erro.descricao;
    }
    EDITAR_Limpar();
}

bool Camada_BaseDados::Erro_Ocupado(long vNumero) {
    return ocupado(vNumero);
}

bool Camada_BaseDados::Erro_ConexaoPerdida(long vNumero) {
    return conexaoPerdida(vNumero);
}

long Camada_BaseDados::Erro_NumeroDecisivo(const ErroBanco& erro) const {
    const ErroMotor* decisivo = dialeto().erroDecisivo(erro);
    return decisivo ? decisivo->numero : erro.numero;
}

// Replaces ErroDescricao with the composed message, using the update wording and the movement
// note. Returns the button the user picked in the Retry/Cancel box.
int Camada_BaseDados::Erro_PerguntarOcupado(const ErroBanco& erro, const QString& vRotinaErro) {
    Erro_Carregar(erro);
    ErroDescricao = comporMensagemErro(vRotinaErro, QString(), true, true);
    return MsgBox(kOcupado + ErroDescricao, Estilo::RepetirCancelar + Estilo::Exclamacao);
}

// Result layout: "Ocorreu o erro N na [ATUALIZAÇÃO da] base de dados (engine). description", then
// the detail, then the movement note or a connection line, then the routine in parentheses.
QString Camada_BaseDados::comporMensagemErro(const QString& vRotinaErro, const QString& vDetalhe,
                                             bool vAtualizacao, bool vMsgMovimentacao) const {
    // The engine in use, by its own name.
    const QString motor = dialeto().nomeMotor();
    QString m = QStringLiteral("Ocorreu o erro ") + QString::number(ErroNumero) +
                (vAtualizacao ? QStringLiteral(" na ATUALIZAÇÃO da") : QStringLiteral(" na")) +
                QStringLiteral(" base de dados (") + motor + QStringLiteral("). ") + ErroDescricao;
    if (!vDetalhe.trimmed().isEmpty())
        m += QStringLiteral("\r\n\r\n") + vDetalhe;
    // When the movement note is not added, a line break is still appended. The connection sentence
    // follows it only if the dialect treats the number as a lost connection. So a number this
    // file's conexaoPerdida accepts never gets the movement note, even when vMsgMovimentacao is
    // true.
    if (!conexaoPerdida(ErroNumero) && vMsgMovimentacao)
        m += QStringLiteral("\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.");
    else
        m += QStringLiteral("\r\n") +
             (dialeto().conexaoPerdida(ErroNumero)
                  ? QStringLiteral("Não foi possível se conectar ao servidor ") + motor + u'.'
                  : QString());
    if (!vRotinaErro.trimmed().isEmpty())
        m += QStringLiteral("\r\n(") + vRotinaErro + u')';
    return m;
}

// The order of checks matters. A busy error returns the user's answer. A duplicate key (only with
// vLinkDuplicado) or a deadlock victim returns Repetir with no message. A lost connection shows a
// critical message and calls EncerrarPrograma. Any other error ends with Cancelar, after a message
// if vMostrarErro is set.
int Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe,
                                  bool vAtualizacao, bool vLinkDuplicado, bool vMsgMovimentacao,
                                  const QString& sSql) {
    Q_UNUSED(sSql);
    const Dialeto& d = dialeto();
    const QString m = comporMensagemErro(vRotinaErro, vDetalhe, vAtualizacao, vMsgMovimentacao);
    // Callers that read ErroDescricao afterwards see the whole composed text, not the engine's
    // bare description.
    ErroDescricao = m;

    if (ocupado(ErroNumero))
        return MsgBox(kOcupado + m, Estilo::RepetirCancelar + Estilo::Exclamacao);
    if ((vLinkDuplicado && d.chaveDuplicada(ErroNumero)) || d.vitimaDeadlock(ErroNumero))
        return Resposta::Repetir;
    if (d.conexaoPerdida(ErroNumero)) {
        MsgBox(m + QStringLiteral("\r\n\r\nO programa será encerrado!"), Estilo::Critico,
               QStringLiteral("A T E N Ç Ã O"));
        EncerrarPrograma(1);
    }
    if (vMostrarErro)
        MsgBox(m, Estilo::Critico);
    return Resposta::Cancelar;
}

// Returns an empty string on the file engine or when no engine errors are stored. Otherwise it
// returns a leading line break followed by one "(number-text)" group per error, for example
// "\r\n(7-a)(9-b)".
QString Camada_BaseDados::Func_Get_Error_DAO() {
    // Only the server has a list of its own errors behind a failure.
    if (!dialeto().noServidor() || m_errosMotor.isEmpty())
        return {};
    QString texto = QStringLiteral("\r\n");
    for (const ErroMotor& e : m_errosMotor)
        texto += u'(' + QString::number(e.numero) + u'-' + e.descricao + u')';
    return texto;
}
