#pragma once

#include "Dialeto.h"
#include "ErroBanco.h"
#include "InstrucaoEdicao.h"
#include "MotorBanco.h"
#include "Registros.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class ServidorBanco;
struct ParametrosServidor;
class TravaArquivo;

// One change of the schema queue, or one pending field/value pair of the edit buffer (comCampo and
// its typed value comValor).
class Camada_BaseDados_Estrutura {
public:
    int TipoOperacao = 0;
    QString Tabela;
    QString Campo;
    QString Indice;
    QString TabelaDestino;
    QString CampoDestino;
    QString IndiceDestino;
    QString ValorPadrao;
    bool CampoTexto = false;
    bool Criado = false;
    bool Unico = false;
    bool Primario = false;
    QString CamposSeparadosPorVirgula;
    bool IgnorarErro = false;
    QString comCampo;
    ValorEdicao comValor;

    void AddTabela(int newTipoOperacao, const QString& newTabela, const QString& newCamposSeparadosPorVirgula,
                   const QString& newTabelaDestino, bool newIgnorarErro);
    void AddCampo(int newTipoOperacao, const QString& newTabela, const QString& newCampo,
                  const QString& newCampoDestino, const QString& newValorPadrao, bool newCampoTexto,
                  bool newIgnorarErro);
    void AddIndice(int newTipoOperacao, const QString& newTabela, const QString& newIndice,
                   const QString& newCamposSeparadosPorVirgula, bool newUnico, bool newPrimario,
                   const QString& newIndiceDestino, bool newIgnorarErro);
    void AddCampoValor(const QString& newCampo, ValorEdicao newValor);
};

// The database layer: every read and write of the suite's database goes through one of these.
// Operations that take vRotinaQueChamaTemTratamentoErro throw ErroBanco to the caller when it is
// true; when it is false they report the failure themselves (message box through the presenter)
// and return a neutral result.
class Camada_BaseDados {
public:
    Camada_BaseDados();
    ~Camada_BaseDados();
    Camada_BaseDados(const Camada_BaseDados&) = delete;
    Camada_BaseDados& operator=(const Camada_BaseDados&) = delete;

    // The process-wide instance, created on first use.
    static Camada_BaseDados& instancia();
    // Drops the process-wide instance (a new process, for the tests).
    static void descartarInstancia();

    // --- Definition and connection -------------------------------------------------------------
    std::unique_ptr<MotorBanco> BancoDados; // the open file; null while closed
    QString BancoDados_Local;
    QString BancoDados_Senha;
    long RegistrosAfetados = 0;
    long ErroNumero = 0;
    QString ErroDescricao;
    int TipoBancoDados = Dialeto::Access; // the code of the dialect in use
    QString SQL_Servidor, SQL_User, SQL_Base, SQL_Password;
    QString cConsultaExecutar, cConsultaPadrao;
    QList<Camada_BaseDados_Estrutura> EstruturaTabela, EstruturaCampo, EstruturaIndice;
    QList<Camada_BaseDados_Estrutura> EditarCampoValor;
    QString CodigoFluxoTemp, CodigoMovTemp, CodigoMovBancariaTemp, CodigoChequeTemp, CodigoCreditoTemp,
        CodigoSenhaTemp, CodigoCupomTemp;
    int MinhaUN = 1;
    QString MinhaMaquina;
    QString VersaoBase;
    QString VersaoCompletaBase;
    bool EmTransacao = false;
    QString vBancoOriginal_Conexao;

    void BASE_Definir(QString vLocal, QString vSenha, bool vRotinaQueChamaTemTratamentoErro,
                      bool vCopiarSQLParaTemp, bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                      bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal);
    void BASE_Refresh();
    bool Outros_Buscar_Dados_CFG();
    bool Outros_Arquivos_ExisteArquivo(const QString& vPath);
    bool Outros_Arquivos_ExisteDiretorio(const QString& vDiretorio);
    static QString Outros_Arquivos_RetornaBanco(const QString& vLocalBanco);
    static QString Outros_BuscarNumeroMaquinas();
    void pExcluirArquivoLocal(const QString& vArquivo);
    // The per-user folder that holds the private copy in server mode (ends with "/").
    static QString pastaLocal();

    // --- Transactions on the engine (the stock posting holds one around its reads and writes) ---
    // A lost connection to the server is reported and ends the program, as for every operation of
    // the layer; other failures reach the caller. A caller that handles its failures itself gets the
    // lost connection of the commit too (whose answer may be lost after the server committed).
    // vFalhaInteira: the caller undoes the whole transaction on any failure inside it (the stock
    // posting, the import), so no statement needs undoing on its own.
    void iniciarTransacao(bool vFalhaInteira = false);
    void confirmarTransacao(bool vRotinaQueChamaTemTratamentoErro = false);
    void desfazerTransacao();
    bool transacaoAberta() const;
    // The server undid the open transaction to break a deadlock; it waits for desfazerTransacao.
    bool transacaoDesfeitaPeloServidor() const;
    // Keeps other stations off the rows a transaction has read and is about to rewrite, until it
    // ends. The embedded file needs nothing more: its transactions hold the write lock from the start.
    void bloquearLinhas(const QString& vTabela, const QString& vWhere);

    // --- Queries -------------------------------------------------------------------------------
    std::unique_ptr<Registros> CONSULTA_Carregar(const QString& vSQL, bool vEdit,
                                                 bool vRotinaQueChamaTemTratamentoErro, int& vTimeOut);
    std::unique_ptr<Registros> CONSULTA_Carregar(const QString& vSQL, bool vEdit = false,
                                                 bool vRotinaQueChamaTemTratamentoErro = false);
    void CONSULTA_CriarConsultaPassagem(bool vExecutar);
    bool CONSULTA_Seek(std::unique_ptr<Registros>& vRecordset, const QString& vTabela, const QString& vIndex,
                       const QString& vCampos, const QString& vValores, const QString& vFormato,
                       bool vRotinaQueChamaTemTratamentoErro);
    void CONSULTA_Refresh(Registros* vRecordset, bool vNoAccess, bool vNoSQLServer);
    void CONSULTA_Limpar();
    int CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo);

    // --- Commands and record editing ------------------------------------------------------------
    void COMANDO_Executar(QString& vSQL, bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                          bool vDefinirIdioma, int vTimeOut);
    void COMANDO_Executar(const QString& vSQL, bool vRotinaQueChamaTemTratamentoErro = false);
    void EDITAR_CampoValor(const QString& vCampo, const QVariant& vValor, int vTipo);
    void EDITAR_Limpar();
    void EDITAR_Executar_INSERT(const QString& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                bool vCopiandoRegistro, bool bInsert_Key_Unidade_Negocio);
    void EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess, int vTimeOut);
    QString Func_Get_SQL_EDITAR_Executar_UPDATE(const QString& vTabela, const QString& vWhere,
                                                bool vRotinaQueChamaTemTratamentoErro, bool vRodarComoAccess,
                                                int vTimeOut) const;
    bool EDITAR_CopiarRegistros(Registros& RSTabelaOrigem, const QString& vRestricoes,
                                const QString& vNaoNulos, const QString& vTabelaRecebidaDireto);
    // The literal of a value of the edit buffer in the open dialect, as a statement's text shows it.
    QString literalEdicao(const ValorEdicao& valor) const;

    // --- SQL dialect expressions ----------------------------------------------------------------
    // The dialect of TipoBancoDados: what the layer writes and expects differently on each engine.
    const Dialeto& dialeto() const;
    QString Con_Boolean(bool vTrue) const;
    QString Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira, const QString& vParteFalsa,
                    bool vNaoFinalizar = false) const;
    QString Con_Data(const QString& vExpressao, const QString& vAlias = {}) const;
    QString Con_DataHora(const QString& vExpressao, bool vComHora, bool vComFormatacao, bool vComApostrofe,
                         bool vSoHora) const;
    QString Con_IsDate(const QString& vExpressao) const;
    QString Con_Valor(QString& vValor, bool vDivisao = false) const;
    QString Con_Texto(const QString& vExpressao) const;
    // A text value as a bare SQL literal: Con_Texto without the blanks around it.
    QString textoSql(const QString& valor) const { return Con_Texto(valor).trimmed(); }
    QString Con_Inteiro(const QString& vExpressao) const;
    QString Con_Val(const QString& vExpressao) const;
    QString Con_Mid(const QString& vExpressao, const QString& vStart, const QString& vLength) const;
    QString Con_InStr(const QString& vExpressao, const QString& vProcurarPor, int vStart = 0) const;
    QString Con_IsNumeric(const QString& vExpressao, bool vNumerico) const;
    QString Con_ASC(const QString& vExpressao) const;
    QString Con_DateDiff(int vTipoDiferenca, const QString& vData1, const QString& vData2) const;
    QString Con_DateAdd(int vTipoDiferenca, const QString& vData1, const QString& vData2) const;
    QString Con_Now() const;
    QString Con_Idioma() const;
    QString Con_Format(const QString& vExpressao, int vTipoFormatacao) const;
    QString Con_FormatZero(const QString& vExpressao, int vQtdZeros) const;
    QString Con_FormatCasasDecimais(const QString& vExpressao, int vQtdCasas) const;
    QString Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario, int vDivisor) const;
    QString Con_Trim(const QString& vExpressao) const;
    QString Con_Ucase(const QString& vExpressao) const;
    QString Con_Str(const QString& vExpressao) const;
    // The length of a text: "Len(X)" on the file, its counterpart on the server.
    QString Con_Len(const QString& vExpressao) const;
    QString Con_Money(const QString& vExpressao) const;
    QString Con_CaracterEspecial(const QString& vExpressao) const;
    QString Con_IsNull(const QString& vExpressao, bool vNot = false) const;
    QString Con_Not(const QString& vCampo) const;

    // --- Error handling ---------------------------------------------------------------------------
    void Erro_Limpar();
    // Records a failure (the one just caught) as the layer's last error and empties the edit buffer.
    void Erro_Carregar(const ErroBanco& erro);
    int Erro_Tratar(bool vMostrarErro, const QString& vRotinaErro, const QString& vDetalhe, bool vAtualizacao,
                    bool vLinkDuplicado, bool vMsgMovimentacao, const QString& sSql);
    QString Func_Get_Error_DAO();
    // The error classes of Erro_Tratar, for callers that handle failures themselves.
    static bool Erro_Ocupado(long vNumero);
    static bool Erro_ConexaoPerdida(long vNumero);
    // The number a failure is classified by: on the server, the server's own error behind 3146.
    long Erro_NumeroDecisivo(const ErroBanco& erro) const;
    // Records the failure and shows the busy prompt (Retry/Cancel) whatever its class; the answer.
    int Erro_PerguntarOcupado(const ErroBanco& erro, const QString& vRotinaErro);

    // --- Sequence counters ------------------------------------------------------------------------
    // One counter: its layer field, table and columns (defined with the routines).
    struct Contador;
    QString Editar_Buscar_CodigoFluxo();
    QString Editar_Buscar_CodigoMov();
    QString Editar_Buscar_CodigoMovBancaria();
    QString Editar_Buscar_CodigoCheque();
    QString Editar_Buscar_CodigoCredito();
    QString Editar_Buscar_CodigoSenha();
    QString Editar_Buscar_CodigoCupom();
    void Editar_Trocar_CodigoFluxo();
    void Editar_Trocar_CodigoMov();
    void Editar_Trocar_CodigoMovBancaria();
    void Editar_Trocar_CodigoCheque();
    void Editar_Trocar_CodigoCredito();
    void Editar_Trocar_CodigoSenha();
    void Editar_Trocar_CodigoCupom();

    // --- Schema change queue and execution ----------------------------------------------------------
    void Est_Tabela_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                          bool vIgnorarErro);
    void Est_Tabela_Deletar(const QString& vTabela, bool vIgnorarErro);
    void Est_Tabela_AlterarNome(const QString& vTabela, const QString& vTabelaDestino, bool vIgnorarErro);
    void Est_Campo_Criar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
    void Est_Campo_Deletar(const QString& vTabela, const QString& vCampo, bool vIgnorarErro);
    void Est_Campo_AlterarNome(const QString& vTabela, const QString& vCampoOrigem,
                               const QString& vCampoDestino, bool vIgnorarErro);
    void Est_Campo_AlterarValorPadrao(const QString& vTabela, const QString& vCampo,
                                      const QString& vValorPadrao, bool vCampoTexto, bool vIgnorarErro);
    void Est_Campo_AlterarTamanho(const QString& vTabela, const QString& vCampo, int vTamanho,
                                  bool vIgnorarErro);
    void Est_Indice_Criar(const QString& vTabela, const QString& vCamposSeparadosPorVirgula,
                          const QString& vIndice, bool vUnico, bool vPrimario, bool vIgnorarErro);
    void Est_Indice_Deletar(const QString& vTabela, const QString& vIndice, bool vIgnorarErro);
    void Est_Indice_AlterarNome(const QString& vTabela, const QString& vIndiceOrigem,
                                const QString& vIndiceDestino, bool vIgnorarErro);
    bool Est_Campo_Criado(int vTipoOperacao, const QString& vTabela, const QString& vCampo) const;
    bool Est_Indice_Criado(int vTipoOperacao, const QString& vTabela, const QString& vIndice) const;
    void ESTRUTURA_Executar(bool vMostrarErro);
    QString Est_TrocarTipoCampo(const QString& vCampo) const;
    void Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString& vRelatorio);

    // --- Links and database upgrade -------------------------------------------------------------------
    void Est_Tabela_Vincular(const QString& vTabela);
    void Est_Tabela_AtualizarVinculos();
    void Atualizar_6x7(QString& vBase);

    // --- Catalogue lookups ----------------------------------------------------------------------------
    bool Existe_Tabela(const QString& vTabela);
    bool Existe_Campo(const QString& vTabela, const QString& vCampo);
    bool Existe_Indice(const QString& vTabela, const QString& vIndice);
    bool Existe_Indice_PrimarioExclusivo(const QString& vTabela, const QString& vIndice);
    // The engine's own name of the table's index the suite calls vIndice (empty when it has none).
    QString Est_Indice_NomeNoServidor(const QString& vTabela, const QString& vIndice);
    int Tamanho_Campo(const QString& vTabela, const QString& vCampo);
    long Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo);

private:
    bool aberto() const { return BancoDados && BancoDados->aberto(); }
    // The definition of a table in the open file's catalogue; for a link, with the fields and
    // indexes of its table as the server has them (comEstrutura false: the link alone).
    std::optional<DefTabela> definicaoTabela(const QString& vTabela, bool comEstrutura = true);
    // Keeps the engine's error list of a failure that passes through the layer, for Func_Get_Error_DAO.
    void registrarFalha(const ErroBanco& erro);
    // A lost connection in erro is reported and ends the program; anything else returns.
    void tratarConexaoPerdida(const ErroBanco& erro, const QString& vRotinaErro);
    // The message of Erro_Tratar for the recorded error.
    QString comporMensagemErro(const QString& vRotinaErro, const QString& vDetalhe, bool vAtualizacao,
                               bool vMsgMovimentacao) const;
    void tratarFalhaDefinicao(const ErroBanco& erro, int linha, const QString& vLocal);
    bool Func_Existe_Consulta(const QString& nome);
    QString Func_Get_SQL_Consulta(const QString& nome);
    void Sub_Trocar_Senha_Base(const QString& vLocal, const QString& vSenha);
    bool Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice, QString& vDetalhe,
                                     bool vPrimario, bool vUnico, bool vIgnorarNulos);
    void Sub_Aguardar(double segundos);
    static QString Func_Get_Valor_Conexao(const QString& conexao, const QString& chave);

    // A value of EDITAR_CampoValor as the buffer keeps it (the conversion errors are raised here);
    // valorOutro for type code 6.
    ValorEdicao valorEdicao(const QVariant& vValor, int vTipo) const;
    ValorEdicao valorOutro(const QVariant& valor, const QString& texto) const;
    // The buffer's record as an insert or an update, and its text with the literals written in.
    InstrucaoEdicao instrucaoDoBuffer(bool insercao, const QString& vTabela) const;
    QString textoDoBuffer(const InstrucaoEdicao& instrucao) const;
    // COMANDO_Executar of a text (edicao null) or of the buffer's record, whose values are bound;
    // for the record, vSQL receives its text only when a report shows it.
    void executarComando(QString& vSQL, const InstrucaoEdicao* edicao, bool vRotinaQueChamaTemTratamentoErro,
                         bool vRodarComoAccess, bool vDefinirIdioma, int vTimeOut);
    long executarEdicaoNoServidor(const InstrucaoEdicao& instrucao, int tempoLimite,
                                  std::optional<qint64>& numero);
    // Whether a table is a table of the file itself (not a link).
    bool tabelaLocal(const QString& vTabela);
    // Server mode: the text goes to the database server as it stands.
    std::unique_ptr<Registros> abrirNoServidor(const QString& sql, bool editavel, int tempoLimite);
    long executarNoServidor(const QString& sql, int tempoLimite);
    // Whether the table a command writes to is a table of the file itself (not a link).
    bool tabelaDoArquivo(const QString& vSQL);
    // The connection to the server named by the open file's link of TABELA_CONFIG, made on first
    // use and made again when the link names another server; a failure is 3151.
    ServidorBanco& servidor();
    ParametrosServidor parametrosServidor(const QString& conexao) const;
    // A link's definition completed with its table's fields and indexes on the server.
    std::optional<DefTabela> definicaoVinculada(const DefTabela& vinculo);
    // The read as the server gets it: the language line, then the caller's text.
    QString textoLeituraServidor(const QString& sql) const;
    // The engine transactions run where the data is: the file, or the server.
    MotorSQL& motorTransacoes();
    // Closes the file and lets go of the private copy's lock.
    void fecharBanco();
    // Puts a copy of origem in place of destino in one step: whoever opens destino meanwhile finds
    // the old file or the new one, whole.
    static void substituirArquivo(const QString& origem, const QString& destino);

    QString vBancoOriginal_Local;
    QString vCopia_Conexao;
    QString vCopia_Local;
    QList<ErroMotor> m_errosMotor;
    std::unique_ptr<ServidorBanco> m_servidor;
    QString m_conexaoServidor;                      // the open file's link of TABELA_CONFIG
    QHash<QString, DefTabela> m_definicoesServidor; // the server's tables looked up since the last change
    std::unique_ptr<TravaArquivo> m_travaCopia;     // held while the private copy is open
    bool m_vinculoNovo = false;                     // a link was made that the shared file does not have yet
    // The auto-numbered value the engine gave the row of the last insert that COMANDO_Executar
    // ran (on the server, executarNoServidor fills it); the counters find that row by it.
    std::optional<qint64> m_numeroAutomatico;
    QString m_tabelaInserida; // upper-cased table of the edit buffer's last insert, until its exchange
    QHash<QString, QString> m_colunasNumeradas; // counter tables on the server: their numbered column, if any
    // The counter of a table (upper-cased), if it is one of the seven.
    static const Contador* contadorDaTabela(const QString& tabela);
    // The column whose value an insert into the counter's table brings back (empty: none).
    QString colunaNumerada(const Contador& contador);
    QString buscarCodigoTemporario(const Contador& contador);
    void trocarCodigoTemporario(const Contador& contador);
};
