#pragma once

#include "Moeda.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class Registros;

// The suite's configuration in memory: the single row of TABELA_CONFIG and the suite's yes/no
// settings, kept in the permission store under employee 0. One instance for the process, created
// on first use and loaded completely then; it is never reloaded. Properties are read and written
// directly; nothing is stored until one of the writers runs.
//
// Loading never reports a failure: a step that fails (a missing column or table, a value that
// cannot be converted, no database) leaves its properties at 0, false or the empty text, or at the
// replacement value a property has for a missing value. The one exception: a business unit of 0
// with a database open ends the program.
class configBASE {
public:
    // The process-wide record, loaded at its creation.
    static configBASE& instancia();
    // Drops the process-wide record (a new process, for the tests).
    static void descartarInstancia();

    // Loads at once; a business unit of 0 with a database open ends the program from here.
    configBASE();
    ~configBASE();
    configBASE(const configBASE&) = delete;
    configBASE& operator=(const configBASE&) = delete;

    // --- Columns of TABELA_CONFIG ----------------------------------------------------------------
    QString Versao;                // null reads "7.00"
    QString UFLocal;               // UF; null reads "RS"
    qint32 TamanhoCodigo = 0;      // Tamanho_codigo; null reads 4
    qint16 DigitoInicial = 0;      // DigitosInicio; null reads 2
    QString ImpostoGeral;          // imposto; null reads "0"
    QString CalculoPadraoIPISaida; // the five calculation kinds ("P": by percentage); null reads "0"
    QString CalculoPadraoPISSaida;
    QString CalculoPadraoPISEntrada;
    QString CalculoPadraoCOFINSSaida;
    QString CalculoPadraoCOFINSEntrada;
    qint16 PadraoPro_CSOSN_Simples_Entrada = 0; // null reads 102
    qint16 PadraoPro_CSOSN_Simples_NE = 0;      // null reads 102
    qint16 PadraoPro_CSOSN_Simples_FE = 0;      // null reads 102
    qint16 PadraoPro_CSOSN_Geral_NE = 0;        // null reads 101
    qint16 PadraoPro_CSOSN_Geral_FE = 0;        // null reads 101
    QString DescricaoAplicacao;                 // "Aplicação" when blank or unreadable
    QString NomeGerente;                        // Legenda_Gerente; "Gerente" when blank or missing
    QString AgrupamentoPDO;                     // Legenda_Agrupamento; "Ambientes" when blank or missing
    qint32 MinhaUN = 0;                         // MINHA_UN: the installation's business unit
    QString COLETOR_NomeArquivo;                // Coletor_Arquivo; null reads "Produto"
    qint16 COLETOR_CaracteresCodigo = 0;        // Coletor_Codigo; null reads 16
    qint16 COLETOR_CaracteresQtd = 0;           // Coletor_Quantidade; null reads 4
    QString SerieNFE;                           // "0" when null or empty
    qint16 DiasVenceCertificado = 0;            // 10 when null or 0

    Moeda MargemLucroPadrao, DescontoGeral, Margem_Fixa;
    qint32 UltimoCodigoProduto = 0;
    Moeda TaxaJuros;
    qint16 DigitosCodigo = 0, DigitosPreco = 0;
    Moeda ListaPercent1, ListaPercent2, ListaPercent3;
    qint32 ListaTabela1 = 0, ListaTabela2 = 0, ListaTabela3 = 0, ListaTabelaInternet = 0;
    QString Men_CupomTroca;
    qint16 Dias_Validade_Cupom_Troca = 0;
    Moeda AliquotaFrete;
    QString MensagemNota1, MensagemNota2, MensagemNota3, LeiRetencao;
    qint32 DiasFolga = 0, DiasCobrarJuros = 0, Vencendo = 0, Vencidos = 0;
    Moeda LimiteCaixaPDV, ValorPadrao_LimiteCreditoCli;
    qint16 SituacaoPadraoICMsaidaNE = 0, SituacaoPadraoICMsaidaFE = 0, SituacaoPadraoICMentrada = 0;
    Moeda BasePadraoICMsaidaNE, BasePadraoICMsaidaFE, AliquotaPadraoICMsaidaNE;
    qint16 ModeloDeterminacaoICM = 0, ModeloDeterminacaoICMst = 0;
    Moeda MargemPadraoValorAgregado;
    QString NCM;
    qint16 SituacaoPadraoIPISaida = 0;
    Moeda BasePadraoIPISaida, AliquotaPadraoIPISaida, ValorPadraoIPISaida;
    qint16 SituacaoPadraoPISSaida = 0;
    Moeda BasePadraoPISSaida, AliquotaPadraoPISSaida, ValorPadraoPISSaida;
    qint16 SituacaoPadraoPISEntrada = 0;
    Moeda BasePadraoPISEntrada, AliquotaPadraoPISEntrada, ValorPadraoPISEntrada;
    qint16 SituacaoPadraoCOFINSSaida = 0;
    Moeda BasePadraoCOFINSSaida, AliquotaPadraoCOFINSSaida, ValorPadraoCOFINSSaida;
    qint16 SituacaoPadraoCOFINSEntrada = 0;
    Moeda BasePadraoCOFINSEntrada, AliquotaPadraoCOFINSEntrada, ValorPadraoCOFINSEntrada;
    qint16 Produtos_CodigoNaturezaPISCOFINS = 0, Produtos_GrupoNaturezaPISCOFINS = 0;
    qint16 ListaPadraoISS = 0;
    Moeda BasePadraoISS, AliquotaPadraoISS, Multa;
    QString BACKUP_QuandoFoiUltimo, BACKUP_Onde;
    Moeda ArredondamentoCrediarioChequePre;
    QString IDToken, Token;
    Moeda Taxa_Boleto, Limite_Taxa_Boleto;
    QString Men_Boleto_Recibo, Men_Boleto_Ficha;
    Moeda Aliquota_ICM_Simples;
    qint16 TAMANHO_Maximo = 0;
    QString TAMANHO_Email;
    qint32 TAMANHO_DataAviso = 0;
    QString Hvinicio, Hvfinal; // the summer-time window, day/month/year

    // --- Yes/no settings (permission store, employee 0), in loading order -----------------------
    bool Crediario{}, GeraCodigoAutomatico{}, PermiteTickets{}, PermiteDepositoPagamento{}, PermiteVale{},
        LucroPorPrecoCompra{}, PermiteVenderSemEstoque{}, PermiteVendaSomentePorValorMaior{},
        SolicitaDadosCheque{}, SolicitaAutorizado{}, ObrigaConsultarDevolvidos{}, UtilizaSaldo{}, Balanca{},
        DeletarGrade{}, PD_Restaurante{}, ExplodirComposicao{}, SomenteDiaUtil{}, CaixaCego{}, UsaIPI{},
        UsaIPIValor{}, FiltrarPorCategoriaF4{}, FiltrarPorGrupoF4{}, FiltrarPorSubGrupoF4{},
        FiltrarPorFornecedorPrF3F4{}, FiltrarPorObsF4{}, FiltrarPorLocalizacaoF4{}, FiltrarPorCadastroF4{},
        MostrarUnidadeF3F4{}, MostrarLocalizacaoF3F4{}, MostrarCodFornF3F4{}, MostrarPrecoCompraF3F4{},
        MostrarDataUltimaCompraF3F4{}, MostrarAplicacaoF3F4{}, MostrarPrecoPromocaoF3F4{},
        MostrarEncomendadosF3F4{}, MostrarEncomendadosDtEntregaF3F4{}, MostrarObsF3F4{},
        MostrarFornecedorF3F4{}, MostrarFornecedorUltimaCompraF3F4{}, MostrarQtdOSF3F4{},
        MostrarImagemProF3F4{}, MostrarMinMaxF3F4{}, MostraUltQtdCompF3F4{}, MostraPrecReposicaoF3F4{},
        MostraEmbalagemMinF3F4{}, MostraDataUltVendaF3F4{}, MostraDataPrecoF3F4{}, MostrarUnidadeF3F4_PDV{},
        MostrarLocalizacaoF3F4_PDV{}, MostrarCodFornF3F4_PDV{}, MostrarPrecoCompraF3F4_PDV{},
        MostrarDataUltimaCompraF3F4_PDV{}, MostrarAplicacaoF3F4_PDV{}, MostrarPrecoPromocaoF3F4_PDV{},
        MostrarEncomendadosF3F4_PDV{}, MostrarEncomendadosDtEntregaF3F4_PDV{}, MostrarObsF3F4_PDV{},
        MostrarCustoMargemF3F4_PDV{}, MostrarFornecedorF3F4_PDV{}, MostrarFornecedorUltimaCompraF3F4_PDV{},
        MostrarQtdOSF3F4_PDV{}, MostrarImagemProF3F4_PDV{}, MostrarMinMaxF3F4_PDV{},
        MostraUltQtdCompF3F4_PDV{}, MostraPrecReposicaoF3F4_PDV{}, MostraEmbalagemMinF3F4_PDV{},
        MostraDataUltVendaF3F4_PDV{}, MostraDataPrecoF3F4_PDV{}, TrocoEmDinPgtoDin{}, TrocoEmValPgtoDin{},
        TrocoEmDinPgtoChe{}, TrocoEmValPgtoChe{}, TrocoEmDinPgtoTic{}, TrocoEmValPgtoTic{},
        TrocoEmDinPgtoVal{}, TrocoEmValPgtoVal{}, TrocoEmCrePgtoDin{}, TrocoEmCrePgtoChe{},
        TrocoEmCrePgtoTic{}, TrocoEmCrePgtoVal{}, TrocoEmCrePgtoChePre{}, TrocoEmCrePgtoCar{},
        TrocoEmCrePgtoDig{}, AbreGavetaSomenteDin{}, MantemPrecos{}, UsaUN{}, Bloqueto{}, UsaFrete{},
        FreteSomaComissao{}, IpiSTSomaComissao{}, PreSelecionarFormasPgto{}, VerificarEstoqueOrcamentos{},
        VerificarEstoqueOrcamentosNotas{}, UsoProprioComoPadrao{}, OperadorBaixa{}, ExportaComprasFluxo{},
        ExportaCaderno{}, ImportaPromocao{}, TarvoOnLine{}, PDV_DarDesconto{}, PDV_TrocaMercadorias{},
        PDV_TrocaMercadoriasAlterarValor{}, PDV_CancelarItemVenda{}, PDV_CancelarTodaVenda{},
        PDV_CancelarUltimoCupom{}, PDV_CancelarNotaAnterior{}, PDV_LiberaVendaSemEstoque{},
        PDV_LiberaQuantidadeAlemLimite{}, PDV_VenderProdutoInativo{}, PDV_AcessoF3F4{},
        PDV_ApagarOrcamentos{}, PDV_SuprimentoCaixa{}, PDV_SangriaCaixa{}, PDV_ImportarOffline{},
        PDV_ExportarOffline{}, PDV_LimparBaseOffline{}, PDV_AlterarPrecoOfline{},
        PDV_LiberarCrediarioClientePassouLimite{}, PDV_LiberarCrediarioClienteAtrasado{},
        PDV_PagamentoParcelas{}, PDV_AlterarVencimentoParcelas{}, PDV_LiberarLimiteDesconto{},
        PDV_TrocaOperador{}, PDV_AbrirGaveta{}, PDV_MudarStatus{}, PDV_UltimoPrecoVenda{},
        PDV_AlterarJurosAMaior{}, PDV_AlterarJurosAMenor{}, PDV_Pagamento_Parcial{}, PDV_VendaPorValor{},
        PDV_ConsultarChequesDevolvidos{}, PDV_ManterPrecosOrcamento{}, PDV_TrabalharPrecoCompra{},
        PDV_TrabalharTabelaPrecos{}, PDV_LiberarClienteOutroVendedor{}, PDV_DevolucaoMercadorias{},
        PDV_DesmembrarOrcamento{}, PDV_CriarNovoOrcamento{}, PDV_DevolucaoVasilhames{},
        PDV_SelecionarCliente{}, PDV_SenhaGerenciaBarras{}, PDV_SenhaGerenciaTrocarTema{},
        PDV_SenhaGerenciaReimpressaoCupomCFE{}, PDV_SenhaGerenciaResumoOutrosDias{}, PDV_RetirarPromocoes{},
        PDV_VendaEmQuantidades{}, PDV_LiberarMargemMinima{}, PDV_NotaEmEspera{}, UsarCustoCadastroNoPedido{},
        ImpForm_Vendedor{}, ImpForm_FormaPgto{}, ImpForm_FormaPgtoAVista{}, ImpForm_Orcamento{}, ImpForm_OS{},
        Produtos_CopiarCustos{}, Produtos_CopiarPromocao{}, ExcessoSublimite{}, FlagSimplesNacional{},
        Geral{}, Geral_Lucro_Real{}, Geral_Lucro_Presumida{}, RetiraICMS_PISCOFINS{}, Contribuinte_IPI{},
        DevoVerificarCSOSNNulos{}, UtilizaNFE{}, UtilizaNFS{}, AmbienteNacionalNFSe{}, DiscriminarDesconto{},
        SolicitaSempreCertificado{}, DiscriminarDesconto_CFe{}, Cupom_Reduzido_CFe{}, Solicita_NSU_Cartao{},
        Utiliza_Calculo_IBPT{}, Contingencia_FS_DA{}, TrabalhaComVariosVendedores{}, TrabalhaComCredito{},
        PDOTrabalhandoComoCartaoConsumo{}, PDVPermiteDescontoPDO{}, GuardarPDOSdeletados{}, UNPadraoTodas{},
        AlterarClientePDO{}, NaoUsarCFPDO{}, NaoPermiteVendedorAlterarPDOdeOutro{}, DeletarAoAgruparPDO{},
        NaoPermiteDescontoProdutoPromocao{}, TabelaPrecoPrioritaria{}, TrabalharPreco4Casas{},
        CarregarPedido{}, Fornecedor_Ultima_Compra_Principal{}, Atualizar_CST_ICMS_pela_Compra{},
        Sugerir_PrVenda_e_UN_da_Compra{}, MostrarFantasia{}, UtilizaFilaPrecos{}, DefaultFilaPrecos{},
        COLETOR_PossuiEnter{}, COLETOR_ManterQtdIguais{}, PermitePagamentoOutrasUN{}, TAMANHO_Avisar{},
        TAMANHO_EnviaDireto{}, LimiteCaixa_TodasEspecies{}, Copia_XML_ADV_Online{},
        NaoPermiteClientesDuplos{}, ObrigatoriaCpfCnpjCadCliente{}, ANIVERSARIO_Cliente{},
        ANIVERSARIO_Cliente_MES{}, UltimaOperacaoVenda{}, RestritoPgtoNovoCliente{},
        PDV_AcrescentaItensAposLerPDO{}, Soma_Taxa_nas_vendas{}, Soma_Taxa_nas_renegociacoes{},
        Replicar_Descricao_prod_Desc_Red{}, Soma_Diff_ICMS_FE{}, Soma_Diff_ICMS_NE{}, SoTributosLiberados{},
        ROT_ST{}, Utiliza_CST_Trib_Monofasica{}, Verificar_Rest_Qtd_Lim_Vend_Prom{}, Soma_Diff_PisCofins{},
        LiberarCrediarioClientePassouLimite{}, Mostrar_Todos_Vendedores{};

    // --- Derived while loading ----------------------------------------------------------------------
    bool SimplesNacional = false; // FlagSimplesNacional and not ExcessoSublimite
    QString Mascara_Preco;        // display mask with two, or four, decimals (TrabalharPreco4Casas)
    bool bAplicacao_Familia = false;
    qint32 MinhaUNPadrao = 0; // -1 (every unit) with UNPadraoTodas, else MinhaUN
    QString COLETOR_Separador;
    bool UtilizaCFE = false; // IDToken and Token both filled
    bool Estou_em_HV = false;
    QString LegendaTicket; // "Ticket" or "Depósito"
    bool TemProduto_Grade = false;
    bool UtilizaSPED = false;
    bool TemBaseOS = false;
    bool SoClientesDaMinhaUN = false;
    QString DataUltimaVenda; // the later of the latest note's day and today

    // --- Writers: they store the properties back; failures reach the caller -----------------------
    // Every column (but the summer-time window and the backup columns) and every yes/no setting;
    // adds the row when the table has none.
    void GravacaoGeral();
    void GravacaoBackup();
    void GravacaoUltimoCodigoProduto();
    void SalvarTamanhoDataAviso();
    // Stores the summer-time window and recomputes Estou_em_HV.
    void Gravacao_Horario_Verao();
    void Sub_Grava_Contingencia(bool Temp_Contingencia_FS_DA);

    // --- Helpers ----------------------------------------------------------------------------------
    // Today lies in the configured summer-time window (start day in, end day out) and the state
    // observes summer time.
    bool Func_Estou_Agora_Em_Horario_Verao();
    // Upper case without the accents of Portuguese; the length stays.
    static QString SemAcentos(const QString& vTexto);
    void Sub_Ajusta_CRT();
    void Sub_Carregar_Data_Ultima_Nota();

private:
    void carregar();
    void carregarLinha();
    void carregarAjustesSimNao();
    void aplicarRegraUnidade();
    void pAbrirConfig();
    // The first row of TABELA_CONFIG opened for a change (the single-purpose writers).
    Registros& editarPrimeiraLinha();
    void fecharConfig();
    bool fTemBaseOS();

    std::unique_ptr<Registros> m_config; // TABELA_CONFIG while it is open
};
