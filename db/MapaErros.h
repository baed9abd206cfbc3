#pragma once

#include "ErroBanco.h"

#include <QString>

// The one place where each engine's native failures become the numbers on which the module's
// messages and decisions are keyed (the suite's engine numbering), with their Portuguese texts.

// Numbers the module decides on.
namespace NumeroErro {
// The run-time's own failures (NumeroExecucao), with the run-time's texts.
inline constexpr long Estouro = 6;
inline constexpr long TipoIncompativel = 13;
inline constexpr long ObjetoNaoDefinido = 91;
inline constexpr long ArquivoNaoEncontradoPrograma = 53;
inline constexpr long NenhumRegistroAtual = 3021;
inline constexpr long ChaveDuplicada = 3022;
inline constexpr long ArquivoNaoEncontrado = 3024;
inline constexpr long SomenteLeitura = 3027;
inline constexpr long SenhaInvalida = 3031;
inline constexpr long ErroDiscoRede = 3043;
inline constexpr long NaoEBanco = 3049;
inline constexpr long SemPermissao = 3051;
inline constexpr long TabelaEntradaNaoEncontrada = 3078;
inline constexpr long TabelaJaExiste = 3010;
inline constexpr long CampoDefinidoDuasVezes = 3191;
inline constexpr long BancoBloqueado = 3211;
inline constexpr long TabelaBloqueada = 3262;
inline constexpr long RegistroBloqueado = 3218;
inline constexpr long BloqueadoPorOutro = 3260;
inline constexpr long ItemNaoEncontrado = 3265;
inline constexpr long ChavePrimariaJaExiste = 3283;
inline constexpr long FormatoNaoReconhecido = 3343;
inline constexpr long TabelaOuRestricaoNaoEncontrada = 3371;
inline constexpr long AbertoExclusivamente = 3356;
inline constexpr long IndiceNaoExiste = 3372;
inline constexpr long IndiceJaExiste = 3375;
inline constexpr long TabelaNaoExiste = 3376;
inline constexpr long CampoJaExiste = 3380;
inline constexpr long CampoNaoExiste = 3381;
inline constexpr long ErroSintaxe = 3075;
inline constexpr long CaracteresAposFim = 3142;
inline constexpr long FalhaChamadaOdbc = 3146;
inline constexpr long FalhaConexaoOdbc = 3151;
inline constexpr long DadosAlteradosPorOutro = 3197;
inline constexpr long ConexaoReiniciada = 10054;
inline constexpr long ErroReservado = 3000; // a failure of the engine no rule names
inline constexpr long AtualizacaoSemEdicao = 3020;
inline constexpr long TransacaoNaoIniciada = 3034;
inline constexpr long IndiceJaExisteCatalogo = 3284;
inline constexpr long CampoNaoAceitaNulo = 3314;
inline constexpr long ObjetoInvalido = 3420;

// Lock and update conflicts (the busy class): the user is asked whether to try again.
inline constexpr long ClasseOcupado[] = {3008,
                                         3046,
                                         3072,
                                         3158,
                                         3186,
                                         3187,
                                         3188,
                                         3189,
                                         DadosAlteradosPorOutro,
                                         RegistroBloqueado,
                                         BloqueadoPorOutro,
                                         3261,
                                         3263};

// The server's own numbers, as they reach the engine's error list in server mode.
inline constexpr long VitimaDeadlock = 1205;
inline constexpr long ChaveDuplicadaServidor = 2601;
inline constexpr long ChaveUnicaVioladaServidor = 2627; // a primary key or unique constraint
inline constexpr long BancoCheio = 5701;
inline constexpr long BancoSemRecursos = 5703;
inline constexpr long ObjetoJaExiste = 2714;
inline constexpr long ObjetoNaoExiste = 3701;
inline constexpr long ColunaJaExiste = 2705;
inline constexpr long ColunaNaoExiste = 4924;
inline constexpr long ObjetoNaoEncontrado = 4902;
inline constexpr long NaoEhRestricao = 3728;
inline constexpr long IndiceJaExisteServidor = 1913;
inline constexpr long JaTemIndiceAgrupado = 1902;
inline constexpr long NomeJaEmUso = 15335;
inline constexpr long NomeNaoEncontrado = 15225;
inline constexpr long NomeAmbiguo = 15248;
inline constexpr long ColunaInvalida = 207;
inline constexpr long ObjetoInvalidoServidor = 208;
inline constexpr long ErroSintaxeServidor = 102;
inline constexpr long FuncaoDesconhecida = 195;
inline constexpr long PermissaoNegada = 229;
inline constexpr long NuloNaoPermitido = 515;
inline constexpr long RestricaoViolada = 547;
inline constexpr long TextoTruncado = 8152;
inline constexpr long EstouroAritmetico = 8115;
inline constexpr long DivisaoPorZero = 8134;
inline constexpr long DataInvalida = 241;
inline constexpr long ConversaoInvalida = 245;
inline constexpr long ErroServidor = 50000; // a server error no rule names
} // namespace NumeroErro

// The engine's description for one of the numbers above (argumento fills the name it cites; a
// cited name in brackets is left out when there is none).
QString descricaoErro(long numero, const QString& argumento = {});

// A failure with the number and the engine's description of it (argumento fills the name it cites).
ErroBanco erroNumerado(long numero, const QString& argumento = {});

// A failure of the embedded engine: its extended result code and its own message; caminho names
// the file for the open failures; sql is the statement that failed, since the same native failure
// means different things for a schema change and for a data command.
ErroBanco erroDoSQLite(int codigoEstendido, const QString& mensagemNativa, const QString& caminho = {},
                       const QString& sql = {});

// A failure of the database server: its SQLSTATE, its own message and the statement that failed
// (some SQLSTATEs mean different things for different statements). The result is the engine's
// error list of the server mode: the server's error under its number, then 3146.
ErroBanco erroDoServidor(const QString& sqlstate, const QString& mensagemNativa, const QString& sql);
// The number erroDoServidor gives the server's error.
long numeroDoServidor(const QString& sqlstate, const QString& sql);
// The SQLSTATE a client library reports when the connection dropped without a word from the server.
inline constexpr char kSqlstateConexaoPerdida[] = "08006";
