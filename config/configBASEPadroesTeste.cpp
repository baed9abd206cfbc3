// The suite's yes/no settings as an empty database loads them: one data table of what each must
// be, written apart from the record's own table of settings.

#include "CenarioAcesso.h"
#include "configBASE.h"

#include <QHash>
#include <iterator>

namespace {

// Ties one setting code to the bool member of configBASE it fills, with the value expected after a
// load from an empty TABELA_HABILITA.
struct PadraoEsperado {
    // The CODIGO key the load stores in TABELA_HABILITA, with FUNCIONARIO = 0.
    int codigo;
    // A pointer to member, so the loop can read any of the bool fields through c.*membro without a
    // line per field.
    bool configBASE::*membro;
    // Checked twice: against the loaded member and against the HABILITADO column the load stored.
    bool valor;
};

// Each setting with the value it gets on an empty database: its own default, or the default of
// the setting it follows (PermiteDepositoPagamento, PDV_CancelarNotaAnterior, Geral,
// Soma_Diff_ICMS_FE and the F3F4_PDV ones but the cost-and-margin one).
constexpr PadraoEsperado kPadroesEsperados[] = {
    {9002, &configBASE::Crediario, true},
    {9003, &configBASE::GeraCodigoAutomatico, false},
    {9004, &configBASE::PermiteTickets, false},
    {9221, &configBASE::PermiteDepositoPagamento, true},
    {9229, &configBASE::PermiteVale, true},
    {9005, &configBASE::LucroPorPrecoCompra, true},
    {9006, &configBASE::PermiteVenderSemEstoque, true},
    {9083, &configBASE::PermiteVendaSomentePorValorMaior, false},
    {9007, &configBASE::SolicitaDadosCheque, false},
    {9077, &configBASE::SolicitaAutorizado, false},
    {9071, &configBASE::ObrigaConsultarDevolvidos, false},
    {9008, &configBASE::UtilizaSaldo, false},
    {9009, &configBASE::Balanca, false},
    {9010, &configBASE::DeletarGrade, true},
    {9011, &configBASE::PD_Restaurante, false},
    {9125, &configBASE::ExplodirComposicao, false},
    {9145, &configBASE::SomenteDiaUtil, false},
    {9143, &configBASE::CaixaCego, false},
    {9100, &configBASE::UsaIPI, false},
    {9101, &configBASE::UsaIPIValor, false},
    {9084, &configBASE::FiltrarPorCategoriaF4, true},
    {9085, &configBASE::FiltrarPorGrupoF4, false},
    {9086, &configBASE::FiltrarPorSubGrupoF4, false},
    {9087, &configBASE::FiltrarPorFornecedorPrF3F4, true},
    {9076, &configBASE::FiltrarPorObsF4, false},
    {9080, &configBASE::FiltrarPorLocalizacaoF4, false},
    {9214, &configBASE::FiltrarPorCadastroF4, false},
    {9089, &configBASE::MostrarUnidadeF3F4, true},
    {9090, &configBASE::MostrarLocalizacaoF3F4, true},
    {9091, &configBASE::MostrarCodFornF3F4, true},
    {9095, &configBASE::MostrarPrecoCompraF3F4, false},
    {9135, &configBASE::MostrarDataUltimaCompraF3F4, false},
    {9092, &configBASE::MostrarAplicacaoF3F4, true},
    {9093, &configBASE::MostrarPrecoPromocaoF3F4, true},
    {9094, &configBASE::MostrarEncomendadosF3F4, true},
    {9155, &configBASE::MostrarEncomendadosDtEntregaF3F4, false},
    {9012, &configBASE::MostrarObsF3F4, false},
    {9127, &configBASE::MostrarFornecedorF3F4, false},
    {9211, &configBASE::MostrarFornecedorUltimaCompraF3F4, false},
    {9128, &configBASE::MostrarQtdOSF3F4, false},
    {9144, &configBASE::MostrarImagemProF3F4, false},
    {9162, &configBASE::MostrarMinMaxF3F4, false},
    {9167, &configBASE::MostraUltQtdCompF3F4, false},
    {9168, &configBASE::MostraPrecReposicaoF3F4, false},
    {9169, &configBASE::MostraEmbalagemMinF3F4, false},
    {9170, &configBASE::MostraDataUltVendaF3F4, false},
    {9191, &configBASE::MostraDataPrecoF3F4, false},
    {9171, &configBASE::MostrarUnidadeF3F4_PDV, true},
    {9172, &configBASE::MostrarLocalizacaoF3F4_PDV, true},
    {9173, &configBASE::MostrarCodFornF3F4_PDV, true},
    {9174, &configBASE::MostrarPrecoCompraF3F4_PDV, false},
    {9175, &configBASE::MostrarDataUltimaCompraF3F4_PDV, false},
    {9176, &configBASE::MostrarAplicacaoF3F4_PDV, true},
    {9177, &configBASE::MostrarPrecoPromocaoF3F4_PDV, true},
    {9178, &configBASE::MostrarEncomendadosF3F4_PDV, true},
    {9179, &configBASE::MostrarEncomendadosDtEntregaF3F4_PDV, false},
    {9180, &configBASE::MostrarObsF3F4_PDV, false},
    {9181, &configBASE::MostrarCustoMargemF3F4_PDV, true},
    {9182, &configBASE::MostrarFornecedorF3F4_PDV, false},
    {9212, &configBASE::MostrarFornecedorUltimaCompraF3F4_PDV, false},
    {9183, &configBASE::MostrarQtdOSF3F4_PDV, false},
    {9184, &configBASE::MostrarImagemProF3F4_PDV, false},
    {9185, &configBASE::MostrarMinMaxF3F4_PDV, false},
    {9186, &configBASE::MostraUltQtdCompF3F4_PDV, false},
    {9187, &configBASE::MostraPrecReposicaoF3F4_PDV, false},
    {9188, &configBASE::MostraEmbalagemMinF3F4_PDV, false},
    {9189, &configBASE::MostraDataUltVendaF3F4_PDV, false},
    {9190, &configBASE::MostraDataPrecoF3F4_PDV, false},
    {9016, &configBASE::TrocoEmDinPgtoDin, false},
    {9017, &configBASE::TrocoEmValPgtoDin, false},
    {9018, &configBASE::TrocoEmDinPgtoChe, false},
    {9019, &configBASE::TrocoEmValPgtoChe, false},
    {9020, &configBASE::TrocoEmDinPgtoTic, false},
    {9021, &configBASE::TrocoEmValPgtoTic, false},
    {9022, &configBASE::TrocoEmDinPgtoVal, false},
    {9023, &configBASE::TrocoEmValPgtoVal, false},
    {9148, &configBASE::TrocoEmCrePgtoDin, false},
    {9149, &configBASE::TrocoEmCrePgtoChe, false},
    {9150, &configBASE::TrocoEmCrePgtoTic, false},
    {9151, &configBASE::TrocoEmCrePgtoVal, false},
    {9152, &configBASE::TrocoEmCrePgtoChePre, false},
    {9153, &configBASE::TrocoEmCrePgtoCar, false},
    {9230, &configBASE::TrocoEmCrePgtoDig, false},
    {9238, &configBASE::AbreGavetaSomenteDin, false},
    {9024, &configBASE::MantemPrecos, false},
    {9025, &configBASE::UsaUN, false},
    {9026, &configBASE::Bloqueto, true},
    {9027, &configBASE::UsaFrete, false},
    {9215, &configBASE::FreteSomaComissao, false},
    {9216, &configBASE::IpiSTSomaComissao, false},
    {9028, &configBASE::PreSelecionarFormasPgto, false},
    {9066, &configBASE::VerificarEstoqueOrcamentos, false},
    {9139, &configBASE::VerificarEstoqueOrcamentosNotas, false},
    {9206, &configBASE::UsoProprioComoPadrao, false},
    {9064, &configBASE::OperadorBaixa, false},
    {9029, &configBASE::ExportaComprasFluxo, true},
    {9030, &configBASE::ExportaCaderno, false},
    {9126, &configBASE::ImportaPromocao, false},
    {9032, &configBASE::TarvoOnLine, false},
    {9033, &configBASE::PDV_DarDesconto, false},
    {9034, &configBASE::PDV_TrocaMercadorias, false},
    {9154, &configBASE::PDV_TrocaMercadoriasAlterarValor, false},
    {9035, &configBASE::PDV_CancelarItemVenda, false},
    {9036, &configBASE::PDV_CancelarTodaVenda, false},
    {9037, &configBASE::PDV_CancelarUltimoCupom, false},
    {9061, &configBASE::PDV_CancelarNotaAnterior, false},
    {9038, &configBASE::PDV_LiberaVendaSemEstoque, true},
    {9208, &configBASE::PDV_LiberaQuantidadeAlemLimite, true},
    {9039, &configBASE::PDV_VenderProdutoInativo, true},
    {9040, &configBASE::PDV_AcessoF3F4, false},
    {9041, &configBASE::PDV_ApagarOrcamentos, true},
    {9042, &configBASE::PDV_SuprimentoCaixa, false},
    {9043, &configBASE::PDV_SangriaCaixa, false},
    {9044, &configBASE::PDV_ImportarOffline, false},
    {9045, &configBASE::PDV_ExportarOffline, false},
    {9046, &configBASE::PDV_LimparBaseOffline, false},
    {9047, &configBASE::PDV_AlterarPrecoOfline, true},
    {9048, &configBASE::PDV_LiberarCrediarioClientePassouLimite, true},
    {9067, &configBASE::PDV_LiberarCrediarioClienteAtrasado, false},
    {9049, &configBASE::PDV_PagamentoParcelas, false},
    {9050, &configBASE::PDV_AlterarVencimentoParcelas, false},
    {9051, &configBASE::PDV_LiberarLimiteDesconto, true},
    {9052, &configBASE::PDV_TrocaOperador, false},
    {9053, &configBASE::PDV_AbrirGaveta, false},
    {9013, &configBASE::PDV_MudarStatus, false},
    {9014, &configBASE::PDV_UltimoPrecoVenda, false},
    {9068, &configBASE::PDV_AlterarJurosAMaior, false},
    {9055, &configBASE::PDV_AlterarJurosAMenor, false},
    {9079, &configBASE::PDV_Pagamento_Parcial, false},
    {9069, &configBASE::PDV_VendaPorValor, false},
    {9070, &configBASE::PDV_ConsultarChequesDevolvidos, false},
    {9075, &configBASE::PDV_ManterPrecosOrcamento, false},
    {9096, &configBASE::PDV_TrabalharPrecoCompra, true},
    {9227, &configBASE::PDV_TrabalharTabelaPrecos, false},
    {9097, &configBASE::PDV_LiberarClienteOutroVendedor, false},
    {9117, &configBASE::PDV_DevolucaoMercadorias, false},
    {9121, &configBASE::PDV_DesmembrarOrcamento, false},
    {9118, &configBASE::PDV_CriarNovoOrcamento, false},
    {9120, &configBASE::PDV_DevolucaoVasilhames, false},
    {9129, &configBASE::PDV_SelecionarCliente, false},
    {9159, &configBASE::PDV_SenhaGerenciaBarras, false},
    {9158, &configBASE::PDV_SenhaGerenciaTrocarTema, false},
    {9193, &configBASE::PDV_SenhaGerenciaReimpressaoCupomCFE, false},
    {9194, &configBASE::PDV_SenhaGerenciaResumoOutrosDias, false},
    {9088, &configBASE::PDV_RetirarPromocoes, false},
    {9219, &configBASE::PDV_VendaEmQuantidades, false},
    {9222, &configBASE::PDV_LiberarMargemMinima, false},
    {9239, &configBASE::PDV_NotaEmEspera, false},
    {9054, &configBASE::UsarCustoCadastroNoPedido, false},
    {9056, &configBASE::ImpForm_Vendedor, true},
    {9057, &configBASE::ImpForm_FormaPgto, true},
    {9058, &configBASE::ImpForm_FormaPgtoAVista, false},
    {9059, &configBASE::ImpForm_Orcamento, false},
    {9060, &configBASE::ImpForm_OS, false},
    {9062, &configBASE::Produtos_CopiarCustos, false},
    {9063, &configBASE::Produtos_CopiarPromocao, false},
    {9122, &configBASE::ExcessoSublimite, false},
    {9072, &configBASE::FlagSimplesNacional, false},
    {9140, &configBASE::Geral, true},
    {9141, &configBASE::Geral_Lucro_Real, true},
    {9142, &configBASE::Geral_Lucro_Presumida, false},
    {9223, &configBASE::RetiraICMS_PISCOFINS, false},
    {9199, &configBASE::Contribuinte_IPI, false},
    {9123, &configBASE::DevoVerificarCSOSNNulos, true},
    {9103, &configBASE::UtilizaNFE, true},
    {9161, &configBASE::UtilizaNFS, false},
    {9241, &configBASE::AmbienteNacionalNFSe, false},
    {9105, &configBASE::DiscriminarDesconto, true},
    {9224, &configBASE::SolicitaSempreCertificado, false},
    {9156, &configBASE::DiscriminarDesconto_CFe, false},
    {9164, &configBASE::Cupom_Reduzido_CFe, false},
    {9165, &configBASE::Solicita_NSU_Cartao, true},
    {9106, &configBASE::Utiliza_Calculo_IBPT, true},
    {9131, &configBASE::Contingencia_FS_DA, false},
    {9116, &configBASE::TrabalhaComVariosVendedores, false},
    {9115, &configBASE::TrabalhaComCredito, false},
    {9098, &configBASE::PDOTrabalhandoComoCartaoConsumo, false},
    {9102, &configBASE::PDVPermiteDescontoPDO, false},
    {9217, &configBASE::GuardarPDOSdeletados, false},
    {9073, &configBASE::UNPadraoTodas, false},
    {9074, &configBASE::AlterarClientePDO, false},
    {9163, &configBASE::NaoUsarCFPDO, false},
    {9243, &configBASE::NaoPermiteVendedorAlterarPDOdeOutro, false},
    {9130, &configBASE::DeletarAoAgruparPDO, false},
    {9082, &configBASE::NaoPermiteDescontoProdutoPromocao, false},
    {9132, &configBASE::TabelaPrecoPrioritaria, false},
    {9195, &configBASE::TrabalharPreco4Casas, false},
    {9218, &configBASE::CarregarPedido, false},
    {9220, &configBASE::Fornecedor_Ultima_Compra_Principal, false},
    {9237, &configBASE::Atualizar_CST_ICMS_pela_Compra, false},
    {9242, &configBASE::Sugerir_PrVenda_e_UN_da_Compra, false},
    {9198, &configBASE::MostrarFantasia, false},
    {9209, &configBASE::UtilizaFilaPrecos, false},
    {9210, &configBASE::DefaultFilaPrecos, false},
    {9078, &configBASE::COLETOR_PossuiEnter, false},
    {9119, &configBASE::COLETOR_ManterQtdIguais, false},
    {9081, &configBASE::PermitePagamentoOutrasUN, true},
    {9133, &configBASE::TAMANHO_Avisar, false},
    {9205, &configBASE::TAMANHO_EnviaDireto, false},
    {9134, &configBASE::LimiteCaixa_TodasEspecies, true},
    {9146, &configBASE::Copia_XML_ADV_Online, true},
    {9147, &configBASE::NaoPermiteClientesDuplos, false},
    {9157, &configBASE::ObrigatoriaCpfCnpjCadCliente, false},
    {9160, &configBASE::ANIVERSARIO_Cliente, false},
    {9226, &configBASE::ANIVERSARIO_Cliente_MES, false},
    {9228, &configBASE::UltimaOperacaoVenda, false},
    {9213, &configBASE::RestritoPgtoNovoCliente, false},
    {9192, &configBASE::PDV_AcrescentaItensAposLerPDO, false},
    {9196, &configBASE::Soma_Taxa_nas_vendas, false},
    {9197, &configBASE::Soma_Taxa_nas_renegociacoes, false},
    {9200, &configBASE::Replicar_Descricao_prod_Desc_Red, false},
    {9201, &configBASE::Soma_Diff_ICMS_FE, false},
    {9231, &configBASE::Soma_Diff_ICMS_NE, false},
    {9203, &configBASE::SoTributosLiberados, false},
    {9207, &configBASE::ROT_ST, false},
    {9232, &configBASE::Utiliza_CST_Trib_Monofasica, false},
    {9233, &configBASE::Verificar_Rest_Qtd_Lim_Vend_Prom, false},
    {9234, &configBASE::Soma_Diff_PisCofins, false},
    {9236, &configBASE::LiberarCrediarioClientePassouLimite, false},
    {9240, &configBASE::Mostrar_Todos_Vendedores, false},
};

// Builds every table and one TABELA_CONFIG row, and leaves TABELA_HABILITA empty. The first load
// must therefore create every setting from its default.
class PadroesDosAjustes : public CenarioAcesso {
protected:
    void SetUp() override {
        CenarioAcesso::SetUp();
        BaseSuite::criarTodasAsTabelas(motor);
        // MINHA_UN is given a nonzero unit because a zero or null unit ends the program during
        // loading. Versao is given a value so the row is complete.
        inserir("TABELA_CONFIG", {{"MINHA_UN", 1}, {"Versao", "10.00.000"}});
        // The data layer is opened only after the tables and the config row exist. The record
        // itself is loaded later, by the test's first instancia() call.
        abrirCamada();
    }

    // Discards the record before the base scenario restarts, so the next instancia() call loads
    // again instead of returning the old record.
    void recomecar() override {
        configBASE::descartarInstancia();
        CenarioAcesso::recomecar();
    }
};

// The first instancia() call loads the record and stores the missing settings. The test then reads
// back the stored rows for FUNCIONARIO = 0 and compares both the loaded members and the stored
// values with the table.
TEST_F(PadroesDosAjustes, CadaAjusteSimNaoDeUmaBaseVaziaTemSeuPadrao) {
    const configBASE& c = configBASE::instancia();
    QHash<int, QVariant> guardados;
    // Codes and values come from two separate queries with the same filter and are paired by
    // position. The size check below only catches lists of different lengths.
    const QVariantList codigos = coluna("TABELA_HABILITA", "CODIGO", "FUNCIONARIO = 0");
    const QVariantList valores = coluna("TABELA_HABILITA", "HABILITADO", "FUNCIONARIO = 0");
    ASSERT_EQ(codigos.size(), valores.size());
    // QHash::insert replaces an existing key, so a code stored twice would leave fewer entries
    // than rows and fail the count check below.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        guardados.insert(codigos[i].toInt(), valores[i]);

    // Pins the table at 220 entries, so adding or removing a setting without changing this count
    // stops the test at once instead of comparing a partial table.
    ASSERT_EQ(std::size(kPadroesEsperados), 220u);
    // One stored row per table entry: an extra code stored by the load, or a duplicate, shows up
    // as a size mismatch here.
    EXPECT_EQ(guardados.size(), qsizetype(std::size(kPadroesEsperados))) << "one row per setting";
    // Each entry gets three checks: the loaded member, that its code was stored, and the stored
    // HABILITADO read as bool.
    for (const PadraoEsperado& p : kPadroesEsperados) {
        EXPECT_EQ(c.*p.membro, p.valor) << "setting " << p.codigo;
        // An assertion, because value() on a missing key returns an empty QVariant whose toBool()
        // is false. That would wrongly pass for every entry expected to be false.
        ASSERT_TRUE(guardados.contains(p.codigo)) << "setting " << p.codigo << " was not stored";
        EXPECT_EQ(guardados.value(p.codigo).toBool(), p.valor) << "setting " << p.codigo << " as stored";
    }
    // Loading from an empty table is expected to be silent; on failure the last message text is
    // printed.
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

} // namespace
