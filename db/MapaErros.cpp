/*
 * Turns native failures of the embedded SQLite engine and of a database server into the module's
 * error numbers and Portuguese texts. kTextos holds the texts, and descricaoErro fills them in.
 * erroDoSQLite and numeroDoServidor each walk an ordered rule table, and the first rule that
 * matches picks the number. For SQLite, the result code, the native message and the failing
 * statement can all decide the rule; for the server, only the SQLSTATE and the statement do.
 * erroDoServidor wraps the server's number in a two-entry list under 3146. All tables are constant
 * and no state is shared between calls.
 */
#include "MapaErros.h"

#include "ErroExecucao.h"

#include <QRegularExpression>
#include <sqlite3.h>

// The three run-time numbers have no row in kTextos, so descricaoErro hands them to
// textoErroExecucao; the build fails if these constants ever stop matching NumeroExecucao's.
static_assert(NumeroErro::Estouro == NumeroExecucao::Estouro &&
              NumeroErro::TipoIncompativel == NumeroExecucao::TiposIncompativeis &&
              NumeroErro::ObjetoNaoDefinido == NumeroExecucao::ObjetoNaoDefinido);

namespace {

// One message template; "%1" is replaced by the argument that descricaoErro receives.
struct TextoErro {
    long numero;
    const char* texto; // %1: the name the message cites
};

// Searched linearly by descricaoErro, so if a number appears twice, only its first row is ever
// used; a number missing here falls back to the run-time texts.
constexpr TextoErro kTextos[] = {
    {NumeroErro::ArquivoNaoEncontradoPrograma, "Arquivo não encontrado. (%1)"},
    {NumeroErro::ErroReservado, "Erro do mecanismo de banco de dados."},
    {NumeroErro::AtualizacaoSemEdicao, "Update ou CancelUpdate sem AddNew ou Edit."},
    {NumeroErro::NenhumRegistroAtual, "Nenhum registro atual."},
    {NumeroErro::ChaveDuplicada,
     "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores duplicados no "
     "índice, chave primária ou relação. Altere os dados no campo ou nos campos que contêm os dados "
     "duplicados, remova o índice ou redefina o índice para permitir entradas duplicadas e tente novamente."},
    {NumeroErro::ArquivoNaoEncontrado, "Não foi possível encontrar o arquivo '%1'."},
    {NumeroErro::SomenteLeitura, "Não é possível atualizar. O banco de dados ou o objeto é somente leitura."},
    {NumeroErro::SenhaInvalida, "Senha inválida."},
    {NumeroErro::TransacaoNaoIniciada,
     "Você tentou confirmar ou reverter uma transação sem antes iniciá-la."},
    {NumeroErro::ErroDiscoRede, "Erro de disco ou de rede."},
    {NumeroErro::NaoEBanco,
     "Não é possível abrir o banco de dados '%1'. Talvez ele não seja um banco de dados reconhecido "
     "pelo seu aplicativo ou o arquivo esteja corrompido."},
    {NumeroErro::SemPermissao,
     "O mecanismo de banco de dados não pode abrir o arquivo '%1'. Ele já está aberto exclusivamente "
     "por outro usuário ou você precisa de permissão para visualizar seus dados."},
    {NumeroErro::TabelaJaExiste, "A tabela '%1' já existe."},
    {NumeroErro::CampoDefinidoDuasVezes, "Não é possível definir o campo '%1' mais de uma vez."},
    {NumeroErro::ErroSintaxe, "Erro de sintaxe na expressão de consulta '%1'."},
    {NumeroErro::CaracteresAposFim, "Caracteres encontrados após o final da instrução SQL."},
    {NumeroErro::FalhaChamadaOdbc, "ODBC--falha na chamada."},
    {NumeroErro::FalhaConexaoOdbc, "ODBC--falha na conexão com '%1'."},
    {NumeroErro::DadosAlteradosPorOutro,
     "O mecanismo de banco de dados parou o processo porque você e outro usuário estão tentando alterar os "
     "mesmos dados ao mesmo tempo."},
    {NumeroErro::TabelaEntradaNaoEncontrada,
     "O mecanismo de banco de dados não encontrou a tabela ou consulta de entrada '%1'."},
    {NumeroErro::BancoBloqueado,
     "O mecanismo de banco de dados não pôde bloquear a tabela '%1' porque ela já está em uso por "
     "outra pessoa ou processo."},
    {NumeroErro::RegistroBloqueado, "Não foi possível atualizar; bloqueado no momento."},
    {NumeroErro::BloqueadoPorOutro, "Não foi possível atualizar; bloqueado por outro usuário ou processo."},
    {NumeroErro::TabelaBloqueada,
     "Não foi possível bloquear a tabela '%1'; ela está em uso por outro usuário ou processo."},
    {NumeroErro::ItemNaoEncontrado, "Item não encontrado nesta coleção. (%1)"},
    {NumeroErro::ChavePrimariaJaExiste, "Chave primária já existe."},
    {NumeroErro::IndiceJaExisteCatalogo, "O índice '%1' já existe."},
    {NumeroErro::CampoNaoAceitaNulo, "O campo '%1' não pode conter um valor nulo."},
    {NumeroErro::FormatoNaoReconhecido, "Formato de banco de dados não reconhecido '%1'."},
    {NumeroErro::AbertoExclusivamente,
     "Você tentou abrir um banco de dados que já está aberto exclusivamente por outro usuário ou "
     "processo ('%1')."},
    {NumeroErro::TabelaOuRestricaoNaoEncontrada, "Não foi possível localizar a tabela ou restrição '%1'."},
    {NumeroErro::IndiceNaoExiste, "Não há índice '%1'."},
    {NumeroErro::IndiceJaExiste, "A tabela já tem um índice chamado '%1'."},
    {NumeroErro::TabelaNaoExiste, "A tabela '%1' não existe."},
    {NumeroErro::CampoJaExiste, "O campo '%1' já existe na tabela."},
    {NumeroErro::CampoNaoExiste, "Não há campo '%1'."},
    {NumeroErro::ObjetoInvalido, "O objeto é inválido ou não está mais definido."},
};

// How a failure of the embedded engine reads: its result code and, for the generic code, the
// start of its message; some rules hold only for schema changes. The first match wins.
struct RegraSQLite {
    int codigo;         // primary result code (extended codes are folded to it unless listed)
    const char* padrao; // a pattern of the native message, or nullptr
    // The NumeroErro whose text descricaoErro builds when this rule wins.
    long numero;
    const char* comando = nullptr; // a pattern the failing statement must match, or nullptr
};

// Statements that change the schema.
const char kEstrutura[] = "^\\s*(?:CREATE|DROP|ALTER)\\b";

// Order decides the result: the schema-change BUSY/LOCKED rows must precede the generic ones, so
// "CREATE TABLE T" meeting SQLITE_BUSY gives 3211 while an UPDATE gives 3260. Likewise "no such
// table: main.T" gives 3376 on DROP TABLE, 3371 on another CREATE/DROP/ALTER, and 3078 on a
// SELECT.
const RegraSQLite kRegras[] = {
    // A schema change that meets another process's lock cannot lock the table it changes.
    {SQLITE_BUSY, nullptr, NumeroErro::BancoBloqueado, kEstrutura},
    {SQLITE_LOCKED, nullptr, NumeroErro::BancoBloqueado, kEstrutura},
    {SQLITE_ERROR, "^no such table: (?:main\\.)?(\\S+)", NumeroErro::TabelaNaoExiste,
     "^\\s*DROP\\s+TABLE\\b"},
    {SQLITE_ERROR, "^no such table: (?:main\\.)?(\\S+)", NumeroErro::TabelaOuRestricaoNaoEncontrada,
     kEstrutura},
    {SQLITE_CONSTRAINT_PRIMARYKEY, nullptr, NumeroErro::ChaveDuplicada},
    {SQLITE_CONSTRAINT_UNIQUE, nullptr, NumeroErro::ChaveDuplicada},
    {SQLITE_CONSTRAINT_NOTNULL, "^NOT NULL constraint failed: (\\S+)", NumeroErro::CampoNaoAceitaNulo},
    {SQLITE_BUSY, nullptr, NumeroErro::BloqueadoPorOutro},
    {SQLITE_LOCKED, nullptr, NumeroErro::BloqueadoPorOutro},
    {SQLITE_NOTADB, nullptr, NumeroErro::FormatoNaoReconhecido},
    {SQLITE_CORRUPT, nullptr, NumeroErro::NaoEBanco},
    {SQLITE_IOERR, nullptr, NumeroErro::ErroDiscoRede},
    {SQLITE_FULL, nullptr, NumeroErro::ErroDiscoRede},
    {SQLITE_READONLY, nullptr, NumeroErro::SomenteLeitura},
    {SQLITE_PERM, nullptr, NumeroErro::SemPermissao},
    {SQLITE_AUTH, nullptr, NumeroErro::SemPermissao},
    {SQLITE_CANTOPEN, nullptr, NumeroErro::SemPermissao},
    {SQLITE_ERROR, "^table (\\S+) already exists", NumeroErro::TabelaJaExiste},
    {SQLITE_ERROR, "^no such table: (\\S+)", NumeroErro::TabelaEntradaNaoEncontrada},
    {SQLITE_ERROR, "^index (\\S+) already exists", NumeroErro::IndiceJaExiste},
    {SQLITE_ERROR, "^no such index: (\\S+)", NumeroErro::IndiceNaoExiste},
    {SQLITE_ERROR, "^duplicate column name: (\\S+)", NumeroErro::CampoJaExiste},
    {SQLITE_ERROR, "^no such column: \"?([^\"]+)\"?", NumeroErro::CampoNaoExiste},
    {SQLITE_ERROR, "^(?:near|incomplete input|unrecognized token)(.*)", NumeroErro::ErroSintaxe},
};

// How a failure of the database server reads: its SQLSTATE (five characters, or a two-character
// class) and, where one SQLSTATE means different things for different statements, a pattern of
// the statement. The first match wins; the numbers are those the module's decisions are keyed on.
struct RegraServidor {
    // Compared as a prefix, so a two-character class such as "08" covers 08001, 08003 and 08006.
    // Specific codes must therefore come before their class, as "53100" does before "53".
    const char* sqlstate;
    // Matched case-insensitively with the dot crossing newlines, so a multi-line ALTER INDEX …
    // RENAME still matches.
    const char* instrucao; // a pattern of the failed statement, or nullptr
    long numero;
};

// Matches ALTER INDEX … RENAME or RENAME COLUMN, but not ALTER TABLE … RENAME TO.
const char kRenomearIndiceOuColuna[] = R"(\bALTER\s+INDEX\b.*\bRENAME\b|\bRENAME\s+COLUMN\b)";

// Within one SQLSTATE, the rows with a statement pattern come before the catch-all row. For 42P01,
// "ALTER TABLE T RENAME COLUMN A TO B" gives 15248, "ALTER TABLE T RENAME TO U" gives 15225, and
// "SELECT * FROM T" falls to 208.
const RegraServidor kRegrasServidor[] = {
    // Rows: duplicates, the deadlock victim (and its cousin, a serialization failure: both ask for
    // the transaction to be run again), locks and time-outs (the busy class).
    {"23505", nullptr, NumeroErro::ChaveDuplicadaServidor},
    {"40P01", nullptr, NumeroErro::VitimaDeadlock},
    {"40001", nullptr, NumeroErro::VitimaDeadlock},
    {"55P03", nullptr, NumeroErro::RegistroBloqueado},
    {"57014", nullptr, NumeroErro::RegistroBloqueado},
    // Space.
    {"53100", nullptr, NumeroErro::BancoCheio},
    {"53", nullptr, NumeroErro::BancoSemRecursos},
    // The connection: broken, or the server ended the session.
    {"08", nullptr, NumeroErro::ConexaoReiniciada},
    {"57P01", nullptr, NumeroErro::ConexaoReiniciada},
    {"57P02", nullptr, NumeroErro::ConexaoReiniciada},
    {"57P03", nullptr, NumeroErro::ConexaoReiniciada},
    // Schema changes: what is already in place, or already gone.
    {"42P07", R"(\bRENAME\b)", NumeroErro::NomeJaEmUso},
    {"42P07", R"(\bCREATE\s+(UNIQUE\s+)?INDEX\b)", NumeroErro::IndiceJaExisteServidor},
    {"42P07", nullptr, NumeroErro::ObjetoJaExiste},
    {"42701", R"(\bRENAME\b)", NumeroErro::NomeJaEmUso},
    {"42701", nullptr, NumeroErro::ColunaJaExiste},
    {"42703", R"(\bRENAME\b)", NumeroErro::NomeAmbiguo},
    {"42703", R"(\bALTER\s+TABLE\b)", NumeroErro::ColunaNaoExiste},
    {"42703", nullptr, NumeroErro::ColunaInvalida},
    {"42704", R"(\bDROP\s+INDEX\b)", NumeroErro::ObjetoNaoExiste},
    {"42704", nullptr, NumeroErro::NaoEhRestricao},
    {"42P01", R"(\bDROP\s+(TABLE|INDEX)\b)", NumeroErro::ObjetoNaoExiste},
    {"42P01", kRenomearIndiceOuColuna, NumeroErro::NomeAmbiguo},
    {"42P01", R"(\bRENAME\b)", NumeroErro::NomeNaoEncontrado},
    {"42P01", R"(\bALTER\s+TABLE\b)", NumeroErro::ObjetoNaoEncontrado},
    {"42P01", nullptr, NumeroErro::ObjetoInvalidoServidor},
    {"42P16", nullptr, NumeroErro::JaTemIndiceAgrupado},
    // The rest of what a statement can do wrong.
    {"42601", nullptr, NumeroErro::ErroSintaxeServidor},
    {"42883", nullptr, NumeroErro::FuncaoDesconhecida},
    {"42501", nullptr, NumeroErro::PermissaoNegada},
    {"23502", nullptr, NumeroErro::NuloNaoPermitido},
    {"23503", nullptr, NumeroErro::RestricaoViolada},
    {"23514", nullptr, NumeroErro::RestricaoViolada},
    {"22001", nullptr, NumeroErro::TextoTruncado},
    {"22003", nullptr, NumeroErro::EstouroAritmetico},
    {"22012", nullptr, NumeroErro::DivisaoPorZero},
    {"22007", nullptr, NumeroErro::DataInvalida},
    {"22008", nullptr, NumeroErro::DataInvalida},
    {"22P02", nullptr, NumeroErro::ConversaoInvalida},
};

// Builds the expression anew on each call and matches case-insensitively; without the multiline
// option, "^" anchors only at the start of the whole statement.
bool comandoCasa(const char* padrao, const QString& sql) {
    return QRegularExpression(QString::fromUtf8(padrao), QRegularExpression::CaseInsensitiveOption)
        .match(sql)
        .hasMatch();
}

} // namespace

// Missing numbers fall through to textoErroExecucao, so the run-time numbers read the same here as
// where the run-time raises them.
QString descricaoErro(long numero, const QString& argumento) {
    for (const TextoErro& t : kTextos)
        if (t.numero == numero) {
            const QString texto = QString::fromUtf8(t.texto);
            // A trailing " (%1)" is dropped whole when there is no name to cite: "Item não
            // encontrado nesta coleção. (%1)" with an empty argument becomes "Item não encontrado
            // nesta coleção.". A quoted "'%1'" is not dropped and becomes "''".
            if (argumento.isEmpty() && texto.endsWith(QLatin1String(" (%1)")))
                return texto.chopped(5);
            // arg is called only on templates that contain "%1"; the others are returned
            // unchanged.
            return texto.contains(QLatin1String("%1")) ? texto.arg(argumento) : texto;
        }
    return textoErroExecucao(numero);
}

// Pairs the number with the same text descricaoErro gives it.
ErroBanco erroNumerado(long numero, const QString& argumento) {
    return ErroBanco(numero, descricaoErro(numero, argumento));
}

ErroBanco erroDoSQLite(int codigoEstendido, const QString& mensagemNativa, const QString& caminho,
                       const QString& sql) {
    // The low eight bits of an extended code are its primary code, so SQLITE_BUSY_SNAPSHOT (517)
    // folds to SQLITE_BUSY (5), and rows keyed on a primary code also catch its extended variants.
    const int primario = codigoEstendido & 0xFF;
    for (const RegraSQLite& r : kRegras) {
        // A row keyed on an extended code, such as SQLITE_CONSTRAINT_UNIQUE, matches only that
        // exact code. This keeps CHECK and FOREIGNKEY failures away from ChaveDuplicada.
        if (r.codigo != codigoEstendido && r.codigo != primario)
            continue;
        // With an empty sql, no statement pattern matches, so the schema-only rows are skipped and
        // the generic rows apply.
        if (r.comando && !comandoCasa(r.comando, sql))
            continue;
        if (r.codigo > 0xFF && r.codigo != codigoEstendido)
            continue;
        // Open failures cite the file: SQLITE_CORRUPT with caminho "T.mdb" reads "Não é possível
        // abrir o banco de dados 'T.mdb'. …".
        QString argumento = caminho;
        if (r.padrao) {
            const QRegularExpression re(QString::fromUtf8(r.padrao));
            const auto m = re.match(mensagemNativa);
            // If the message does not fit the pattern, the search moves on; a SQLITE_ERROR that no
            // pattern recognises ends under ErroReservado.
            if (!m.hasMatch())
                continue;
            // The first capture becomes the cited name. For `near "FROM": syntax error` it is
            // `"FROM": syntax error`, and for "no such column: \"A\"" it is A, without the quotes.
            argumento = m.captured(1).trimmed();
        }
        QString texto = descricaoErro(r.numero, argumento);
        // The engine's own words are kept in brackets, as in "Não foi possível atualizar;
        // bloqueado por outro usuário ou processo. [database is locked]". They are left out when
        // empty or when they are exactly the cited name.
        if (argumento != mensagemNativa && !mensagemNativa.isEmpty())
            texto += QStringLiteral(" [") + mensagemNativa + u']';
        return ErroBanco(r.numero, texto);
    }
    // Anything else keeps the engine's own words under the engine's "reserved error" number.
    return mensagemNativa.isEmpty() ? erroNumerado(NumeroErro::ErroReservado)
                                    : ErroBanco(NumeroErro::ErroReservado, mensagemNativa);
}

// Example: "53300" fails "53100", then matches the class "53" and gives BancoSemRecursos. "40002"
// matches no row and gets ErroServidor.
long numeroDoServidor(const QString& sqlstate, const QString& sql) {
    for (const RegraServidor& r : kRegrasServidor) {
        if (!sqlstate.startsWith(QLatin1String(r.sqlstate)))
            continue;
        if (r.instrucao) {
            // The expression is built per rule tried; only rows whose SQLSTATE prefix already
            // matched pay for it.
            const QRegularExpression re(QString::fromUtf8(r.instrucao),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
            if (!re.match(sql).hasMatch())
                continue;
        }
        return r.numero;
    }
    return NumeroErro::ErroServidor;
}

// The returned error carries 3146 and its text as its own number. Its list holds the server's
// error first, under the number from numeroDoServidor, and then 3146 again.
ErroBanco erroDoServidor(const QString& sqlstate, const QString& mensagemNativa, const QString& sql) {
    const QString chamada = descricaoErro(NumeroErro::FalhaChamadaOdbc);
    const ErroMotor doServidor{numeroDoServidor(sqlstate, sql),
                               QStringLiteral("[PostgreSQL][SQLSTATE %1] %2").arg(sqlstate, mensagemNativa)};
    return ErroBanco(NumeroErro::FalhaChamadaOdbc, chamada,
                     {doServidor, {NumeroErro::FalhaChamadaOdbc, chamada}});
}
