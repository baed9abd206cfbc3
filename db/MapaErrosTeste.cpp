// Each engine's native failures onto the numbers the layer decides on: every class that changes
// what the user sees (busy, deadlock, lost connection, expected duplicate) gets exactly the
// failures that belong to it, and its neighbours stay out of it.

#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "ErroExecucao.h"
#include "MapaErros.h"

#include <ostream>
#include <sqlite3.h>

namespace {

// What Erro_Tratar does with a failure: the class the number falls in.
enum class Classe {
    Ocupado,        // the Retry/Cancel prompt, even when not asked to show anything
    Deadlock,       // the silent "try again"
    ConexaoPerdida, // the message and the end of the program
    Duplicada,      // silent "try again" only when the caller expects a duplicate
    Comum,          // shown or not as asked, "failed"
};

const char* nomeClasse(Classe c) {
    switch (c) {
    case Classe::Ocupado:
        return "Ocupado";
    case Classe::Deadlock:
        return "Deadlock";
    case Classe::ConexaoPerdida:
        return "ConexaoPerdida";
    case Classe::Duplicada:
        return "Duplicada";
    case Classe::Comum:
        return "Comum";
    }
    return "?";
}

void PrintTo(Classe c, std::ostream* saida) {
    *saida << nomeClasse(c);
}

struct CasoErro {
    const char* nome;
    bool servidor;
    int codigoSQLite;     // the extended result code (file)
    const char* sqlstate; // (server)
    const char* mensagem;
    const char* sql;
    long numero;
    Classe classe;
};

void PrintTo(const CasoErro& c, std::ostream* saida) {
    *saida << c.nome;
}

CasoErro arquivo(const char* nome, int codigo, const char* mensagem, const char* sql, long numero,
                 Classe classe) {
    return {nome, false, codigo, "", mensagem, sql, numero, classe};
}

CasoErro servidor(const char* nome, const char* sqlstate, const char* sql, long numero, Classe classe) {
    return {nome, true, 0, sqlstate, "falha", sql, numero, classe};
}

class MapaDeErros : public Cenario, public ::testing::WithParamInterface<CasoErro> {
protected:
    ErroBanco erro() const {
        const CasoErro& c = GetParam();
        return c.servidor ? erroDoServidor(QString::fromLatin1(c.sqlstate), QString::fromUtf8(c.mensagem),
                                           QString::fromUtf8(c.sql))
                          : erroDoSQLite(c.codigoSQLite, QString::fromUtf8(c.mensagem),
                                         QStringLiteral("T.mdb"), QString::fromUtf8(c.sql));
    }

    // One report of the failure through the layer, as an operation that reports its own failures
    // does it, not asked to show ordinary errors.
    int tratar(bool duplicadoEsperado) {
        camada.TipoBancoDados = GetParam().servidor ? Dialeto::SqlServer : Dialeto::Access;
        camada.Erro_Carregar(erro());
        return camada.Erro_Tratar(false, QStringLiteral("Camada_BaseDados.COMANDO_Executar"), {}, false,
                                  duplicadoEsperado, true, {});
    }

    // The class, read from what the layer does with the failure.
    Classe classeObservada() {
        gravador.responder(Resposta::Repetir);
        gravador.responder(Resposta::Repetir);
        try {
            const int comDuplicado = tratar(true);
            const int semDuplicado = tratar(false);
            const int avisos = int(gravador.mensagens().size());
            if (avisos == 2 && comDuplicado == Resposta::Repetir && semDuplicado == Resposta::Repetir &&
                (gravador.mensagens()[0].estilo & Estilo::MascaraBotoes) == Estilo::RepetirCancelar)
                return Classe::Ocupado;
            EXPECT_EQ(avisos, 0) << "an error the caller did not ask to see is shown";
            if (comDuplicado == Resposta::Repetir)
                return semDuplicado == Resposta::Repetir ? Classe::Deadlock : Classe::Duplicada;
            EXPECT_EQ(semDuplicado, Resposta::Cancelar);
            return Classe::Comum;
        } catch (const ProgramaEncerrado&) {
            EXPECT_TRUE(ambienteTeste.encerrado().has_value());
            return Classe::ConexaoPerdida;
        }
    }

    Camada_BaseDados camada;
};

TEST_P(MapaDeErros, NumeroEClasseDaFalhaNativa) {
    const CasoErro& c = GetParam();
    const ErroBanco e = erro();
    if (c.servidor) {
        EXPECT_EQ(e.numero, NumeroErro::FalhaChamadaOdbc) << "the server's error comes first in the list";
        ASSERT_EQ(e.lista.size(), 2);
        EXPECT_EQ(e.lista.first().numero, c.numero);
        EXPECT_EQ(numeroDoServidor(QString::fromLatin1(c.sqlstate), QString::fromUtf8(c.sql)), c.numero);
    } else {
        EXPECT_EQ(e.numero, c.numero) << e.descricao.toStdString();
    }
    EXPECT_EQ(classeObservada(), c.classe);
}

const char kLinha[] = "UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '1'";

INSTANTIATE_TEST_SUITE_P(
    Arquivo, MapaDeErros,
    ::testing::Values(
        // Busy: another connection's lock on a row statement, whatever the extended code.
        arquivo("OcupadoNumaLinha", SQLITE_BUSY, "database is locked", kLinha, 3260, Classe::Ocupado),
        arquivo("OcupadoInstantaneo", SQLITE_BUSY_SNAPSHOT, "database is locked", kLinha, 3260,
                Classe::Ocupado),
        arquivo("OcupadoPorTempo", SQLITE_BUSY_TIMEOUT, "database is locked", "SELECT * FROM T", 3260,
                Classe::Ocupado),
        arquivo("TravadoNumaLinhaEOcupado", SQLITE_LOCKED, "database table is locked", kLinha, 3260,
                Classe::Ocupado),
        arquivo("TravadoPorCacheCompartilhado", SQLITE_LOCKED_SHAREDCACHE, "database table is locked",
                "DELETE FROM T", 3260, Classe::Ocupado),
        arquivo("OcupadoNumaMudancaDeEsquemaNaoPergunta", SQLITE_BUSY, "database is locked",
                "CREATE TABLE T (A TEXT)", 3211, Classe::Comum),
        arquivo("TravadoNumaMudancaDeEsquemaNaoPergunta", SQLITE_LOCKED, "database table is locked",
                "DROP TABLE T", 3211, Classe::Comum),
        arquivo("DiscoNaoEOcupado", SQLITE_IOERR, "disk I/O error", kLinha, 3043, Classe::Comum),
        arquivo("SomenteLeituraNaoEOcupado", SQLITE_READONLY, "attempt to write a readonly database", kLinha,
                3027, Classe::Comum),
        // Duplicates: the primary and unique keys, and no other constraint.
        arquivo("ChavePrimariaDuplicada", SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: T.A",
                "INSERT INTO T VALUES (1)", 3022, Classe::Duplicada),
        arquivo("IndiceUnicoDuplicado", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.A",
                "INSERT INTO T VALUES (1)", 3022, Classe::Duplicada),
        arquivo("NuloNaoEDuplicado", SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.A",
                "INSERT INTO T VALUES (NULL)", 3314, Classe::Comum),
        arquivo("ChecagemNaoEDuplicada", SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: A > 0",
                "INSERT INTO T VALUES (0)", 3000, Classe::Comum),
        arquivo("ChaveEstrangeiraNaoEDuplicada", SQLITE_CONSTRAINT_FOREIGNKEY,
                "FOREIGN KEY constraint failed", "INSERT INTO T VALUES (2)", 3000, Classe::Comum),
        arquivo("RestricaoSemDetalheNaoEDuplicada", SQLITE_CONSTRAINT, "constraint failed",
                "INSERT INTO T VALUES (3)", 3000, Classe::Comum),
        // What is already there.
        arquivo("TabelaJaExiste", SQLITE_ERROR, "table T already exists", "CREATE TABLE T (A TEXT)", 3010,
                Classe::Comum),
        arquivo("IndiceJaExiste", SQLITE_ERROR, "index I already exists", "CREATE INDEX I ON T (A)", 3375,
                Classe::Comum),
        arquivo("CampoJaExiste", SQLITE_ERROR, "duplicate column name: A", "ALTER TABLE T ADD COLUMN A TEXT",
                3380, Classe::Comum),
        arquivo("TabelaQueFaltaNumaLeituraNaoExiste", SQLITE_ERROR, "no such table: T", "SELECT * FROM T",
                3078, Classe::Comum)),
    [](const auto& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Servidor, MapaDeErros,
    ::testing::Values(
        // Busy: a lock not granted, a statement that ran out of time.
        servidor("LockNaoDisponivelEOcupado", "55P03", kLinha, 3218, Classe::Ocupado),
        servidor("TempoEsgotadoEOcupado", "57014", kLinha, 3218, Classe::Ocupado),
        // Deadlock: the victim and the serialization failure both ask to run again.
        servidor("VitimaDeDeadlock", "40P01", kLinha, 1205, Classe::Deadlock),
        servidor("FalhaDeSerializacaoEDeadlock", "40001", kLinha, 1205, Classe::Deadlock),
        servidor("OutraReversaoNaoEDeadlock", "40002", kLinha, NumeroErro::ErroServidor, Classe::Comum),
        // The connection: broken, never made, or the server ended the session.
        servidor("ConexaoPerdida", "08006", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ConexaoInexistente", "08003", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ConexaoRecusada", "08001", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ServidorDesligadoPeloAdministrador", "57P01", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ServidorCaiu", "57P02", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ServidorAindaNaoAceita", "57P03", kLinha, 10054, Classe::ConexaoPerdida),
        servidor("ConexoesDemaisNaoEPerda", "53300", kLinha, NumeroErro::BancoSemRecursos, Classe::Comum),
        // Duplicates: the unique key only.
        servidor("ChaveUnicaDuplicada", "23505", "INSERT INTO T VALUES (1)", 2601, Classe::Duplicada),
        servidor("ChaveEstrangeiraNaoEDuplicada", "23503", "INSERT INTO T VALUES (1)", 547, Classe::Comum),
        servidor("NuloNaoEDuplicado", "23502", "INSERT INTO T VALUES (NULL)", 515, Classe::Comum),
        // What is already there, by the statement that met it.
        servidor("TabelaJaExiste", "42P07", "CREATE TABLE T (A TEXT)", NumeroErro::ObjetoJaExiste,
                 Classe::Comum),
        servidor("IndiceJaExiste", "42P07", "CREATE UNIQUE INDEX I ON T (A)",
                 NumeroErro::IndiceJaExisteServidor, Classe::Comum),
        servidor("NomeNovoJaEmUso", "42P07", "ALTER TABLE T RENAME TO U", NumeroErro::NomeJaEmUso,
                 Classe::Comum),
        servidor("ColunaJaExiste", "42701", "ALTER TABLE T ADD COLUMN A TEXT", NumeroErro::ColunaJaExiste,
                 Classe::Comum),
        servidor("TabelaQueFaltaNumaLeitura", "42P01", "SELECT * FROM T", 208, Classe::Comum)),
    [](const auto& info) { return std::string(info.param.nome); });

// The run-time's own failures read the same wherever they are raised: the layer and the
// configuration record gave 13 two texts ("Tipo incompatível." and "Tipos incompatíveis."), and 6 and
// 91 read otherwise than in the breakdown's reports.
struct CasoTextoExecucao {
    const char* nome;
    long numero;
    const char* texto;
};

class TextoDoTempoDeExecucao : public ::testing::TestWithParam<CasoTextoExecucao> {};

TEST_P(TextoDoTempoDeExecucao, NumeroTinhaDoisTextos) {
    const CasoTextoExecucao& c = GetParam();
    EXPECT_EQ(erroNumerado(c.numero).descricao.toStdString(), c.texto);
    EXPECT_EQ(descricaoErro(c.numero), textoErroExecucao(c.numero));
    try {
        lancarErroExecucao(c.numero);
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao.toStdString(), c.texto);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MapaDeErros, TextoDoTempoDeExecucao,
    ::testing::Values(CasoTextoExecucao{"Estouro", NumeroErro::Estouro, "Estouro"},
                      CasoTextoExecucao{"TiposIncompativeis", NumeroErro::TipoIncompativel,
                                        "Tipos incompatíveis"},
                      CasoTextoExecucao{"ObjetoNaoDefinido", NumeroErro::ObjetoNaoDefinido,
                                        "Variável de objeto ou variável do bloco With não definida"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
