// Creation and loading of the configuration record.

#include "configBASE.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "EstadoProcesso.h"
#include "MapaErros.h"
#include "configBASE_Campos.h"
#include "configBASE_Valores.h"
#include "mod_Cust_Modulo.h"

namespace {

// The time limit handed to each query and command the loading runs.
constexpr int kTempoLimite = 270;

// A function-local static, so the record is built on first use. descartarInstancia empties it, and
// the next instancia() builds and loads a new one.
std::unique_ptr<configBASE>& instanciaGlobal() {
    static std::unique_ptr<configBASE> config;
    return config;
}

// Each step of the loading runs on its own: a failure abandons the step, silently, and the next
// one runs. The end of the program is not a failure and goes through.
template <class Passo> void passo(Passo&& p) {
    // Only ErroBanco and std::exception are absorbed here; an exception of any other type leaves
    // passo and stops the loading.
    try {
        p();
    } catch (const ErroBanco&) {
    } catch (const std::exception&) {
    }
}

// The row a configuration table without one receives; every other column keeps the database's
// default. The numbers are 16-bit integers.
QList<QPair<QString, QVariant>> linhaPadrao() {
    const auto n = [](int v) { return QVariant::fromValue(qint16(v)); };
    // Each pair is a column and its value, set with definir in this order on the new row by
    // carregar's second step. Senha takes the ciphered default master password, the same value the
    // third step writes when Senha is null.
    return {
        {QStringLiteral("Situacao_Tributaria_ICM_Saida_NE"), QStringLiteral("00")},
        {QStringLiteral("Aliquota_ICM_Saida_NE"), n(17)},
        {QStringLiteral("Base_ICM_Saida_NE"), n(100)},
        {QStringLiteral("MargemLucro"), n(60)},
        {QStringLiteral("UF"), QStringLiteral("RS")},
        {QStringLiteral("Tamanho_codigo"), n(4)},
        {QStringLiteral("Desconto"), n(0)},
        {QStringLiteral("UltimoCodPro"), n(0)},
        {QStringLiteral("TaxaJuros"), n(0)},
        {QStringLiteral("imposto"), n(0)},
        {QStringLiteral("DigitosInicio"), n(2)},
        {QStringLiteral("DigitosCodigo"), n(4)},
        {QStringLiteral("DigitosPreco"), n(7)},
        {QStringLiteral("Percent1"), n(0)},
        {QStringLiteral("Percent2"), n(0)},
        {QStringLiteral("Percent3"), n(0)},
        {QStringLiteral("TabPreco1"), n(0)},
        {QStringLiteral("TabPreco2"), n(0)},
        {QStringLiteral("TabPreco3"), n(0)},
        {QStringLiteral("ICM_Frete"), n(0)},
        {QStringLiteral("Versao"), QStringLiteral("9.00.001").left(5)},
        {QStringLiteral("MINHA_UN"), n(0)},
        {QStringLiteral("Dias_Folga"), n(0)},
        {QStringLiteral("Senha"), Ajustes::atual().senhaMestrePadraoCifrada()},
        {QStringLiteral("DiasJuros"), n(0)},
        {QStringLiteral("DescricaoAplicacao"), QStringLiteral("Aplicação")},
        {QStringLiteral("Aliquota_PIS"), n(0)},
        {QStringLiteral("Aliquota_Cofins"), n(0)},
        {QStringLiteral("Multa"), n(0)},
        {QStringLiteral("Coletor_Arquivo"), QStringLiteral("Produto")},
        {QStringLiteral("Coletor_Codigo"), n(14)},
        {QStringLiteral("Coletor_Quantidade"), n(6)},
        {QStringLiteral("BACKUP_QuandoFoiUltimo"), QString()},
        {QStringLiteral("BACKUP_Onde"), QString()},
    };
}

// True only when the layer holds a database object and that object reports itself open.
// aplicarRegraUnidade uses it to decide whether a business unit of zero ends the program or
// becomes 1.
bool bancoAberto() {
    const Camada_BaseDados& camada = Camada_BaseDados::instancia();
    return camada.BancoDados && camada.BancoDados->aberto();
}

} // namespace

// The pointer is set only after the constructor, and with it the whole loading, has returned, so
// code run by the loading that calls instancia() would find it empty. registrarReinicio receives
// descartarInstancia once, at creation.
configBASE& configBASE::instancia() {
    auto& c = instanciaGlobal();
    if (!c) {
        c = std::make_unique<configBASE>();
        registrarReinicio(&configBASE::descartarInstancia);
    }
    return *c;
}

// Destroying the record runs its destructor, which closes TABELA_CONFIG if it is still open.
void configBASE::descartarInstancia() {
    instanciaGlobal().reset();
}

configBASE::configBASE() {
    carregar();
}

// An exception leaving a destructor would end the program, so close failures of std::exception
// type are dropped here.
configBASE::~configBASE() {
    try {
        fecharConfig();
    } catch (const std::exception&) {
    }
}

// Dropping the old set first leaves m_config null when the new open fails, and every later step
// checks for that.
void configBASE::pAbrirConfig() {
    m_config.reset();
    int tempo = kTempoLimite;
    m_config =
        Camada_BaseDados::instancia().CONSULTA_Carregar(QStringLiteral("TABELA_CONFIG"), true, true, tempo);
    if (!m_config)
        throw erroNumerado(NumeroErro::ObjetoInvalido);
}

// Runs at the end of loading and again from the destructor; with nothing open, the second call
// only resets a null pointer.
void configBASE::fecharConfig() {
    if (m_config)
        m_config->Close();
    m_config.reset();
}

// The order matters. The row must exist and be open before carregarLinha reads it, the yes/no
// settings must come before LegendaTicket, and the table closes only after both readers have run.
void configBASE::carregar() {
    passo([&] { pAbrirConfig(); });
    passo([&] {
        // EOF right after opening means the table has no row. MoveLast after Update leaves the set
        // on the new row for carregarLinha.
        if (m_config && m_config->EOF_()) {
            m_config->AddNew();
            for (const auto& [coluna, valor] : linhaPadrao())
                m_config->definir(coluna, valor);
            m_config->Update();
            m_config->MoveLast();
        }
    });
    passo([&] {
        // The UPDATE has no WHERE clause, so every row of TABELA_CONFIG receives the ciphered
        // default; the open set is not reread.
        if (m_config && m_config->campo(QStringLiteral("Senha")).isNull()) {
            Camada_BaseDados& camada = Camada_BaseDados::instancia();
            QString sql = QStringLiteral("UPDATE TABELA_CONFIG SET SENHA =") +
                          camada.Con_Texto(Ajustes::atual().senhaMestrePadraoCifrada());
            camada.COMANDO_Executar(sql, true, false, true, kTempoLimite);
        }
    });
    carregarAjustesSimNao();
    carregarLinha();
    passo([&] { fecharConfig(); });

    // Depends on PermiteTickets, which carregarAjustesSimNao loaded above.
    LegendaTicket = PermiteTickets ? QStringLiteral("Ticket") : QStringLiteral("Depósito");
    passo([&] {
        int tempo = kTempoLimite;
        // A null rs leaves TemProduto_Grade false; any count above zero sets it.
        auto rs = Camada_BaseDados::instancia().CONSULTA_Carregar(
            QStringLiteral("SELECT COUNT(CODIGO) FROM TABELA_GRADE"), false, true, tempo);
        if (rs) {
            TemProduto_Grade = rs->campo(0).toLongLong() > 0;
            rs->Close();
        }
    });
    passo([&] {
        UtilizaSPED = Camada_BaseDados::instancia().Existe_Tabela(QStringLiteral("TABELA_SPED_CONTABILISTA"));
    });
    passo([&] { TemBaseOS = fTemBaseOS(); });
    // Set to false unconditionally, whatever the earlier steps found.
    SoClientesDaMinhaUN = false;
    passo([&] { Sub_Carregar_Data_Ultima_Nota(); });
}

// Each setting is read in its own step, so one failure leaves that flag false and the list
// continues. Each default is computed by para from the record as loaded so far.
void configBASE::carregarAjustesSimNao() {
    // A setting without a row is stored with its default on the way: the first load on a
    // database inserts them all, later loads none.
    for (const AjusteSimNao& a : ajustesSimNao())
        passo([&] { this->*a.membro = fPermissao(a.codigo, 0, false, a.padrao.para(*this)); });
    // Both derived from settings of the list, which nothing in it depends on.
    Sub_Ajusta_CRT();
    // With TrabalharPreco4Casas the mask becomes ###,###,##0.0000; otherwise it is ###,###,##0.00.
    Mascara_Preco =
        QStringLiteral("###,###,##0.00") + (TrabalharPreco4Casas ? QStringLiteral("00") : QString());
}

// m_config may be null here when opening failed; each column is still attempted in its own step.
void configBASE::carregarLinha() {
    for (const ColunaConfig& c : colunasConfig())
        passo([&] { lerColunaConfig(*this, m_config.get(), c); });

    // SemAcentos upper-cases the text and strips accents, so "Família" and "familia" both set the
    // flag.
    bAplicacao_Familia = SemAcentos(DescricaoAplicacao) == u"FAMILIA";
    // Must run before MinhaUNPadrao is set, because it can turn a MinhaUN of 0 into 1.
    aplicarRegraUnidade();
    MinhaUNPadrao = UNPadraoTodas ? -1 : MinhaUN;
    COLETOR_Separador = QStringLiteral(",");
    // A token made only of blanks counts as empty.
    UtilizaCFE = !IDToken.trimmed().isEmpty() && !Token.trimmed().isEmpty();
    // Uses Hvinicio and Hvfinal, which the column loop above has read.
    Estou_em_HV = Func_Estou_Agora_Em_Horario_Verao();
}

// A MinhaUN of 0 with a database open shows a critical message and ends the program with code 1.
// Without an open database, the unit becomes 1 and is written to the open row; m_config is still
// open because carregar closes it only after carregarLinha.
void configBASE::aplicarRegraUnidade() {
    if (MinhaUN != 0)
        return;
    if (bancoAberto()) {
        MsgBox(QStringLiteral("A unidade de negócio está com valor zero, não é possível prosseguir!"),
               Estilo::Critico);
        EncerrarPrograma(1);
    }
    MinhaUN = 1;
    passo([&] {
        if (!m_config)
            return;
        m_config->Edit();
        m_config->definir(QStringLiteral("MINHA_UN"), MinhaUN);
        m_config->Update();
    });
}

// Asks the database layer whether TABELA_OS has a NUMERONF column.
bool configBASE::fTemBaseOS() {
    return Camada_BaseDados::instancia().Existe_Campo(QStringLiteral("TABELA_OS"),
                                                      QStringLiteral("NUMERONF"));
}
