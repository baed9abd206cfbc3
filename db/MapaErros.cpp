#include "MapaErros.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

struct TextoErro {
    long numero;
    const char* texto; // %1: the name the message cites
};

constexpr TextoErro kTextos[] = {
    {6, "Estouro."},
    {13, "Tipo incompatível."},
    {53, "Arquivo não encontrado. (%1)"},
    {91, "A variável do objeto ou a variável do bloco With não foi definida."},
    {3021, "Nenhum registro atual."},
    {3022,
     "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores duplicados no "
     "índice, chave primária ou relação. Altere os dados no campo ou nos campos que contêm os dados "
     "duplicados, remova o índice ou redefina o índice para permitir entradas duplicadas e tente novamente."},
    {3024, "Não foi possível encontrar o arquivo '%1'."},
    {3027, "Não é possível atualizar. O banco de dados ou o objeto é somente leitura."},
    {3031, "Senha inválida."},
    {3043, "Erro de disco ou de rede."},
    {3049, "Não é possível abrir o banco de dados '%1'. Talvez ele não seja um banco de dados reconhecido "
           "pelo seu aplicativo ou o arquivo esteja corrompido."},
    {3051, "O mecanismo de banco de dados não pode abrir o arquivo '%1'. Ele já está aberto exclusivamente "
           "por outro usuário ou você precisa de permissão para visualizar seus dados."},
    {3010, "A tabela '%1' já existe."},
    {3191, "Não é possível definir o campo '%1' mais de uma vez."},
    {3075, "Erro de sintaxe na expressão de consulta '%1'."},
    {3142, "Caracteres encontrados após o final da instrução SQL."},
    {3146, "ODBC--falha na chamada."},
    {3151, "ODBC--falha na conexão com '%1'."},
    {3197,
     "O mecanismo de banco de dados parou o processo porque você e outro usuário estão tentando alterar os "
     "mesmos dados ao mesmo tempo."},
    {3078, "O mecanismo de banco de dados não encontrou a tabela ou consulta de entrada '%1'."},
    {3211, "O mecanismo de banco de dados não pôde bloquear a tabela '%1' porque ela já está em uso por "
           "outra pessoa ou processo."},
    {3218, "Não foi possível atualizar; bloqueado no momento."},
    {3260, "Não foi possível atualizar; bloqueado por outro usuário ou processo."},
    {3262, "Não foi possível bloquear a tabela '%1'; ela está em uso por outro usuário ou processo."},
    {3265, "Item não encontrado nesta coleção. (%1)"},
    {3283, "Chave primária já existe."},
    {3284, "O índice '%1' já existe."},
    {3314, "O campo '%1' não pode conter um valor nulo."},
    {3343, "Formato de banco de dados não reconhecido '%1'."},
    {3356, "Você tentou abrir um banco de dados que já está aberto exclusivamente por outro usuário ou "
           "processo ('%1')."},
    {3371, "Não foi possível localizar a tabela ou restrição '%1'."},
    {3372, "Não há índice '%1'."},
    {3375, "A tabela já tem um índice chamado '%1'."},
    {3376, "A tabela '%1' não existe."},
    {3380, "O campo '%1' já existe na tabela."},
    {3381, "Não há campo '%1'."},
};

// How a failure of the embedded engine reads: its result code and, for the generic code, the
// start of its message; some rules hold only for schema changes. The first match wins.
struct RegraSQLite {
    int codigo;         // primary result code (extended codes are folded to it unless listed)
    const char* padrao; // a pattern of the native message, or nullptr
    long numero;
    const char* comando = nullptr; // a pattern the failing statement must match, or nullptr
};

// Statements that change the schema.
const char kEstrutura[] = "^\\s*(?:CREATE|DROP|ALTER)\\b";

const RegraSQLite kRegras[] = {
    // A schema change that meets another process's lock cannot lock the table it changes.
    {SQLITE_BUSY, nullptr, 3211, kEstrutura},
    {SQLITE_LOCKED, nullptr, 3211, kEstrutura},
    {SQLITE_ERROR, "^no such table: (?:main\\.)?(\\S+)", 3376, "^\\s*DROP\\s+TABLE\\b"},
    {SQLITE_ERROR, "^no such table: (?:main\\.)?(\\S+)", 3371, kEstrutura},
    {SQLITE_CONSTRAINT_PRIMARYKEY, nullptr, 3022},
    {SQLITE_CONSTRAINT_UNIQUE, nullptr, 3022},
    {SQLITE_CONSTRAINT_NOTNULL, "^NOT NULL constraint failed: (\\S+)", 3314},
    {SQLITE_BUSY, nullptr, 3260},
    {SQLITE_LOCKED, nullptr, 3260},
    {SQLITE_NOTADB, nullptr, 3343},
    {SQLITE_CORRUPT, nullptr, 3049},
    {SQLITE_IOERR, nullptr, 3043},
    {SQLITE_FULL, nullptr, 3043},
    {SQLITE_READONLY, nullptr, 3027},
    {SQLITE_PERM, nullptr, 3051},
    {SQLITE_AUTH, nullptr, 3051},
    {SQLITE_CANTOPEN, nullptr, 3051},
    {SQLITE_ERROR, "^table (\\S+) already exists", 3010},
    {SQLITE_ERROR, "^no such table: (\\S+)", 3078},
    {SQLITE_ERROR, "^index (\\S+) already exists", 3375},
    {SQLITE_ERROR, "^no such index: (\\S+)", 3372},
    {SQLITE_ERROR, "^duplicate column name: (\\S+)", 3380},
    {SQLITE_ERROR, "^no such column: \"?([^\"]+)\"?", 3381},
    {SQLITE_ERROR, "^(?:near|incomplete input|unrecognized token)(.*)", 3075},
};

// How a failure of the database server reads: its SQLSTATE (five characters, or a two-character
// class) and, where one SQLSTATE means different things for different statements, a pattern of
// the statement. The first match wins; the numbers are those the module's decisions are keyed on.
struct RegraServidor {
    const char* sqlstate;
    const char* instrucao; // a pattern of the failed statement, or nullptr
    long numero;
};

const char kRenomearIndiceOuColuna[] = R"(\bALTER\s+INDEX\b.*\bRENAME\b|\bRENAME\s+COLUMN\b)";

const RegraServidor kRegrasServidor[] = {
    // Rows: duplicates, the deadlock victim (and its cousin, a serialization failure: both ask for
    // the transaction to be run again), locks and time-outs (the busy class).
    {"23505", nullptr, 2601},
    {"40P01", nullptr, 1205},
    {"40001", nullptr, 1205},
    {"55P03", nullptr, 3218},
    {"57014", nullptr, 3218},
    // Space.
    {"53100", nullptr, 5701},
    {"53", nullptr, 5703},
    // The connection: broken, or the server ended the session.
    {"08", nullptr, 10054},
    {"57P01", nullptr, 10054},
    {"57P02", nullptr, 10054},
    {"57P03", nullptr, 10054},
    // Schema changes: what is already in place, or already gone.
    {"42P07", R"(\bRENAME\b)", 15335},
    {"42P07", R"(\bCREATE\s+(UNIQUE\s+)?INDEX\b)", 1913},
    {"42P07", nullptr, 2714},
    {"42701", R"(\bRENAME\b)", 15335},
    {"42701", nullptr, 2705},
    {"42703", R"(\bRENAME\b)", 15248},
    {"42703", R"(\bALTER\s+TABLE\b)", 4924},
    {"42703", nullptr, 207},
    {"42704", R"(\bDROP\s+INDEX\b)", 3701},
    {"42704", nullptr, 3728},
    {"42P01", R"(\bDROP\s+(TABLE|INDEX)\b)", 3701},
    {"42P01", kRenomearIndiceOuColuna, 15248},
    {"42P01", R"(\bRENAME\b)", 15225},
    {"42P01", R"(\bALTER\s+TABLE\b)", 4902},
    {"42P01", nullptr, 208},
    {"42P16", nullptr, 1902},
    // The rest of what a statement can do wrong.
    {"42601", nullptr, 102},
    {"42883", nullptr, 195},
    {"42501", nullptr, 229},
    {"23502", nullptr, 515},
    {"23503", nullptr, 547},
    {"23514", nullptr, 547},
    {"22001", nullptr, 8152},
    {"22003", nullptr, 8115},
    {"22012", nullptr, 8134},
    {"22007", nullptr, 241},
    {"22008", nullptr, 241},
    {"22P02", nullptr, 245},
};

bool comandoCasa(const char* padrao, const QString& sql) {
    return QRegularExpression(QString::fromUtf8(padrao), QRegularExpression::CaseInsensitiveOption)
        .match(sql)
        .hasMatch();
}

} // namespace

QString descricaoErro(long numero, const QString& argumento) {
    for (const TextoErro& t : kTextos)
        if (t.numero == numero) {
            const QString texto = QString::fromUtf8(t.texto);
            return texto.contains(QLatin1String("%1")) ? texto.arg(argumento) : texto;
        }
    return {};
}

ErroBanco erroNumerado(long numero, const QString& argumento) {
    return ErroBanco(numero, descricaoErro(numero, argumento));
}

ErroBanco erroDoSQLite(int codigoEstendido, const QString& mensagemNativa, const QString& caminho,
                       const QString& sql) {
    const int primario = codigoEstendido & 0xFF;
    for (const RegraSQLite& r : kRegras) {
        if (r.codigo != codigoEstendido && r.codigo != primario)
            continue;
        if (r.comando && !comandoCasa(r.comando, sql))
            continue;
        if (r.codigo > 0xFF && r.codigo != codigoEstendido)
            continue;
        QString argumento = caminho;
        if (r.padrao) {
            const QRegularExpression re(QString::fromUtf8(r.padrao));
            const auto m = re.match(mensagemNativa);
            if (!m.hasMatch())
                continue;
            argumento = m.captured(1).trimmed();
        }
        QString texto = descricaoErro(r.numero, argumento);
        if (argumento != mensagemNativa && !mensagemNativa.isEmpty())
            texto += QStringLiteral(" [") + mensagemNativa + u']';
        return ErroBanco(r.numero, texto);
    }
    // Anything else keeps the engine's own words under the engine's "reserved error" number.
    return ErroBanco(3000, mensagemNativa.isEmpty() ? QStringLiteral("Erro do mecanismo de banco de dados.")
                                                    : mensagemNativa);
}

long numeroDoServidor(const QString& sqlstate, const QString& sql) {
    for (const RegraServidor& r : kRegrasServidor) {
        if (!sqlstate.startsWith(QLatin1String(r.sqlstate)))
            continue;
        if (r.instrucao) {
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

ErroBanco erroDoServidor(const QString& sqlstate, const QString& mensagemNativa, const QString& sql) {
    const QString chamada = descricaoErro(NumeroErro::FalhaChamadaOdbc);
    const ErroMotor doServidor{numeroDoServidor(sqlstate, sql),
                               QStringLiteral("[PostgreSQL][SQLSTATE %1] %2").arg(sqlstate, mensagemNativa)};
    return ErroBanco(NumeroErro::FalhaChamadaOdbc, chamada,
                     {doServidor, {NumeroErro::FalhaChamadaOdbc, chamada}});
}
