/*
 * Creates the demo on a server database behind a new file of links. It refuses when the file
 * exists, when a password or no database is given, or when any of its tables is already on the
 * server. It then creates the suite tables and loads every row but Tabela_Bravent's in one server
 * transaction, writes a link per suite table into the file, creates the module's table through the
 * layer and loads its rows. A failure undoes the server's tables, removes the file and reports an
 * ErroBanco as std::runtime_error.
 */
#include "DadosDemoServidor.h"

#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "EsquemaSuite.h"
#include "FabricaMotor.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace DadosDemoServidor {

namespace {

const QString kTabelaBravent = QStringLiteral("Tabela_Bravent");

// Every refusal is a std::runtime_error carrying the Portuguese message.
[[noreturn]] void recusar(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

// The items of a connect string, by upper-cased key ("ODBC" alone has none).
QHash<QString, QString> itensDe(const QString& conexao) {
    QHash<QString, QString> itens;
    for (const QString& item : conexao.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = item.indexOf(u'=');
        // Items without '=', or starting with it, are skipped, and a later duplicate key replaces
        // the earlier one: "ODBC;server = h ;Port=5432" gives SERVER "h" and PORT "5432".
        if (igual > 0)
            itens.insert(item.left(igual).trimmed().toUpper(), item.mid(igual + 1).trimmed());
    }
    return itens;
}

ParametrosServidor parametrosDe(const QString& conexao) {
    const auto itens = itensDe(conexao);
    QString driver = itens.value(QStringLiteral("DRIVER"));
    // Braces around the driver are dropped, so DRIVER={PostgreSQL} gives PostgreSQL; a missing or
    // non-numeric PORT becomes 0.
    if (driver.startsWith(u'{') && driver.endsWith(u'}'))
        driver = driver.mid(1, driver.size() - 2);
    return {driver, itens.value(QStringLiteral("SERVER")), itens.value(QStringLiteral("PORT")).toInt(),
            itens.value(QStringLiteral("DATABASE")), itens.value(QStringLiteral("UID"))};
}

// One row, its values bound.
void inserir(ServidorBanco& servidor, const DadosDemo::Linha& linha) {
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto& [coluna, valor] : linha.valores) {
        colunas << coluna;
        valores << valor;
        // Placeholders are numbered from 1 in column order: three columns give $1, $2, $3.
        marcas << QStringLiteral("$%1").arg(valores.size());
    }
    servidor.executarLigado(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(linha.tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
}

// The module's own table, created by the module's schema routines through the new file, as on a
// shop's first start (its link goes into the file with it).
void criarTabelaBravent(const QString& caminho, const QString& conexaoArquivo) {
    Camada_BaseDados camada;
    camada.BASE_Definir(caminho, conexaoArquivo, true, false, false, false, false, false);
    camada.Est_Tabela_Criar(kTabelaBravent,
                            QStringLiteral("Produto TEXT(20), SubProduto TEXT(20), Porcentagem CURRENCY, "
                                           "Data_Atualizado DATE"),
                            false);
    camada.ESTRUTURA_Executar(false);
    if (camada.ErroNumero == 0) {
        camada.Est_Indice_Criar(kTabelaBravent, QStringLiteral("Produto, SubProduto"),
                                QStringLiteral("ID_Bravent"), true, true, false);
        camada.ESTRUTURA_Executar(false);
    }
    // Saved before CONSULTA_Limpar, so the error reported is the schema step's, whatever that call
    // leaves in the fields.
    const long erro = camada.ErroNumero;
    const QString descricao = camada.ErroDescricao;
    // The shared file keeps links only; each program makes its read definitions in its own copy.
    camada.CONSULTA_Limpar();
    if (erro != 0)
        throw ErroBanco(erro, descricao);
}

} // namespace

// Builds an ODBC connect string: an ODBC item is dropped wherever it stands and put back at the
// front, and a PostgreSQL driver is added when none is named. "SERVER=h;DATABASE=d" gives
// "ODBC;DRIVER={PostgreSQL};SERVER=h;DATABASE=d".
QString conexaoDosVinculos(const QString& itensServidor) {
    QStringList partes;
    bool temDriver = false;
    for (const QString& item : itensServidor.split(u';', Qt::SkipEmptyParts)) {
        const QString limpo = item.trimmed();
        if (limpo.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
            continue;
        temDriver = temDriver || limpo.startsWith(QLatin1String("DRIVER="), Qt::CaseInsensitive);
        partes << limpo;
    }
    if (!temDriver)
        partes.prepend(QStringLiteral("DRIVER={PostgreSQL}"));
    return QStringLiteral("ODBC;") + partes.join(u';');
}

void criarBaseDemo(const QString& caminho, const QString& conexaoArquivo, const QString& itensServidor,
                   const DadosDemo::Cifra& cifra) {
    if (QFileInfo::exists(caminho))
        recusar(QStringLiteral(
                    "O arquivo %1 já existe; a base de demonstração não foi criada para não sobrescrevê-lo.")
                    .arg(QFileInfo(caminho).absoluteFilePath()));
    const auto itens = itensDe(itensServidor);
    // Keys are upper-cased by itensDe, so pwd= is refused as well.
    if (itens.contains(QStringLiteral("PWD")))
        recusar(QStringLiteral(
            "A senha do servidor não vai para o arquivo: tire o PWD= e use PGPASSWORD, o arquivo "
            "de senhas do PostgreSQL (~/.pgpass) ou o ajuste servidor/senha."));
    if (itens.value(QStringLiteral("DATABASE")).isEmpty())
        recusar(QStringLiteral("Falta o DATABASE= da base do servidor."));
    const QString conexao = conexaoDosVinculos(itensServidor);
    const ParametrosServidor parametros = parametrosDe(conexao);

    std::unique_ptr<ServidorBanco> servidor;
    QStringList existentes;
    try {
        servidor = criarMotorServidor(parametros.driver);
        servidor->conectar(parametros);
        servidor->definirTempoLimite(120);
        existentes = servidor->tabelas();
    } catch (const ErroBanco& e) {
        recusar(QStringLiteral("Não foi possível conectar ao servidor %1: %2")
                    .arg(parametros.descricao(), e.descricao));
    }
    QStringList nomes{kTabelaBravent};
    for (const EsquemaSuite::Tabela& t : EsquemaSuite::tabelas())
        nomes << t.nome;
    // Compared case-insensitively, against the module's table as well as every suite table.
    for (const QString& nome : nomes)
        if (existentes.contains(nome, Qt::CaseInsensitive))
            recusar(QStringLiteral(
                        "A base %1 do servidor já tem a tabela %2; a base de demonstração não foi criada "
                        "para não sobrescrevê-la.")
                        .arg(parametros.descricao(), nome));

    // Set only after the commit: before it the rollback alone undoes the server's tables, and
    // after it the cleanup drops them by name.
    bool tabelasCriadas = false;
    try {
        // The suite's tables and data go in together or not at all.
        servidor->iniciarTransacao();
        for (const QString& comando : EsquemaSuite::ddlPostgreSQL())
            servidor->executar(comando);
        QList<DadosDemo::Linha> definicoes;
        // Tabela_Bravent rows are held back until that table is created below.
        for (const DadosDemo::Linha& linha : DadosDemo::linhas(cifra)) {
            if (linha.tabela.compare(kTabelaBravent, Qt::CaseInsensitive) == 0)
                definicoes << linha;
            else
                inserir(*servidor, linha);
        }
        servidor->confirmarTransacao();
        tabelasCriadas = true;

        BaseSuite::criarArquivo(caminho, conexaoArquivo);
        {
            const auto arquivo = criarMotorArquivo();
            arquivo->abrir(caminho, conexaoArquivo, false);
            for (const EsquemaSuite::Tabela& t : EsquemaSuite::tabelas())
                arquivo->gravarVinculo({t.nome, conexao, t.nome, kAtributoGuardarSenhaVinculo, {}, {}});
        }
        criarTabelaBravent(caminho, conexaoArquivo);
        // Run outside the transaction, into the table the step above created.
        for (const DadosDemo::Linha& linha : definicoes)
            inserir(*servidor, linha);
    } catch (...) {
        if (servidor->emTransacao())
            servidor->desfazerTransacao();
        if (tabelasCriadas)
            for (const QString& nome : nomes) {
                try {
                    // A failing DROP is ignored so the remaining tables are still tried.
                    servidor->executar(QStringLiteral("DROP TABLE IF EXISTS ") + nome);
                } catch (const ErroBanco&) {
                }
            }
        QFile::remove(caminho);
        try {
            // Rethrown to tell its type: an ErroBanco becomes a refusal with number and
            // description, and any other exception leaves unchanged.
            throw;
        } catch (const ErroBanco& e) {
            recusar(QStringLiteral("A base de demonstração não foi criada: erro %1 - %2")
                        .arg(e.numero)
                        .arg(e.descricao));
        }
    }
}

} // namespace DadosDemoServidor
