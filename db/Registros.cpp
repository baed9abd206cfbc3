/*
 * Implements Registros, a cursor over a fixed set of rows held either as copied QVariantLists or
 * behind a FonteRegistros that converts each value when it is read. m_posicao starts at 0 and
 * moves with MoveNext, MoveFirst and MoveLast; reads of stored values go through exigirLinhaAtual.
 * Editing is a small state machine: Edit or AddNew, both needing a GravadorRegistros, start
 * collecting values from definir into m_pendentes, which campo reads back first. Update sends them
 * through the gravador and keeps the returned row, and CancelUpdate drops them. Field names
 * resolve ignoring case, through a short cache of names as asked for.
 */
#include "Registros.h"

#include "ErroBanco.h"
#include "MapaErros.h"

// A read-only set: with no keys and no gravador, Edit and AddNew throw SomenteLeitura.
Registros::Registros(QList<CampoRegistro> campos, QList<QVariantList> linhas, QString nome)
    : Registros(std::move(campos), std::move(linhas), {}, nullptr, std::move(nome)) {}

Registros::Registros(QList<CampoRegistro> campos, QList<QVariantList> linhas, QList<QVariant> chaves,
                     std::unique_ptr<GravadorRegistros> gravador, QString nome)
    : m_campos(std::move(campos)), m_linhas(std::move(linhas)), m_chaves(std::move(chaves)),
      m_gravador(std::move(gravador)), m_nome(std::move(nome)) {
    // When two names differ only in case, the later column wins, since each insert overwrites the
    // earlier entry.
    indexarNomes();
}

Registros::Registros(QList<CampoRegistro> campos, std::unique_ptr<FonteRegistros> fonte, QString nome)
    : m_campos(std::move(campos)), m_fonte(std::move(fonte)), m_nome(std::move(nome)) {
    indexarNomes();
}

void Registros::indexarNomes() {
    for (int i = 0; i < m_campos.size(); ++i)
        m_indicePorNome.insert(m_campos[i].nome.toUpper(), i);
}

Registros::~Registros() = default;

int Registros::indiceDe(const QString& nome) const {
    // Callers read the same few fields row after row, by the same names: a short list of the names
    // asked for, compared as given, answers before any upper-casing or hashing.
    for (const auto& [visto, indice] : m_nomesVistos)
        if (visto == nome)
            return indice;
    const int i = indiceDoNome(nome);
    // The cache stops growing at kNomesVistos entries. Misses are cached too, as -1, so an unknown
    // name asked for again fails just as fast.
    if (m_nomesVistos.size() < kNomesVistos)
        m_nomesVistos.append({nome, i});
    return i;
}

int Registros::indiceDoNome(const QString& nome) const {
    // A qualified name ("TABELA_PRO.CODIGO") finds the plain column, as the engine's field names
    // carry no table.
    auto it = m_indicePorNome.constFind(nome.toUpper());
    if (it != m_indicePorNome.cend())
        return *it;
    // Only the part after the last dot is tried: a.b.CODIGO finds CODIGO.
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto >= 0) {
        it = m_indicePorNome.constFind(nome.mid(ponto + 1).toUpper());
        if (it != m_indicePorNome.cend())
            return *it;
    }
    return -1;
}

void Registros::exigirLinhaAtual() const {
    if (EOF_() || m_posicao < 0)
        throw erroNumerado(NumeroErro::NenhumRegistroAtual);
}

QVariant Registros::campo(const QString& nome) const {
    const int i = indiceDe(nome);
    if (i < 0)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, nome);
    return campo(i);
}

QVariant Registros::campo(int indice) const {
    // While editing, a pending value takes the place of the stored one. While adding, a field not
    // yet set reads as null, and no current row is needed.
    if (m_edicao != Edicao::Nenhuma) {
        auto it = m_pendentes.constFind(m_campos.value(indice).nome.toUpper());
        if (it != m_pendentes.cend())
            return *it;
        if (m_edicao == Edicao::Adicionando)
            return {};
    }
    exigirLinhaAtual();
    if (indice < 0 || indice >= m_campos.size())
        throw erroNumerado(NumeroErro::ItemNaoEncontrado);
    return m_fonte ? m_fonte->valor(m_posicao, indice) : m_linhas[m_posicao].value(indice);
}

void Registros::MoveNext() {
    // MoveNext from the last row is allowed and lands on EOF; only moving on from EOF throws.
    if (EOF_())
        throw erroNumerado(NumeroErro::NenhumRegistroAtual);
    ++m_posicao;
}

void Registros::MoveFirst() {
    if (totalLinhas() == 0)
        throw erroNumerado(NumeroErro::NenhumRegistroAtual);
    m_posicao = 0;
}

void Registros::MoveLast() {
    if (totalLinhas() == 0)
        throw erroNumerado(NumeroErro::NenhumRegistroAtual);
    m_posicao = totalLinhas() - 1;
}

// Once closed, EOF_, BOF_ and RecordCount report end, start and zero through m_fechado, whatever
// m_posicao holds.
void Registros::Close() {
    m_fechado = true;
    m_linhas.clear();
    m_fonte.reset();
    m_chaves.clear();
}

void Registros::Edit() {
    if (!m_gravador)
        throw erroNumerado(NumeroErro::SomenteLeitura);
    // Edit needs a current row, because Update writes back at m_posicao; AddNew does not.
    exigirLinhaAtual();
    m_pendentes.clear();
    m_edicao = Edicao::Editando;
}

void Registros::AddNew() {
    if (!m_gravador)
        throw erroNumerado(NumeroErro::SomenteLeitura);
    m_pendentes.clear();
    m_edicao = Edicao::Adicionando;
}

void Registros::definir(const QString& campo, const QVariant& valor) {
    if (m_edicao == Edicao::Nenhuma)
        throw erroNumerado(NumeroErro::AtualizacaoSemEdicao);
    const int i = indiceDe(campo);
    if (i < 0)
        throw erroNumerado(NumeroErro::ItemNaoEncontrado, campo);
    m_pendentes.insert(m_campos[i].nome.toUpper(), valor);
}

void Registros::Update() {
    if (m_edicao == Edicao::Nenhuma)
        throw erroNumerado(NumeroErro::AtualizacaoSemEdicao);
    QHash<QString, QVariant> valores;
    for (auto it = m_pendentes.cbegin(); it != m_pendentes.cend(); ++it)
        valores.insert(m_campos[indiceDe(it.key())].nome, it.value());
    if (m_edicao == Edicao::Editando) {
        // atualizar may change the hidden key in place, since the m_chaves element is passed by
        // reference.
        m_linhas[m_posicao] = m_gravador->atualizar(m_chaves[m_posicao], valores);
    } else {
        QVariant chave;
        // The inserted row is appended at the end together with its new key, and m_posicao does
        // not move.
        QVariantList linha = m_gravador->inserir(valores, chave);
        m_linhas.append(linha);
        m_chaves.append(chave);
    }
    m_pendentes.clear();
    m_edicao = Edicao::Nenhuma;
}

void Registros::CancelUpdate() {
    m_pendentes.clear();
    m_edicao = Edicao::Nenhuma;
}
