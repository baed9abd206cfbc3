// Database error handling: one composed message, the error classes and the answer codes.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"

#include <algorithm>

namespace {

const QString kOcupado =
    QStringLiteral("A movimentação não pode ser efetuada pois a base de dados está ocupada!\r\n\r\n");

bool ocupado(long numero) {
    return std::find(std::begin(NumeroErro::ClasseOcupado), std::end(NumeroErro::ClasseOcupado), numero) !=
           std::end(NumeroErro::ClasseOcupado);
}

bool conexaoPerdida(long numero) {
    return numero == NumeroErro::FalhaConexaoOdbc || numero == NumeroErro::ConexaoReiniciada;
}

} // namespace

void Camada_BaseDados::Erro_Limpar() {
    ErroNumero = 0;
    ErroDescricao.clear();
}

void Camada_BaseDados::Erro_Carregar(const ErroBanco& erro) {
    registrarFalha(erro);
    if (TipoBancoDados != Dialeto::Access && erro.numero == NumeroErro::FalhaChamadaOdbc &&
        !erro.lista.isEmpty()) {
        ErroNumero = erro.lista.first().numero;
        ErroDescricao = erro.lista.first().descricao;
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
    if (TipoBancoDados != Dialeto::Access && erro.numero == NumeroErro::FalhaChamadaOdbc &&
        !erro.lista.isEmpty())
        return erro.lista.first().numero;
    return erro.numero;
}

int Camada_BaseDados::Erro_PerguntarOcupado(const ErroBanco& erro, const QString& vRotinaErro) {
    Erro_Carregar(erro);
    ErroDescricao = comporMensagemErro(vRotinaErro, QString(), true, true);
    return MsgBox(kOcupado + ErroDescricao, Estilo::RepetirCancelar + Estilo::Exclamacao);
}

QString Camada_BaseDados::comporMensagemErro(const QString& vRotinaErro, const QString& vDetalhe,
                                             bool vAtualizacao, bool vMsgMovimentacao) const {
    const bool servidor = TipoBancoDados != Dialeto::Access;
    // The engine in use, by its own name.
    QString m = QStringLiteral("Ocorreu o erro ") + QString::number(ErroNumero) +
                (vAtualizacao ? QStringLiteral(" na ATUALIZAÇÃO da") : QStringLiteral(" na")) +
                QStringLiteral(" base de dados ") +
                (servidor ? QStringLiteral("(PostgreSQL).") : QStringLiteral("(SQLite).")) + u' ' +
                ErroDescricao;
    if (!vDetalhe.trimmed().isEmpty())
        m += QStringLiteral("\r\n\r\n") + vDetalhe;
    if (!conexaoPerdida(ErroNumero) && vMsgMovimentacao)
        m += QStringLiteral("\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.");
    else
        m += QStringLiteral("\r\n") +
             (servidor && conexaoPerdida(ErroNumero)
                  ? QStringLiteral("Não foi possível se conectar ao servidor PostgreSQL.")
                  : QString());
    if (!vRotinaErro.trimmed().isEmpty())
        m += QStringLiteral("\r\n(") + vRotinaErro + u')';
    return m;
}

int Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe,
                                  bool vAtualizacao, bool vLinkDuplicado, bool vMsgMovimentacao,
                                  const QString& sSql) {
    Q_UNUSED(sSql);
    const bool servidor = TipoBancoDados != Dialeto::Access;
    const QString m = comporMensagemErro(vRotinaErro, vDetalhe, vAtualizacao, vMsgMovimentacao);
    ErroDescricao = m;

    if (ocupado(ErroNumero))
        return MsgBox(kOcupado + m, Estilo::RepetirCancelar + Estilo::Exclamacao);
    if (!servidor) {
        if (vLinkDuplicado && ErroNumero == NumeroErro::ChaveDuplicada)
            return Resposta::Repetir;
        if (vMostrarErro)
            MsgBox(m, Estilo::Critico);
        return Resposta::Cancelar;
    }
    if (vLinkDuplicado &&
        (ErroNumero == NumeroErro::ChaveDuplicada || ErroNumero == NumeroErro::ChaveDuplicadaServidor))
        return Resposta::Repetir;
    if (ErroNumero == NumeroErro::VitimaDeadlock)
        return Resposta::Repetir;
    if (conexaoPerdida(ErroNumero)) {
        MsgBox(m + QStringLiteral("\r\n\r\nO programa será encerrado!"), Estilo::Critico,
               QStringLiteral("A T E N Ç Ã O"));
        EncerrarPrograma(1);
    }
    if (vMostrarErro)
        MsgBox(m, Estilo::Critico);
    return Resposta::Cancelar;
}

QString Camada_BaseDados::Func_Get_Error_DAO() {
    if (TipoBancoDados == Dialeto::Access || m_errosMotor.isEmpty())
        return {};
    QString texto = QStringLiteral("\r\n");
    for (const ErroMotor& e : m_errosMotor)
        texto += u'(' + QString::number(e.numero) + u'-' + e.descricao + u')';
    return texto;
}
