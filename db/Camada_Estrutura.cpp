// Schema change queue and its execution: changes are queued by kind and run together, tables
// first, then columns, then indexes, each as the statements of the open dialect.

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "EstruturaSQL.h"
#include "MapaErros.h"

using EstruturaSQL::Fila;
using EstruturaSQL::Mudanca;
using EstruturaSQL::Passo;

namespace {

// Spells a flag the way the index conformity messages show it.
QString verdadeiroFalso(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Index names are matched without regard to case; the pointer points into t and is null when the
// table has no such index.
const DefIndice* indiceDe(const DefTabela& t, const QString& nome) {
    for (const DefIndice& i : t.indices)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// How one change of an execution ended.
enum class Desfecho { Feito, Repetir, Interromper };

} // namespace

// --- Queuing ------------------------------------------------------------------------------------

void Camada_BaseDados::Est_Tabela_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                                        bool vIgnorarErro) {
    // Table changes are only queued here: operation 0 creates, 1 deletes and 2 renames; nothing
    // runs until ESTRUTURA_Executar.
    Camada_BaseDados_Estrutura r;
    r.AddTabela(0, vTabela, vCamposSeparadosPorVirgula, QString(), vIgnorarErro);
    EstruturaTabela.append(r);
}

void Camada_BaseDados::Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddTabela(1, vTabela, QString(), QString(), vIgnorarErro);
    EstruturaTabela.append(r);
}

void Camada_BaseDados::Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino,
                                              bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddTabela(2, vTabela, QString(), vTabelaDestino, vIgnorarErro);
    EstruturaTabela.append(r);
}

// Column operations are 0 create, 1 delete, 2 rename, 3 default value and 4 size; all go to the
// column queue.
void Camada_BaseDados::Est_Campo_Criar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddCampo(0, vTabela, vCampo, QString(), QString(), false, vIgnorarErro);
    EstruturaCampo.append(r);
}

void Camada_BaseDados::Est_Campo_Deletar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddCampo(1, vTabela, vCampo, QString(), QString(), false, vIgnorarErro);
    EstruturaCampo.append(r);
}

void Camada_BaseDados::Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem,
                                             const QString& vCampoDestino, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddCampo(2, vTabela, vCampoOrigem, vCampoDestino, QString(), false, vIgnorarErro);
    EstruturaCampo.append(r);
}

void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo,
                                                    const QString& vValorPadrao, bool vCampoTexto,
                                                    bool vIgnorarErro) {
    // The text flag travels with the record, so the dialect's step builder can tell a text default
    // from any other.
    Camada_BaseDados_Estrutura r;
    r.AddCampo(3, vTabela, vCampo, QString(), vValorPadrao, vCampoTexto, vIgnorarErro);
    EstruturaCampo.append(r);
}

void Camada_BaseDados::Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo, int vTamanho,
                                                bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    // The new size is stored in the destination slot in parentheses, with the text flag set: a
    // size of 30 becomes "(30)".
    r.AddCampo(4, vTabela, vCampo, u'(' + QString::number(vTamanho) + u')', QString(), true, vIgnorarErro);
    EstruturaCampo.append(r);
}

void Camada_BaseDados::Est_Indice_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                                        const QString& vIndice, bool vUnico, bool vPrimario,
                                        bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    // Index operations are 0 create, 1 delete and 2 rename; for a creation the column list goes in
    // the destination slot.
    r.AddIndice(0, vTabela, vIndice, vCamposSeparadosPorVirgula, vUnico, vPrimario, QString(), vIgnorarErro);
    EstruturaIndice.append(r);
}

void Camada_BaseDados::Est_Indice_Deletar(const QString& vTabela, const QString& vIndice, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddIndice(1, vTabela, vIndice, QString(), false, false, QString(), vIgnorarErro);
    EstruturaIndice.append(r);
}

void Camada_BaseDados::Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem,
                                              const QString& vIndiceDestino, bool vIgnorarErro) {
    Camada_BaseDados_Estrutura r;
    r.AddIndice(2, vTabela, vIndiceOrigem, QString(), false, false, vIndiceDestino, vIgnorarErro);
    EstruturaIndice.append(r);
}

// Gives the Criado flag of the first queued column change that matches exactly (case-sensitive);
// false when none matches. Est_Indice_Criado works the same way on the index queue.
bool Camada_BaseDados::Est_Campo_Criado(int vTipoOperacao, const QString& vTabela,
                                        const QString& vCampo) const {
    for (const Camada_BaseDados_Estrutura& r : EstruturaCampo)
        if (r.TipoOperacao == vTipoOperacao && r.Tabela == vTabela && r.Campo == vCampo)
            return r.Criado;
    return false;
}

bool Camada_BaseDados::Est_Indice_Criado(int vTipoOperacao, const QString& vTabela,
                                         const QString& vIndice) const {
    for (const Camada_BaseDados_Estrutura& r : EstruturaIndice)
        if (r.TipoOperacao == vTipoOperacao && r.Tabela == vTabela && r.Indice == vIndice)
            return r.Criado;
    return false;
}

QString Camada_BaseDados::Est_TrocarTipoCampo(const QString& vCampo) const {
    return dialeto().trocarTipoCampo(vCampo);
}

// --- Execution ------------------------------------------------------------------------------------

namespace {

// Runs one step that the dialect built; each action reads its arguments by position from
// passo.argumentos, which must hold as many as that action uses.
void executarPasso(Camada_BaseDados& camada, const Passo& passo) {
    using A = Passo::Acao;
    MotorBanco& motor = *camada.BancoDados;
    const QStringList& a = passo.argumentos;
    switch (passo.acao) {
    case A::Sql: {
        QString sql = passo.sql;
        camada.COMANDO_Executar(sql, true, false, false, 270);
        break;
    }
    case A::RenomearTabela:
        motor.renomearTabela(a[0], a[1]);
        break;
    case A::RenomearCampo:
        motor.renomearCampo(a[0], a[1], a[2]);
        break;
    case A::DefinirValorPadrao:
        motor.definirValorPadrao(a[0], a[1], a[2]);
        break;
    case A::AlterarTipoCampo:
        motor.alterarTipoCampo(a[0], a[1], a[2]);
        break;
    case A::RenomearIndice:
        motor.renomearIndice(a[0], a[1], a[2]);
        break;
    // Nothing is checked when the table does not exist. When the requested index already exists as
    // a real index, the creation statement itself will report that. Otherwise any explicit primary
    // index stops the change.
    case A::VerificarPrimario: {
        // The embedded engine has no primary index of its own to refuse a second one.
        // A counter column's key is no index: the new primary index takes its place.
        const auto def = motor.tabela(a[0]);
        if (!def)
            break;
        if (const DefIndice* existente = indiceDe(*def, a[1]); existente && !existente->implicito)
            break;
        for (const DefIndice& i : def->indices)
            if (i.primario && !i.implicito)
                throw erroNumerado(NumeroErro::ChavePrimariaJaExiste);
        break;
    }
    // Both the table and the index must exist before a rename or delete acts on them.
    case A::VerificarIndice: {
        const auto def = motor.tabela(a[0]);
        if (!def)
            throw erroNumerado(NumeroErro::TabelaOuRestricaoNaoEncontrada, a[0]);
        if (!indiceDe(*def, a[1]))
            throw erroNumerado(NumeroErro::IndiceNaoExiste, a[1]);
        break;
    }
    case A::MarcarIndice:
        // The third argument "1" turns the mark on; any other text turns it off.
        motor.marcarIndice(a[0], a[1], a[2] == u"1", false);
        break;
    case A::VincularTabela:
        camada.Est_Tabela_Vincular(a[0]);
        break;
    case A::IndiceAusente:
        // "Already exists" means: on this table, whatever other tables call their indexes.
        if (camada.Existe_Indice(a[0], a[1]))
            throw erroDoServidor(QStringLiteral("42P07"),
                                 QStringLiteral("o índice \"%1\" já existe").arg(a[1]), passo.sql);
        break;
    case A::AdotarIndice: {
        // An index the table got under another server-side name (made by the suite itself) takes
        // the name the next statement acts on; no other table's index is ever touched.
        const QString noServidor = camada.Est_Indice_NomeNoServidor(a[0], a[1]);
        const QString nome = EstruturaSQL::nomeIndiceServidor(a[0], a[1]);
        if (noServidor.isEmpty() || noServidor == nome)
            break;
        // The server-side name is quoted, with embedded double quotes doubled; the comment stores
        // the suite's own index name on the index.
        QString sql = QStringLiteral("ALTER INDEX \"") +
                      QString(noServidor).replace(u'"', QStringLiteral("\"\"")) +
                      QStringLiteral("\" RENAME TO ") + nome + QStringLiteral("; COMMENT ON INDEX ") + nome +
                      QStringLiteral(" IS ") + camada.textoSql(a[1]);
        camada.COMANDO_Executar(sql, true, false, false, 270);
        break;
    }
    }
}

// The existing primary index of the table that a failed statement names (the word after its first
// " ON ") is dropped so that the statement can run again; false when there is none or it cannot go.
bool excluirChavePrimariaExistente(MotorBanco& motor, const QString& sql) {
    // The table is the word after the first " ON ": in "CREATE UNIQUE INDEX PK ON T (A)" the rest
    // is "T (A)", cut to "T" at the first space. Any database error here gives false.
    const qsizetype on = sql.indexOf(QStringLiteral(" ON "));
    if (on < 0)
        return false;
    QString tabela = sql.mid(on + 4);
    const qsizetype branco = tabela.indexOf(u' ');
    if (branco >= 0)
        tabela.truncate(branco);
    try {
        const auto def = motor.tabela(tabela);
        if (!def)
            return false;
        for (const DefIndice& i : def->indices)
            if (i.primario && !i.implicito) {
                // Index names are one namespace in the file, so the name alone says which.
                motor.executar(QStringLiteral("DROP INDEX ") + i.nome);
                return true;
            }
    } catch (const ErroBanco&) {
    }
    return false;
}

// In the file index names are shared by all tables: "already exists" means the change is in place
// only when the index that exists is this table's.
bool nomeDeIndiceDeOutraTabela(Camada_BaseDados& camada, Mudanca mudanca, long numero,
                               const Camada_BaseDados_Estrutura& r) {
    // Only applies to dialects whose index names are unique across the whole file, and only to an
    // "already exists" error on an index creation. It returns true when this table has no such
    // index, or has only an implicit one, so the error is not taken as the change being in place.
    if (!camada.dialeto().indicesDeNomeUnico() || mudanca != Mudanca::CriarIndice ||
        numero != NumeroErro::IndiceJaExiste)
        return false;
    // A counter column's key has no index of its own: it is not the index asked for.
    const auto def = camada.BancoDados->tabela(r.Tabela);
    const DefIndice* existente = def ? indiceDe(*def, r.Indice) : nullptr;
    return !existente || existente->implicito;
}

// Runs the steps of one change. Its failures that only say the change is in place, and every
// failure of a change queued to ignore them, are skipped; a locked database asks whether to start
// the execution over; anything else is reported and stops the execution.
Desfecho executarMudanca(Camada_BaseDados& camada, Camada_BaseDados_Estrutura& registro, Mudanca mudanca,
                         bool vMostrarErro) {
    const bool ignorar = registro.IgnorarErro;
    const Dialeto& dialeto = camada.dialeto();
    // The error number is cleared first, so a change that ends with no reported error leaves it at
    // 0.
    camada.ErroNumero = 0;
    const QList<Passo> lista =
        dialeto.passos(registro, mudanca, [&](const QString& v) { return camada.textoSql(v); });
    bool semFalha = true;
    for (const Passo& passo : lista) {
        // Once a step of this change fails, every later step marked as depending on earlier ones
        // is skipped.
        if (passo.dependeDoAnterior && !semFalha)
            continue;
        // The change is marked created before the linking step runs, so the mark stays even if
        // linking then fails.
        if (passo.acao == Passo::Acao::VincularTabela)
            registro.Criado = true;
        // A step is only tried again after an existing primary index has been dropped; every other
        // path leaves this loop or returns.
        for (;;) {
            try {
                executarPasso(camada, passo);
                break;
            } catch (const ErroBanco& e) {
                semFalha = false;
                long numero = e.numero;
                QString descricao = e.descricao;
                // When the dialect finds the engine's own error inside the exception, its number
                // and text replace the exception's for every decision below.
                if (const ErroMotor* motor = dialeto.erroDoMotor(e)) {
                    numero = motor->numero;
                    descricao = motor->descricao;
                }
                if (dialeto.substituiChavePrimaria(numero) &&
                    excluirChavePrimariaExistente(*camada.BancoDados, passo.sql)) {
                    semFalha = true;
                    continue;
                }
                bool relatar = false;
                if (dialeto.bancoBloqueado(numero)) {
                    if (MsgBox(QStringLiteral(
                                   "As modificações na base de dados não puderam ser efetuadas pois a base "
                                   "de dados está ocupada!\r\n\r\nGostaria de tentar fazer a operação "
                                   "novamente?"),
                               Estilo::RepetirCancelar + Estilo::Critico) == Resposta::Repetir)
                        return Desfecho::Repetir;
                    // When the user cancels a retry, the lock is always reported, even for a
                    // change queued to ignore errors.
                    relatar = true;
                }
                const bool noLugar = dialeto.tolerado(mudanca, numero) &&
                                     !nomeDeIndiceDeOutraTabela(camada, mudanca, numero, registro);
                // A skipped failure moves on to the next step, with semFalha now false.
                if (!relatar && (ignorar || noLugar))
                    break;
                // The error is loaded from the exception first, then its number and text are
                // replaced with the engine's.
                camada.Erro_Carregar(e);
                camada.ErroNumero = numero;
                camada.ErroDescricao = descricao;
                camada.Erro_Tratar(vMostrarErro, QStringLiteral("Camada_BaseDados.ESTRUTURA_Executar"),
                                   EstruturaSQL::descricao(registro, mudanca), true, false, true, QString());
                return Desfecho::Interromper;
            }
        }
    }
    // Reached even when failures were skipped, so Criado is true for a change that was ignored or
    // was already in place.
    registro.Criado = true;
    return Desfecho::Feito;
}

} // namespace

// Runs the three queues in order: tables, then columns, then indexes. Nothing happens and the
// queues are kept while the database is closed. A queue is cleared only after all of its changes
// are finished.
void Camada_BaseDados::ESTRUTURA_Executar(bool vMostrarErro) {
    if (!aberto())
        return;
    struct Fase {
        QList<Camada_BaseDados_Estrutura> Camada_BaseDados::*fila;
        Fila tipo;
    };
    // Pointers to members let one loop walk all three queues.
    const Fase fases[] = {{&Camada_BaseDados::EstruturaTabela, Fila::Tabela},
                          {&Camada_BaseDados::EstruturaCampo, Fila::Campo},
                          {&Camada_BaseDados::EstruturaIndice, Fila::Indice}};
    // A retry after a locked database starts over; the phases already done have empty queues.
    bool repetir = true;
    while (repetir) {
        repetir = false;
        for (const Fase& fase : fases) {
            // On a retry, the current queue runs again from its first change, including changes
            // that already succeeded.
            QList<Camada_BaseDados_Estrutura>& fila = this->*fase.fila;
            for (qsizetype i = 0; i < fila.size(); ++i) {
                const Mudanca mudanca = EstruturaSQL::mudancaDe(fase.tipo, fila[i].TipoOperacao);
                // A change with no known kind is passed over, but it stays in the queue until the
                // queue is cleared.
                if (mudanca == Mudanca::Nenhuma)
                    continue;
                const Desfecho desfecho = executarMudanca(*this, fila[i], mudanca, vMostrarErro);
                if (desfecho == Desfecho::Interromper)
                    return;
                if (desfecho == Desfecho::Repetir) {
                    repetir = true;
                    break;
                }
            }
            if (repetir)
                break;
            fila.clear();
        }
    }
    // The table links are refreshed only after every queue has run to the end.
    Est_Tabela_AtualizarVinculos();
}

// --- Index conformity -------------------------------------------------------------------------------

bool Camada_BaseDados::Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice,
                                                   QString& vDetalhe, bool vPrimario, bool vUnico,
                                                   bool vIgnorarNulos) {
    // Gives true whenever there is nothing to compare. On a mismatch it appends to vDetalhe,
    // without clearing it, the first difference in the order primary, unique, ignore-nulls, for
    // example "Unique: False <> True", and gives false. A database error is shown and gives false.
    try {
        // With no database there is nothing the queued index could differ from.
        if (!aberto())
            return true;
        // On the server the indexes are those of the linked table there.
        const auto def = definicaoTabela(vTabela);
        // A table with no indexes at all, or without this index, counts as conforming.
        if (!def || def->indices.isEmpty())
            return true;
        const DefIndice* indice = indiceDe(*def, vIndice);
        if (!indice)
            return true;
        const struct {
            const char* rotulo;
            bool atual;
            bool desejado;
        } flags[] = {{"Primary: ", indice->primario, vPrimario},
                     {"Unique: ", indice->unico, vUnico},
                     {"IgnoreNulls: ", indice->ignorarNulos, vIgnorarNulos}};
        for (const auto& f : flags)
            if (f.atual != f.desejado) {
                vDetalhe += QLatin1String(f.rotulo) + verdadeiroFalso(f.atual) + QStringLiteral(" <> ") +
                            verdadeiroFalso(f.desejado);
                return false;
            }
        return true;
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                   e.descricao + QStringLiteral("\r\nCamada_BaseDados.Func_Tabela_tem_este_Indice"),
               Estilo::OK);
        return false;
    }
}

// Each queued creation whose index on the database differs gets a delete of its own, with errors
// ignored and not shown. Each such execution also runs whatever table and column changes are
// queued, since ESTRUTURA_Executar walks all three queues.
void Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString& vRelatorio) {
    // Every queued creation is examined, and the creations stay queued afterwards, so that the
    // caller's next execution builds anew each index that had to go.
    const QList<Camada_BaseDados_Estrutura> fila = EstruturaIndice;
    QList<Camada_BaseDados_Estrutura> restantes;
    bool excluiu = false;
    try {
        for (const Camada_BaseDados_Estrutura& r : fila) {
            if (r.TipoOperacao != 0)
                continue;
            QString detalhe;
            if (Func_Tabela_tem_este_Indice(r.Tabela, r.Indice, detalhe, r.Primario, r.Unico, false))
                continue;
            EstruturaIndice.clear();
            Est_Indice_Deletar(r.Tabela, r.Indice, true);
            ESTRUTURA_Executar(false);
            // What the delete left in the index queue (an interrupted delete) is kept, so that it
            // runs before the original creations.
            restantes += EstruturaIndice;
            EstruturaIndice.clear();
            excluiu = true;
            // The report gets one line per deleted index, for example "Deletar Índice não
            // conforme. (T.IX) - {Unique: True; Primario: False; IgnoreNulls: False} => Unique:
            // False <> True".
            if (!vRelatorio.isEmpty())
                vRelatorio += QStringLiteral("\r\n");
            vRelatorio += QStringLiteral("Deletar Índice não conforme. (") + r.Tabela + u'.' + r.Indice +
                          QStringLiteral(") - {Unique: ") + verdadeiroFalso(r.Unico) +
                          QStringLiteral("; Primario: ") + verdadeiroFalso(r.Primario) +
                          QStringLiteral("; IgnoreNulls: ") + verdadeiroFalso(false) +
                          QStringLiteral("} => ") + detalhe;
        }
    } catch (const ErroBanco& e) {
        MsgBox(
            QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                e.descricao +
                QStringLiteral(
                    "\r\nCamada_BaseDados.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar"),
            Estilo::OK);
    }
    // With no index deleted, the queue is left as it was; otherwise what the deletes left comes
    // first, followed by the whole original queue.
    if (excluiu)
        EstruturaIndice = restantes + fila;
}
