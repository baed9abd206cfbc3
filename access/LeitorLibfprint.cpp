/*
 * Reads fingerprints through libfprint for the login. All readers share one FpContext, created on
 * first use and dropped by descartarContexto or the process's reset. abrirDispositivo opens the
 * first device libfprint lists, and only if that device can identify. capturar decodes the stored
 * base64 texts into FpPrint objects and runs one blocking identification. An optional GLib timer
 * can cancel it, and the outcome becomes a template text plus an end event for the listener. The
 * static callbacks in Privado share the listener, the reported flag and the time-out flag with
 * capturar. cadastrarDigital wraps one enrolment in its own open and close.
 */
#include "LeitorLibfprint.h"

#include "Ajustes.h"
#include "EstadoProcesso.h"
#include "mod_Biometria.h"

#include <QByteArray>
#include <fprint.h>
#include <vector>

namespace {

constexpr int kSemLeitor = 1;              // no reader attached
constexpr int kLeitorSemIdentificacao = 2; // the reader only verifies one known finger at a time
constexpr int kBaseErroDispositivo = 100;  // libfprint's device errors, shifted past our own codes
constexpr int kFalhaCaptura = 1;
constexpr int kCancelada = 515;
constexpr int kSemDedo = 516;
constexpr int kQualidadeLida = 100;
constexpr int kQualidadeRepetir = 40;
// What a capture yields when the finger was read but matched no stored template: never a template.
const QString kNaoIdentificada = QStringLiteral("(digital não identificada)");

// The pointer is a function-local static, so it starts null and every reader and descartarContexto
// share it. It is returned by reference so callers can assign it or clear it in place.
FpContext*& contexto() {
    static FpContext* c = nullptr;
    return c;
}

// Part of reiniciarEstadoProcesso: the process's reader goes first, since its device belongs to
// the context.
void reiniciarContexto() {
    pFinalizarLeitor();
    LeitorLibfprint::descartarContexto();
}

// A context is built only when none exists. The reset hook is registered each time one is built,
// so after descartarContexto nulls the pointer, the next call builds a new context and registers
// the hook again.
FpContext* contextoCriado() {
    if (!contexto()) {
        contexto() = fp_context_new();
        registrarReinicio(&reiniciarContexto);
    }
    return contexto();
}

// Gives an empty text when libfprint reports a failure without a GError.
QString textoErro(const GError* erro) {
    return erro ? QString::fromUtf8(erro->message) : QString();
}

// The finger numbers of the suite (0 the right little finger, 1 to 9 the others from the left
// thumb) onto libfprint's.
FpFinger dedoLibfprint(qint16 dedo) {
    // Examples: 0 gives FP_FINGER_RIGHT_LITTLE, 3 becomes FpFinger(3) by a direct cast, and 10 or
    // -1 give FP_FINGER_UNKNOWN.
    if (dedo == 0)
        return FP_FINGER_RIGHT_LITTLE;
    return dedo >= 1 && dedo <= 9 ? FpFinger(dedo) : FP_FINGER_UNKNOWN;
}

// The library's buffer is copied into the QByteArray before g_free releases it, and the copy is
// encoded as base64 Latin-1 text. On failure the result is empty and erro holds libfprint's
// message.
QString serializar(FpPrint* impressao, QString& erro) {
    guchar* dados = nullptr;
    gsize tamanho = 0;
    GError* e = nullptr;
    if (!fp_print_serialize(impressao, &dados, &tamanho, &e)) {
        erro = textoErro(e);
        g_clear_error(&e);
        return {};
    }
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    g_free(dados);
    return QString::fromLatin1(bytes.toBase64());
}

FpPrint* desserializar(const QString& texto) {
    // The text is trimmed before decoding, so surrounding whitespace does not break it. Text that
    // decodes to nothing gives null, and deserialisation errors are thrown away, so an unreadable
    // template just comes back null and is left out of the gallery.
    const QByteArray bytes = QByteArray::fromBase64(texto.trimmed().toLatin1());
    if (bytes.isEmpty())
        return nullptr;
    GError* e = nullptr;
    FpPrint* p =
        fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.constData()), gsize(bytes.size()), &e);
    g_clear_error(&e);
    return p;
}

} // namespace

// Holds the state shared with the C callbacks, which receive this object as their user data. dono
// lets those callbacks reach the public aoPedirDedo.
struct LeitorLibfprint::Privado {
    FpDevice* dispositivo = nullptr; // owned by the context
    gulong sinalDedo = 0;
    // During a capture: the listener, and what the scan reported.
    OuvinteCaptura* ouvinte = nullptr;
    bool relatado = false;
    bool esgotado = false;
    GCancellable* cancelamento = nullptr;
    LeitorLibfprint* dono = nullptr;

    // Handles notify::finger-status. It calls aoPedirDedo only while a device is set, the status
    // includes the needed flag and a callback is installed.
    static void aoMudarDedo(GObject*, GParamSpec*, gpointer dados) {
        auto* p = static_cast<Privado*>(dados);
        if (p->dispositivo && (fp_device_get_finger_status(p->dispositivo) & FP_FINGER_STATUS_NEEDED) &&
            p->dono->aoPedirDedo)
            p->dono->aoPedirDedo();
    }

    // Runs once per scan result. It reports 100 for a good scan, or 40 when libfprint passes an
    // error, and sets relatado so capturar does not report the quality a second time.
    static void aoIdentificar(FpDevice*, FpPrint*, FpPrint*, gpointer dados, GError* erro) {
        auto* p = static_cast<Privado*>(dados);
        p->relatado = true;
        if (p->ouvinte)
            p->ouvinte->aoProgressoCaptura(erro ? kQualidadeRepetir : kQualidadeLida);
    }

    // The time-out flag is set before the cancel so capturar can tell a time-out from an ordinary
    // cancellation. Returning G_SOURCE_REMOVE makes the timer fire once.
    static gboolean aoEsgotar(gpointer dados) {
        auto* p = static_cast<Privado*>(dados);
        p->esgotado = true;
        g_cancellable_cancel(p->cancelamento);
        return G_SOURCE_REMOVE;
    }
};

LeitorLibfprint::LeitorLibfprint(FonteGaleria galeria) : m_galeria(std::move(galeria)), m_p(new Privado) {
    m_p->dono = this;
    // A context that cannot be created is recorded as a library error with code 1. The device
    // itself is opened only later, by abrirDispositivo.
    if (!contextoCriado()) {
        m_erro = kSemLeitor;
        m_descricaoErro = QStringLiteral("Não foi possível iniciar a biblioteca do leitor biométrico");
    }
}

LeitorLibfprint::~LeitorLibfprint() {
    // Closing disconnects the signal handler, whose data is Privado, so it must happen before
    // Privado is deleted.
    fecharDispositivo(kDispositivoAutomatico);
    delete m_p;
}

int LeitorLibfprint::versaoMaior() const {
    return 1;
}

int LeitorLibfprint::versaoMenor() const {
    return 94;
}

void LeitorLibfprint::falhaDispositivo(int codigo, const QString& descricao) {
    m_erroDispositivo = codigo;
    m_descricaoErroDispositivo = descricao;
}

void LeitorLibfprint::abrirDispositivo(int) {
    // The device error is cleared first, so an earlier failure does not outlive a successful open.
    // Calling this again while the device is open does nothing.
    falhaDispositivo(0, {});
    if (m_p->dispositivo && fp_device_is_open(m_p->dispositivo))
        return;
    FpContext* c = contexto();
    GPtrArray* dispositivos = c ? fp_context_get_devices(c) : nullptr;
    if (!dispositivos || dispositivos->len == 0) {
        falhaDispositivo(kSemLeitor, QStringLiteral("Nenhum leitor biométrico encontrado"));
        return;
    }
    FpDevice* d = FP_DEVICE(g_ptr_array_index(dispositivos, 0));
    // A device that cannot identify is refused with code 2 before any attempt to open it.
    if (!fp_device_has_feature(d, FP_DEVICE_FEATURE_IDENTIFY)) {
        falhaDispositivo(kLeitorSemIdentificacao,
                         QStringLiteral("O leitor biométrico não identifica digitais"));
        return;
    }
    GError* e = nullptr;
    if (!fp_device_open_sync(d, nullptr, &e)) {
        // Example: a GError with code 3 is recorded as 103. A failure without a GError is recorded
        // as 100.
        falhaDispositivo(kBaseErroDispositivo + (e ? e->code : 0), textoErro(e));
        g_clear_error(&e);
        return;
    }
    m_p->dispositivo = d;
    m_nome = QString::fromUtf8(fp_device_get_name(d));
    // The handler receives Privado as its data, which is why fecharDispositivo disconnects it.
    m_p->sinalDedo = g_signal_connect(d, "notify::finger-status", G_CALLBACK(Privado::aoMudarDedo), m_p);
}

void LeitorLibfprint::fecharDispositivo(int) {
    FpDevice* d = m_p->dispositivo;
    if (!d)
        return;
    if (m_p->sinalDedo)
        g_signal_handler_disconnect(d, m_p->sinalDedo);
    m_p->sinalDedo = 0;
    // The reader forgets the device before closing it, so the device is dropped even when the
    // close fails. Such a failure is still recorded as 100 plus the error code.
    m_p->dispositivo = nullptr;
    GError* e = nullptr;
    if (fp_device_is_open(d) && !fp_device_close_sync(d, nullptr, &e))
        falhaDispositivo(kBaseErroDispositivo + (e ? e->code : 0), textoErro(e));
    g_clear_error(&e);
}

void LeitorLibfprint::capturar(const ParametrosCaptura& parametros, int, OuvinteCaptura* ouvinte) {
    m_modelo.clear();
    if (!m_p->dispositivo) {
        if (ouvinte)
            ouvinte->aoFimCaptura(kFalhaCaptura);
        return;
    }
    // The gallery is read afresh for each capture, and texts that fail to decode are skipped.
    // origem keeps each kept print's index in modelos: with modelos [a, bad, c] the gallery holds
    // a and c, and origem is [0, 2].
    const QStringList modelos = m_galeria ? m_galeria() : QStringList();
    // The array owns the prints and releases them with g_object_unref when it is unreffed at the
    // end.
    GPtrArray* galeria = g_ptr_array_new_with_free_func(g_object_unref);
    std::vector<int> origem; // gallery position -> template
    for (int i = 0; i < modelos.size(); ++i)
        if (FpPrint* p = desserializar(modelos[i])) {
            g_ptr_array_add(galeria, p);
            origem.push_back(i);
        }

    m_p->ouvinte = ouvinte;
    m_p->relatado = false;
    m_p->esgotado = false;
    m_p->cancelamento = g_cancellable_new();
    // A time-out of zero or less means no timer. Otherwise the timer cancels this capture's own
    // cancellable when it runs out.
    const guint relogio = parametros.tempoLimiteMs > 0
                              ? g_timeout_add(guint(parametros.tempoLimiteMs), Privado::aoEsgotar, m_p)
                              : 0;
    FpPrint* correspondente = nullptr;
    GError* e = nullptr;
    fp_device_identify_sync(m_p->dispositivo, galeria, m_p->cancelamento, Privado::aoIdentificar, m_p,
                            &correspondente, nullptr, &e);
    // The timer is removed only if it has not fired, because a fired source has already removed
    // itself.
    if (relogio && !m_p->esgotado)
        g_source_remove(relogio);

    int evento = 0;
    // The possible outcomes are: a match yields the stored text it came from; no error or
    // DATA_NOT_FOUND means the finger was read but matched nobody; a retry gives event 0 with
    // quality 40 and no template; the time-out flag or a timed-out error gives 516; any other
    // cancellation gives 515; anything else gives 1.
    if (correspondente) {
        // The match is found by pointer identity in the gallery. Its source text is then trimmed,
        // the same way verificar trims the stored side.
        for (guint i = 0; i < galeria->len; ++i)
            if (g_ptr_array_index(galeria, i) == correspondente)
                m_modelo = modelos[origem[i]].trimmed();
    } else if (!e || g_error_matches(e, FP_DEVICE_ERROR, FP_DEVICE_ERROR_DATA_NOT_FOUND)) {
        m_modelo = kNaoIdentificada; // read, but nobody's
    } else if (e->domain == FP_DEVICE_RETRY) {
        if (!m_p->relatado && ouvinte)
            ouvinte->aoProgressoCaptura(kQualidadeRepetir);
        m_p->relatado = true;
    } else if (m_p->esgotado || g_error_matches(e, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
        evento = kSemDedo;
    } else if (g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        evento = kCancelada;
    } else {
        evento = kFalhaCaptura;
    }
    // A successful read that the match callback did not report still sends quality 100 before the
    // end event.
    if (evento == 0 && !m_p->relatado && ouvinte)
        ouvinte->aoProgressoCaptura(kQualidadeLida);
    // The matched print is released here, apart from the reference the gallery array holds.
    if (correspondente)
        g_object_unref(correspondente);
    g_clear_error(&e);
    g_ptr_array_unref(galeria);
    g_clear_object(&m_p->cancelamento);
    // The listener is detached from Privado before the end event is delivered.
    m_p->ouvinte = nullptr;
    if (ouvinte)
        ouvinte->aoFimCaptura(evento);
}

bool LeitorLibfprint::verificar(const QString& armazenado, const QString& capturado) {
    // The captured text is already a trimmed stored text, so trimming the stored side lets equal
    // templates compare equal. An empty capture or the unmatched marker never verifies.
    return !capturado.isEmpty() && capturado != kNaoIdentificada && armazenado.trimmed() == capturado;
}

QString LeitorLibfprint::cadastrarDigital(qint16 dedo, QString& erro) {
    erro.clear();
    // The device is opened here and closed at the end, even after a failed enrolment. No progress
    // callback is passed, so the only finger requests come through aoPedirDedo, which the open
    // connected.
    abrirDispositivo(kDispositivoAutomatico);
    if (!m_p->dispositivo) {
        erro = m_descricaoErroDispositivo;
        return {};
    }
    FpPrint* modelo = fp_print_new(m_p->dispositivo);
    fp_print_set_finger(modelo, dedoLibfprint(dedo));
    GError* e = nullptr;
    FpPrint* impressao = fp_device_enroll_sync(m_p->dispositivo, modelo, nullptr, nullptr, nullptr, &e);
    QString texto;
    if (impressao) {
        texto = serializar(impressao, erro);
        g_object_unref(impressao);
    } else {
        erro = textoErro(e);
    }
    g_clear_error(&e);
    fecharDispositivo(kDispositivoAutomatico);
    return texto;
}

void LeitorLibfprint::descartarContexto() {
    // Unrefs the context and nulls the shared pointer, so the next contextoCriado builds a new
    // one.
    g_clear_object(&contexto());
}

FabricaLeitor fabricaLeitorDosAjustes() {
    // When the key is absent the default is libfprint. Any other value, compared
    // case-insensitively, gives an empty factory.
    const QString leitor =
        Ajustes::atual().valor(QStringLiteral("biometria/leitor"), QStringLiteral("libfprint"));
    if (leitor.compare(QStringLiteral("libfprint"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return [] { return std::make_unique<LeitorLibfprint>(fModelosArmazenados); };
}
