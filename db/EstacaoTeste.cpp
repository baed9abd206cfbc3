// A station of the server-mode tests, run as a process of its own: it opens Tarvo.mdb of its
// current folder as the program does (its private copy in the per-user folder the environment
// names) and then either posts stock N times or holds the copy until its standard input closes.
//
//   bravent_estacao_teste lancar PRODUTO N   posts 1 unit N times, each in a transaction with a movement
//   bravent_estacao_teste segurar            prints "pronto" and holds the copy until stdin closes

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Every message is a failure of the station: printed, answered with the safe button, counted.
class ApresentadorEstacao : public Apresentador {
public:
    int apresentar(const Mensagem& m) override {
        QTextStream(stderr) << "mensagem: " << m.texto << Qt::endl;
        ++mensagens;
        return (m.estilo & Estilo::MascaraBotoes) == Estilo::SimNao ? Resposta::Nao : Resposta::Cancelar;
    }
    int mensagens = 0;
};

void lancar(Camada_BaseDados& camada, const QString& produto) {
    camada.iniciarTransacao();
    try {
        const QString condicao = QStringLiteral("CODIGO = '%1'").arg(produto);
        auto lido = camada.CONSULTA_Carregar(QStringLiteral("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE ") + condicao,
                                             false, true);
        const double estoque = lido->campo(QStringLiteral("QT_ESTOQUE")).toDouble() + 1;
        camada.EDITAR_CampoValor(QStringLiteral("QT_ESTOQUE"), estoque, 2);
        camada.EDITAR_Executar_UPDATE(QStringLiteral("TABELA_PRO"), condicao, true, false, 3);
        camada.EDITAR_CampoValor(QStringLiteral("CODIGO_CONTADOR"), camada.Editar_Buscar_CodigoMov(), 1);
        camada.EDITAR_CampoValor(QStringLiteral("UNIDADE_NEGOCIO"), camada.MinhaUN, 1);
        camada.EDITAR_CampoValor(QStringLiteral("CODIGO"), produto, 0);
        camada.EDITAR_CampoValor(QStringLiteral("TIPO"), 8, 1);
        camada.EDITAR_CampoValor(QStringLiteral("QUANTIDADE"), 1, 2);
        camada.EDITAR_CampoValor(QStringLiteral("SALDO_QUANTIDADE"), estoque, 2);
        camada.EDITAR_Executar_INSERT(QStringLiteral("TABELA_MOV"), false, false, false);
        camada.confirmarTransacao();
    } catch (const ErroBanco&) {
        camada.desfazerTransacao();
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    definirNomeExecutavel(QStringLiteral("Bravent"));
    ApresentadorEstacao apresentador;
    definirApresentador(&apresentador);
    const QStringList args = app.arguments().mid(1);
    try {
        Camada_BaseDados camada;
        camada.BASE_Definir(QStringLiteral("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false, true, false, false,
                            false, false);
        QTextStream saida(stdout);
        saida << "copia " << camada.BancoDados_Local << Qt::endl;
        if (args.value(0) == u"segurar") {
            saida << "pronto" << Qt::endl;
            QTextStream entrada(stdin);
            while (!entrada.atEnd())
                entrada.readLine();
        } else if (args.value(0) == u"lancar") {
            const int vezes = args.value(2).toInt();
            for (int i = 0; i < vezes; ++i)
                lancar(camada, args.value(1));
        }
    } catch (const ErroBanco& e) {
        QTextStream(stderr) << "erro " << e.numero << ": " << e.descricao << Qt::endl;
        return 3;
    } catch (const ProgramaEncerrado& fim) {
        return 4;
    }
    return apresentador.mensagens == 0 ? 0 : 2;
}
