/*
 * Drives a fingerprint reader through the LeitorBiometrico interface and writes its progress into
 * a window's history text. A process-wide Estado holds the reader factory, the reader built by
 * fInicializarLeitor, the last captured template, the capture listener and the employee or client
 * mode. The expected order is fInicializarLeitor, then pCapturarDigital, then fIdentificarDigital,
 * which matches the captured template against the stored templates of the mode's table. Without a
 * reader, capture does nothing and matching finds no one. reiniciarBiometria clears all of this
 * state.
 */
#include "mod_Biometria.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "EstadoProcesso.h"

namespace {

// Passed as the timeout variable of each query, and set back to this value before the second query
// in fIdentificarDigital.
constexpr int kTempoLimite = 270;
// Once the history reaches 20000 characters it is cut to its last 1000, placed behind a
// continuation header.
constexpr qsizetype kLimiteHistorico = 20000;
constexpr qsizetype kRestoHistorico = 1000;

// What there is when no reader was installed: the library itself reports the failure.
class LeitorAusente : public LeitorBiometrico {
public:
    int erroCodigo() const override { return 1; }
    QString erroDescricao() const override { return QStringLiteral("Nenhum leitor biométrico instalado"); }
    int versaoMaior() const override { return 0; }
    int versaoMenor() const override { return 0; }
    void abrirDispositivo(int) override {}
    void fecharDispositivo(int) override {}
    int dispositivoErroCodigo() const override { return 0; }
    QString dispositivoErroDescricao() const override { return {}; }
    void capturar(const ParametrosCaptura&, int, OuvinteCaptura*) override {}
    QString modeloCapturado() const override { return {}; }
    bool verificar(const QString&, const QString&) override { return false; }
    int comparacaoErroCodigo() const override { return 0; }
    QString comparacaoErroDescricao() const override { return {}; }
};

struct Estado {
    FabricaLeitor fabrica;
    std::unique_ptr<LeitorBiometrico> leitor;
    QString modelo; // template of the last capture
    // Not owned; passed unchanged to every capture.
    OuvinteCaptura* ouvinte = nullptr;
    bool modoFuncionario = false;
};

Estado& estado() {
    static Estado e;
    registrarReinicio(&reiniciarBiometria);
    return e;
}

struct Modo {
    QString tabela;
    QString colunaDono;
    QString segundaColuna;
    QString consultaExistencia;
    QString palavra;
};

// Employee mode reads TABELA_DIGITALFUN with owner column Funcionario and QUALSENHA, and checks
// owners in TABELA_FUN. Otherwise it uses TABELA_DIGITALCLI, Cliente and Autorizado, checked
// against TABELA_CLI. The existence query ends in "CODIGO = " so the numeric code can be appended.
Modo modoAtual() {
    if (estado().modoFuncionario)
        return {QStringLiteral("TABELA_DIGITALFUN"), QStringLiteral("Funcionario"),
                QStringLiteral("QUALSENHA"), QStringLiteral("SELECT CODIGO FROM TABELA_FUN WHERE CODIGO = "),
                QStringLiteral("Funcionário")};
    return {QStringLiteral("TABELA_DIGITALCLI"), QStringLiteral("Cliente"), QStringLiteral("Autorizado"),
            QStringLiteral("SELECT CODIGO FROM TABELA_CLI WHERE CODIGO = "), QStringLiteral("Cliente")};
}

// Code 7 with description X gives "X (Erro 7)".
QString textoErro(int codigo, const QString& descricao) {
    return descricao + QStringLiteral(" (Erro ") + QString::number(codigo) + u')';
}

// A piece on a new indented line.
void registrarRecuado(JanelaBiometria& janela, const QString& texto, qint16 quebrasDepois = 0) {
    // One line break before, a six-space indent, and the requested number of breaks after.
    pHistorico(janela, 1, quebrasDepois, 1, false, texto);
}

void registrar(JanelaBiometria& janela, const QString& texto) {
    // No breaks or indent, so the text continues the current line, as " Ok" does after
    // "Identificando digital...".
    pHistorico(janela, 0, 0, 0, false, texto);
}

// A yes/no column counts as -1 and 0, as the suite keeps booleans.
qint16 comoInteiro16(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return qint16(v.toInt());
}

} // namespace

void EventosCapturaDigital::aoFimCaptura(int EventID) {
    // Quality 0 logs nothing. Otherwise 90 or more is great, 70 to 89 is middling, and below 70
    // asks for the finger again: 85 logs "Qualidade mediana: 85%".
    const qint32 q = UltimaQualidade;
    if (q != 0) {
        registrar(m_janela, QStringLiteral("Digital capturada com sucesso"));
        const QString qualidade = QString::number(q) + u'%';
        if (q >= 90) {
            registrarRecuado(m_janela, QStringLiteral("Ótima qualidade: ") + qualidade, 1);
        } else if (q >= 70) {
            registrarRecuado(m_janela, QStringLiteral("Qualidade mediana: ") + qualidade, 1);
        } else {
            registrarRecuado(m_janela, QStringLiteral("Péssima qualidade: ") + qualidade);
            registrarRecuado(m_janela, QStringLiteral("Informe a digital novamente"), 1);
        }
    }
    // A capture is accepted only when the event is 0 and the quality is at least 70, so 85 is
    // accepted and 69 is not. Events 515 and 516 also mark the capture as abandoned.
    DigitalAceita = EventID == 0 && q >= 70;
    if (EventID == 515 || EventID == 516)
        DigitalAbandonada = true;
}

void definirFabricaLeitor(FabricaLeitor fabrica) {
    // Takes effect at the next fInicializarLeitor; any reader already built stays in use until
    // then.
    estado().fabrica = std::move(fabrica);
}

bool fFabricaLeitorInstalada() {
    return bool(estado().fabrica);
}

QStringList fModelosArmazenados() {
    QStringList modelos;
    int tempo = kTempoLimite;
    // Only the table name is passed as the query. A null result gives an empty list.
    auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(modoAtual().tabela, false, false, tempo);
    if (!rs)
        return modelos;
    for (; !rs->EOF_(); rs->MoveNext())
        for (const char* coluna : {"IMPRESSAO1", "IMPRESSAO2"}) {
            const QString modelo = rs->campo(QLatin1String(coluna)).toString();
            if (!modelo.trimmed().isEmpty())
                modelos << modelo;
        }
    rs->Close();
    return modelos;
}

bool& ModoFuncionario() {
    return estado().modoFuncionario;
}

void pAssinarEventosCaptura(OuvinteCaptura* ouvinte) {
    estado().ouvinte = ouvinte;
}

bool fInicializarLeitor(JanelaBiometria& janela, bool mostrarErros, bool detalhado) {
    Estado& e = estado();
    // The old reader is destroyed first, so a factory that returns null leaves LeitorAusente in
    // place, never the old reader.
    e.leitor.reset();
    if (e.fabrica)
        e.leitor = e.fabrica();
    if (!e.leitor)
        e.leitor = std::make_unique<LeitorAusente>();
    LeitorBiometrico& l = *e.leitor;
    l.abrirDispositivo(kDispositivoAutomatico);

    // With mostrarErros, any failure ends in a message box and false, and the main error takes
    // precedence over the device error.
    if (mostrarErros) {
        const bool falhaPrincipal = l.erroCodigo() != 0;
        if (falhaPrincipal || l.dispositivoErroCodigo() != 0) {
            const int codigo = falhaPrincipal ? l.erroCodigo() : l.dispositivoErroCodigo();
            const QString descricao = falhaPrincipal ? l.erroDescricao() : l.dispositivoErroDescricao();
            MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(codigo) + QStringLiteral(" - ") +
                       descricao + u'!',
                   Estilo::Exclamacao);
            return false;
        }
    }
    // The short path closes the device and judges success by the error codes left after closing.
    if (!detalhado) {
        l.fecharDispositivo(kDispositivoAutomatico);
        return l.erroCodigo() == 0 && l.dispositivoErroCodigo() == 0;
    }
    // The detailed path writes either the failure or the version into the history before closing.
    if (l.erroCodigo() != 0 || l.dispositivoErroCodigo() != 0) {
        const bool falhaPrincipal = l.erroCodigo() != 0;
        registrar(janela, QStringLiteral("FALHA NA INICIALIZAÇÃO"));
        registrarRecuado(janela, falhaPrincipal
                                     ? textoErro(l.erroCodigo(), l.erroDescricao())
                                     : textoErro(l.dispositivoErroCodigo(), l.dispositivoErroDescricao()));
        return false;
    }
    registrar(janela, QStringLiteral("PROGRAMA INICIALIZADO COM SUCESSO"));
    registrarRecuado(janela, QStringLiteral("Versão NBioBSP: ") + QString::number(l.versaoMaior()) + u'.' +
                                 QString::number(l.versaoMenor()));
    l.fecharDispositivo(kDispositivoAutomatico);
    return l.erroCodigo() == 0 && l.dispositivoErroCodigo() == 0;
}

void pCapturarDigital(JanelaBiometria& janela, qint16 segundos) {
    // Lets pending events run before the capture begins.
    DoEvents();
    Estado& e = estado();
    if (!e.leitor)
        return; // never initialised: there is nothing to capture with
    ParametrosCaptura p;
    // The reader takes milliseconds, so 5 seconds become 5000.
    p.tempoLimiteMs = int(segundos) * 1000;
    p.janelaImagem = janela.picDigital();
    e.leitor->abrirDispositivo(kDispositivoAutomatico);
    e.leitor->capturar(p, 0, e.ouvinte);
    // The new template replaces the previous one even when it is empty, in which case
    // fTemDigitalCapturada then reports false.
    e.modelo = e.leitor->modeloCapturado();
    e.leitor->fecharDispositivo(kDispositivoAutomatico);
}

bool fDigitalConfere(const QString& armazenado, const QString& capturado) {
    Estado& e = estado();
    // A person may have a single finger registered: an empty template is no finger at all.
    if (!e.leitor || armazenado.trimmed().isEmpty())
        return false;
    return e.leitor->verificar(armazenado, capturado);
}

bool fTemDigitalCapturada() {
    return !estado().modelo.trimmed().isEmpty();
}

bool fIdentificarDigital(JanelaBiometria& janela, qint32& codigo, qint16& segundaColuna) {
    // Both outputs are cleared first, so every return leaves them at 0 unless a row matched.
    codigo = 0;
    segundaColuna = 0;
    registrar(janela, QStringLiteral("Identificando digital..."));
    const Modo modo = modoAtual();
    Estado& e = estado();
    if (fTemDigitalCapturada()) {
        Camada_BaseDados& camada = Camada_BaseDados::instancia();
        int tempo = kTempoLimite;
        // A table that cannot be read has been reported by the layer; it identifies nobody.
        if (auto rs = camada.CONSULTA_Carregar(modo.tabela, false, false, tempo)) {
            // The first row in which either stored finger matches wins, and later rows are not
            // checked.
            for (; !rs->EOF_(); rs->MoveNext()) {
                const bool primeira =
                    fDigitalConfere(rs->campo(QStringLiteral("IMPRESSAO1")).toString(), e.modelo);
                const bool segunda =
                    fDigitalConfere(rs->campo(QStringLiteral("IMPRESSAO2")).toString(), e.modelo);
                if (primeira || segunda) {
                    codigo = rs->campo(modo.colunaDono).toInt();
                    segundaColuna = comoInteiro16(rs->campo(modo.segundaColuna));
                    break;
                }
            }
            rs->Close();
        }
        // A found owner must still exist in the owner table. A missing row or a failed query
        // resets the code to 0.
        if (codigo != 0) {
            tempo = kTempoLimite;
            auto dono = camada.CONSULTA_Carregar(modo.consultaExistencia + QString::number(codigo), false,
                                                 false, tempo);
            if (!dono || dono->EOF_())
                codigo = 0; // a template left behind by someone who no longer exists
            if (dono)
                dono->Close();
        }
    }
    // A comparison error reported by the reader logs a failure and returns false even if a row
    // matched, while codigo keeps the value that was found.
    if (e.leitor && e.leitor->comparacaoErroCodigo() != 0) {
        registrar(janela, QStringLiteral(" Falhou"));
        registrarRecuado(janela,
                         textoErro(e.leitor->comparacaoErroCodigo(), e.leitor->comparacaoErroDescricao()));
        return false;
    }
    // Success needs a positive code, so 0 or a negative owner code is reported as not found.
    registrar(janela, codigo > 0 ? QStringLiteral(" Ok") : QStringLiteral(" Falhou"));
    registrarRecuado(janela, modo.palavra + (codigo > 0 ? QStringLiteral(" encontrado")
                                                        : QStringLiteral(" não encontrado")));
    return codigo > 0;
}

bool fIdentificarDigital(JanelaBiometria& janela) {
    qint32 codigo = 0;
    qint16 segunda = 0;
    return fIdentificarDigital(janela, codigo, segunda);
}

void pHistorico(JanelaBiometria& janela, qint16 quebrasAntes, qint16 quebrasDepois, qint16 recuos,
                bool comData, const QString& texto) {
    QString historico = janela.txtHistorico();
    // For example, 20500 characters become the header plus the last 1000, followed by the new
    // piece.
    if (historico.size() >= kLimiteHistorico)
        historico = QStringLiteral("CONTINUAÇÃO ...\r\n\r\n") + historico.right(kRestoHistorico);
    const QString quebra = QStringLiteral("\r\n");
    // Negative counts count as 0. With one break before, one indent and one break after, "x"
    // becomes CR LF, six spaces, x, CR LF.
    QString peca = quebra.repeated(qMax<qint16>(quebrasAntes, 0));
    if (comData)
        peca += Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   ");
    peca +=
        QString(6 * qMax<qint16>(recuos, 0), u' ') + texto + quebra.repeated(qMax<qint16>(quebrasDepois, 0));
    janela.definirTxtHistorico(historico + peca);
}

QString fNomeDedo(qint16 dedo) {
    static const char16_t* const kNomes[] = {u"Mínimo da Mão Direita",     u"Polegar da Mão Esquerda",
                                             u"Indicador da Mão Esquerda", u"Médio da Mão Esquerda",
                                             u"Anelar da Mão Esquerda",    u"Mínimo da Mão Esquerda",
                                             u"Polegar da Mão Direita",    u"Indicador da Mão Direita",
                                             u"Médio da Mão Direita",      u"Anelar da Mão Direita"};
    // Only indexes 0 to 9 have names; any other value gives an empty string.
    return dedo >= 0 && dedo < 10 ? QString::fromUtf16(kNomes[dedo]) : QString();
}

void pFinalizarLeitor() {
    // Destroys the reader; the captured template, the listener and the factory stay.
    estado().leitor.reset();
}

void reiniciarBiometria() {
    // Replaces the whole state, dropping the factory, reader, template, listener and mode.
    estado() = Estado{};
}
