/*
 * Links the lines of a definitions file to product codes and imports them into tabela_bravent.
 * carregar fills m_linhas and builds m_grade, one row per run of equal names. definirCodigo edits
 * a row and sets m_etapa back to 0. pVerificar marks each row and its sums, and sets m_etapa to 1
 * only when every row passed. pVincular does not read m_etapa: inside one transaction it checks
 * the codes and sums again, copies each row's code onto its lines, then empties and refills the
 * table. Message boxes are shown only after the transaction scope has ended, and the file is
 * renamed only after a commit.
 */
#include "VinculacaoProdutos.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "Definicoes.h"
#include "Formatos.h"
#include "MapaErros.h"
#include "Modulo.h"
#include "TransacaoBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>

namespace {

const QString kNecessario = QStringLiteral("<Código do produto necessário>");
const QString kInvalido = QStringLiteral("<Código do produto inválido>");
const QString kNaoEncontrado = QStringLiteral("<Produto não encontrado>");
const QString kDuplicado = QStringLiteral("<Código do produto duplicado>");
// Moeda counts ten-thousandths, so 100 % is 1 000 000 raw units. A sum of 100,5 is 1 005 000 and
// is above the limit, while exactly 100 passes.
const Moeda kCem = Moeda::deDecimosMilesimos(100 * 10000);
// Progress is reported every 500 inserted lines, plus one final call.
constexpr int kPassoProgresso = 500;

QString textoPorcentagem(Moeda valor) {
    // The tests show 100.5 coming out as "100,5%".
    return textoNumero(valor.paraDouble()) + u'%';
}

} // namespace

VinculacaoProdutos::VinculacaoProdutos(Camada_BaseDados& banco) : m_banco(banco) {}

std::optional<ErroDesmArq> VinculacaoProdutos::carregar(const QString& caminho,
                                                        const ProgressoDesmArq& progresso) {
    // The path is kept for renomearArquivo. A load that goes through carregar(list) alone leaves
    // it untouched, and pVincular renames nothing while it is empty.
    m_caminho = caminho;
    ConteudoDesmArq conteudo = fLerArquivoDesmArq(caminho, progresso);
    // The grid is rebuilt from whatever lines fLerArquivoDesmArq returned, and its error is passed
    // back beside them.
    carregar(std::move(conteudo.linhas));
    return conteudo.erro;
}

void VinculacaoProdutos::carregar(QList<LinhaDesmArq> linhas) {
    m_linhas = std::move(linhas);
    // Codes typed for the old grid are dropped, and the step goes back to verification.
    // m_tudoCerto is reset by pVerificar, not here.
    m_grade.clear();
    m_etapa = 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        // A name becomes a row each time it differs from the line before: A, A, B, A gives A, B, A.
        if (m_grade.isEmpty() || m_grade.last().nome != m_linhas[i].Nome) {
            LinhaGrade linha;
            linha.nome = m_linhas[i].Nome;
            linha.primeira = i;
            m_grade.append(linha);
        }
        // For A, A, B, A this gives row 0 (first 0, count 2), row 1 (first 2, count 1) and row 2
        // (first 3, count 1).
        ++m_grade.last().quantidade;
    }
}

void VinculacaoProdutos::definirCodigo(int linha, const QString& codigo) {
    // A row index outside the grid is ignored, and the step stays as it was.
    if (linha < 0 || linha >= m_grade.size())
        return;
    // The code is cut to kTamanhoCodigo characters: 30 typed characters keep their first 20.
    m_grade[linha].codigo = codigo.left(kTamanhoCodigo);
    m_etapa = 0;
}

// marcar has no bounds check, so the caller must pass a valid row. It can only set m_tudoCerto to
// false, and pVerificar sets it back to true before each pass.
void VinculacaoProdutos::marcar(int linha, const QString& descricao, bool comErro) {
    m_grade[linha].descricao = descricao;
    m_grade[linha].estilo = comErro ? kComErro : kSemErro;
    if (comErro)
        m_tudoCerto = false;
}

bool VinculacaoProdutos::pVerificar() {
    m_tudoCerto = true;
    for (int i = 0; i < m_grade.size(); ++i) {
        const QString codigo = m_grade[i].codigo.trimmed();
        if (codigo.isEmpty()) {
            marcar(i, kNecessario, true);
            // An empty code skips both the product lookup and the duplicate check.
            continue;
        }
        if (!fTextoValido(codigo, false)) {
            marcar(i, kInvalido, true);
        } else {
            // The code passes through textoSql before being joined into the SELECT.
            auto rs =
                m_banco.CONSULTA_Carregar(QStringLiteral("SELECT descricao FROM tabela_pro WHERE codigo = ") +
                                          m_banco.textoSql(codigo));
            // A null or empty result means the product was not found. The recordset is closed
            // whenever one came back.
            if (rs && !rs->EOF_())
                marcar(i, rs->campo(QStringLiteral("descricao")).toString(), false);
            else
                marcar(i, kNaoEncontrado, true);
            if (rs)
                rs->Close();
        }
        // This can overwrite the description just set with the duplicate notice. It returns i
        // unchanged, so the loop goes on to the next row.
        i = fVerificarDuplicado(codigo, i);
    }
    verificarSomas();
    if (m_tudoCerto)
        m_etapa = 1;
    return m_tudoCerto;
}

// Only later rows are compared, so of two rows with the same code and different names, only the
// earlier one turns red. For rows A, B, C with codes 100, 200, 100, only row 0 is marked.
int VinculacaoProdutos::fVerificarDuplicado(const QString& codigo, int linha) {
    // Rows of one name are one bulk product split in the file: the same code for them joins them.
    for (int j = linha + 1; j < m_grade.size(); ++j)
        if (m_grade[j].codigo.trimmed() == codigo && m_grade[j].nome != m_grade[linha].nome)
            marcar(linha, kDuplicado, true);
    return linha;
}

// The 100 % rule of the definitions holds for imported ones too: the lines that will be inserted
// under one code may not add up to more than 100 %.
void VinculacaoProdutos::verificarSomas() {
    // Sums are kept per trimmed code, over every line of every row with that code. For example, A
    // 60 and A 40,5, both under code 100, give 100,5 on both rows.
    QHash<QString, Moeda> somas;
    for (const LinhaGrade& linha : std::as_const(m_grade)) {
        Moeda& soma = somas[linha.codigo.trimmed()];
        for (int k = linha.primeira; k < linha.primeira + linha.quantidade; ++k)
            soma = Moeda::deDecimosMilesimos(soma.bruto() + m_linhas[k].valor.bruto());
    }
    for (int i = 0; i < m_grade.size(); ++i) {
        const Moeda soma = somas.value(m_grade[i].codigo.trimmed());
        // Only rows still black receive the sum notice, so a code notice set earlier is kept.
        if (m_grade[i].estilo == kSemErro && soma > kCem)
            marcar(i,
                   QStringLiteral("<Soma das porcentagens acima de 100%: ") + textoPorcentagem(soma) + u'>',
                   true);
    }
}

// Stops at the first bad row, working in grid order. The rows before it have already had their
// codes copied onto their lines, but the caller's transaction has written nothing yet.
std::optional<QString> VinculacaoProdutos::recusaDosCodigos() {
    for (int i = 0; i < m_grade.size(); ++i) {
        LinhaGrade& linha = m_grade[i];
        const QString codigo = linha.codigo.trimmed();
        if (codigo.isEmpty())
            return QStringLiteral("O programa não pode prosseguir sem a vinculação de todos os produtos.");
        if (!fTextoValido(codigo, false)) {
            // An invalid code is emptied and the step falls back to verification. A code that was
            // not found is kept as typed.
            linha.codigo.clear();
            m_etapa = 0;
            return QStringLiteral("O código ") + codigo + QStringLiteral(" informado para o produto '") +
                   linha.nome + QStringLiteral("' é inválido.");
        }
        if (!fExisteProduto(m_banco, codigo))
            return QStringLiteral("O código '") + codigo + QStringLiteral("' informado para o produto '") +
                   linha.nome + QStringLiteral("' não existe no cadastro de produtos.");
        // Each row's code goes to the lines it stands for.
        for (int k = linha.primeira; k < linha.primeira + linha.quantidade; ++k)
            m_linhas[k].Codigo = codigo;
    }
    return std::nullopt;
}

// pVincular can be called without pVerificar, so the 100 % rule is checked again per line code.
// QHash iteration order is unspecified, so if several codes are over the limit, which one is named
// is not fixed.
std::optional<QString> VinculacaoProdutos::recusaDasSomas() {
    QHash<QString, Moeda> somas;
    for (const LinhaDesmArq& l : std::as_const(m_linhas))
        somas[l.Codigo] = Moeda::deDecimosMilesimos(somas.value(l.Codigo).bruto() + l.valor.bruto());
    for (auto it = somas.cbegin(); it != somas.cend(); ++it)
        if (it.value() > kCem) {
            m_etapa = 0;
            return QStringLiteral("As porcentagens do produto '") + it.key() + QStringLiteral("' somam ") +
                   textoPorcentagem(it.value()) +
                   QStringLiteral(", acima de 100%.\r\nCorrija o arquivo DesmArq.dat e tente novamente.");
        }
    return std::nullopt;
}

QString VinculacaoProdutos::motivoFalha(int indice, long numero, const QString& descricao) const {
    const LinhaDesmArq& l = m_linhas[indice];
    // A duplicate key on the file or on the server.
    if (numero == NumeroErro::ChaveDuplicada || numero == NumeroErro::ChaveDuplicadaServidor ||
        numero == NumeroErro::ChaveUnicaVioladaServidor) {
        // For a duplicate key, this searches earlier lines for the same code and trimmed
        // subproduct and names that line's number in the file.
        for (int k = 0; k < indice; ++k)
            if (m_linhas[k].Codigo == l.Codigo && m_linhas[k].SubProduto.trimmed() == l.SubProduto.trimmed())
                return QStringLiteral("o subproduto %1 já foi definido para o produto %2 na linha %3.")
                    .arg(l.SubProduto.trimmed(), l.Codigo, QString::number(m_linhas[k].numeroLinha));
    }
    return descricao + QStringLiteral(" (erro %1)").arg(numero);
}

void VinculacaoProdutos::inserir(const ProgressoVinculo& progresso, int& atual) {
    // Each inserted line is stamped with today's date at midnight.
    const QDateTime hoje(Agora().date(), QTime());
    QString limpar = QStringLiteral("DELETE FROM tabela_bravent");
    // The emptying runs inside the caller's transaction, so it rolls back together with a failed
    // insert.
    m_banco.COMANDO_Executar(limpar, true, false, true, 270);
    // atual is the caller's variable. If the DELETE throws, it stays at -1. After the loop it
    // equals the line count, so a failure at confirmar matches no line.
    for (atual = 0; atual < m_linhas.size(); ++atual) {
        const LinhaDesmArq& l = m_linhas[atual];
        m_banco.EDITAR_CampoValor(QStringLiteral("produto"), l.Codigo, 0);
        m_banco.EDITAR_CampoValor(QStringLiteral("subproduto"), l.SubProduto, 0);
        m_banco.EDITAR_CampoValor(QStringLiteral("porcentagem"), l.valor.paraDouble(), 2);
        m_banco.EDITAR_CampoValor(QStringLiteral("data_atualizado"), hoje, 3);
        m_banco.EDITAR_Executar_INSERT(QStringLiteral("TABELA_BRAVENT"), true, false, false);
        // With 1200 lines, progress is called at 500 and 1000, then at 1200 by the final call
        // below.
        if (progresso && (atual + 1) % kPassoProgresso == 0)
            progresso(atual + 1, m_linhas.size());
    }
    if (progresso)
        progresso(m_linhas.size(), m_linhas.size());
}

QString VinculacaoProdutos::mensagemFalha(int atual, const ErroBanco& e) {
    // The layer reads the failure as it reports its own: on the server, the server's error.
    m_banco.Erro_Carregar(e);
    const long numero = m_banco.ErroNumero;
    const QString descricao = m_banco.ErroDescricao;
    QString onde;
    // An index outside the lines (-1 before any insert, or the line count at commit) gives the
    // general message instead of a line number.
    if (atual >= 0 && atual < m_linhas.size())
        onde = QStringLiteral("A linha %1 do arquivo DesmArq.dat não pôde ser importada: ")
                   .arg(m_linhas[atual].numeroLinha) +
               motivoFalha(atual, numero, descricao);
    else
        onde = QStringLiteral("As definições não puderam ser importadas: ") + descricao +
               QStringLiteral(" (erro %1)").arg(numero);
    return onde + QStringLiteral("\r\nNenhuma definição foi alterada e o arquivo não foi renomeado.");
}

void VinculacaoProdutos::renomearArquivo() {
    const QFileInfo arquivo(m_caminho);
    // Only a std::runtime_error from the rename is caught, and the import stays committed.
    try {
        pRenomearArquivo(arquivo.filePath(), arquivo.dir().filePath(QStringLiteral("DesmArq_old.dat")));
    } catch (const std::runtime_error& e) {
        // The definitions are in: the file offered again at the next start would only import them again.
        MsgBox(QStringLiteral("As definições foram importadas, mas o arquivo não pôde ser renomeado: ") +
                   QString::fromUtf8(e.what()),
               Estilo::Exclamacao);
    }
}

ResultadoVinculo VinculacaoProdutos::pVincular(const ProgressoVinculo& progresso) {
    // The codes are checked inside the import's transaction: a product found there cannot go before
    // the definitions naming it are in. Messages wait for the transaction's end, so that no station
    // waits on a message box.
    std::optional<QString> recusa;
    // -1 means no line was being inserted yet.
    int atual = -1;
    try {
        // Rolled back when the scope ends unconfirmed, before any message is shown.
        TransacaoBanco transacao(m_banco, TransacaoBanco::Falha::Inteira);
        recusa = recusaDosCodigos();
        if (!recusa)
            recusa = recusaDasSomas();
        if (!recusa) {
            // A file with nothing to link leaves the definitions there are; it is only put aside.
            if (!m_linhas.isEmpty())
                inserir(progresso, atual);
            transacao.confirmar();
        }
    } catch (const ErroBanco& e) {
        // The transaction has already rolled back as its scope ended, before this box appears.
        MsgBox(mensagemFalha(atual, e), Estilo::Critico);
        return ResultadoVinculo::Falhou;
    }
    // A refusal leaves the scope unconfirmed, so nothing from this import was kept.
    if (recusa) {
        MsgBox(*recusa, Estilo::Exclamacao);
        return ResultadoVinculo::Recusado;
    }
    if (!m_caminho.isEmpty())
        renomearArquivo();
    return ResultadoVinculo::Importado;
}
