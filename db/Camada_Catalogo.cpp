// Catalogue lookups: questions about the open database's schema, answered without running SQL.
// A failed lookup, whatever its cause, is a negative answer.

#include "Camada_BaseDados.h"

namespace {

// Scans the fields in order and matches names ignoring case, so the first field that matches wins.
// It returns null when none matches. The pointer points into t and is valid only while t lives.
const DefCampo* campoDe(const DefTabela& t, const QString& nome) {
    for (const DefCampo& c : t.campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// This is the same first-match, case-insensitive scan as campoDe, run over the indexes. The
// pointer is valid only while t lives.
const DefIndice* indiceDe(const DefTabela& t, const QString& nome) {
    for (const DefIndice& i : t.indices)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

} // namespace

// A closed database or any ErroBanco from the engine gives nullopt. That is why every lookup below
// reads a failure as "absent". A linked table asked for with comEstrutura gets the definition from
// definicaoVinculada instead of the one the engine returned.
std::optional<DefTabela> Camada_BaseDados::definicaoTabela(const QString& vTabela, bool comEstrutura) {
    if (!aberto())
        return std::nullopt;
    try {
        auto def = BancoDados->tabela(vTabela);
        if (def && def->vinculada() && comEstrutura)
            return definicaoVinculada(*def);
        return def;
    } catch (const ErroBanco&) {
        return std::nullopt;
    }
}

// A linked table exists when the file has its link, whether or not the server answers.
bool Camada_BaseDados::Existe_Tabela(const QString& vTabela) {
    return definicaoTabela(vTabela, false).has_value();
}

bool Camada_BaseDados::Existe_Campo(const QString& vTabela, const QString& vCampo) {
    const auto t = definicaoTabela(vTabela);
    // A missing table and a missing field both give false.
    return t && campoDe(*t, vCampo);
}

bool Camada_BaseDados::Existe_Indice(const QString& vTabela, const QString& vIndice) {
    const auto t = definicaoTabela(vTabela);
    return t && indiceDe(*t, vIndice);
}

QString Camada_BaseDados::Est_Indice_NomeNoServidor(const QString& vTabela, const QString& vIndice) {
    const auto t = definicaoTabela(vTabela);
    const DefIndice* i = t ? indiceDe(*t, vIndice) : nullptr;
    if (!i)
        return {};
    // When no engine name is recorded, the catalogue name is used. A missing table or index gives
    // an empty string.
    return i->nomeNoMotor.isEmpty() ? i->nome : i->nomeNoMotor;
}

bool Camada_BaseDados::Existe_Indice_PrimarioExclusivo(const QString& vTabela, const QString& vIndice) {
    const auto t = definicaoTabela(vTabela);
    const DefIndice* i = t ? indiceDe(*t, vIndice) : nullptr;
    // Both flags are needed, so a primary index that is not unique answers false.
    return i && i->primario && i->unico;
}

int Camada_BaseDados::Tamanho_Campo(const QString& vTabela, const QString& vCampo) {
    const auto t = definicaoTabela(vTabela);
    const DefCampo* c = t ? campoDe(*t, vCampo) : nullptr;
    // 0 stands for "not found", so a caller cannot tell a missing field from one whose size is 0.
    return c ? c->tamanho : 0;
}

long Camada_BaseDados::Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo) {
    const auto t = definicaoTabela(vTabela);
    const DefCampo* c = t ? campoDe(*t, vCampo) : nullptr;
    // As with Tamanho_Campo, 0 covers a missing table or field as well as a real type code of 0.
    return c ? c->tipo : 0;
}
