#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "CenarioJanela.h"
#include "Principal.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Permissoes.h"
#include "frm_Cust_Senha.h"
#include "mod_Formulario_Menu.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// One theme of each skin family.
struct CasoTema {
    const char* nome;
    qint32 tema;
};

std::ostream& operator<<(std::ostream& saida, const CasoTema& caso) {
    return saida << caso.nome;
}

// The main window of the demo shop opened by the administrator with the theme of the case.
class TemasDasJanelas : public CenarioJanela, public ::testing::WithParamInterface<CasoTema> {
protected:
    void SetUp() override {
        CenarioJanela::SetUp();
        criarBase();
        executar(
            QStringLiteral("UPDATE TABELA_FUN SET TemaTarvo = %1 WHERE CODIGO = 1").arg(GetParam().tema));
        ASSERT_TRUE(abrirJanela());
        ASSERT_EQ(UsuarioLogado().Tema, GetParam().tema);
        ASSERT_FALSE(qApp->styleSheet().isEmpty()) << "the theme's skin";
    }
};

// The rows of the picture holding a pixel that stands apart from the background.
int linhasComTinta(const QImage& imagem, QRgb fundo) {
    auto tinta = [fundo](QRgb p) {
        return qAbs(qRed(p) - qRed(fundo)) + qAbs(qGreen(p) - qGreen(fundo)) + qAbs(qBlue(p) - qBlue(fundo)) >
               90;
    };
    int linhas = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (tinta(imagem.pixel(x, y))) {
                ++linhas;
                break;
            }
    return linhas;
}

// The text drawn whole in the font and colours, for comparison.
int linhasComTintaDoTexto(const QString& texto, const QFont& fonte, const QColor& cor, QRgb fundo) {
    const QFontMetrics medidas(fonte);
    QImage imagem(medidas.horizontalAdvance(texto) + 8, medidas.height() * 3, QImage::Format_RGB32);
    imagem.fill(QColor(fundo));
    QPainter pintor(&imagem);
    pintor.setFont(fonte);
    pintor.setPen(cor);
    pintor.drawText(4, medidas.height() + medidas.ascent(), texto);
    pintor.end();
    return linhasComTinta(imagem, fundo);
}

// Under a skin the cuts' rows were drawn in the tree's font while the rows took their height from
// the bold product rows, whose font had been fixed before the skin came: the accents above the
// capitals ("CONTRAFILÉ", "COXÃO MOLE") fell outside the rows and were cut off.
TEST_P(TemasDasJanelas, ArvoreDoCadastroCortavaOsAcentosDosCortes) {
    janela->TabControl1->setCurrentIndex(1);
    QTreeView* arvore = janela->Cadastro->ListaPro;
    const QAbstractItemModel* modelo = arvore->model();
    const QModelIndex carcaca = modelo->index(0, 0);
    ASSERT_EQ(carcaca.data(Qt::UserRole), "100");
    arvore->setCurrentIndex({});
    QTest::qWait(20);
    const QImage tela = arvore->viewport()->grab().toImage();
    for (const char* corte : {"103", "107", "108", "109"}) {
        QModelIndex no;
        for (int i = 0; i < modelo->rowCount(carcaca) && !no.isValid(); ++i)
            if (modelo->index(i, 0, carcaca).data(Qt::UserRole) == corte)
                no = modelo->index(i, 0, carcaca);
        ASSERT_TRUE(no.isValid()) << corte;
        const QString texto = no.data().toString();
        const QRect linha = arvore->visualRect(no);
        const QRgb fundo = tela.pixel(linha.right() - 2, linha.center().y());
        const QColor cor = arvore->palette().color(QPalette::Text);
        EXPECT_GE(linhasComTinta(tela.copy(linha), fundo),
                  linhasComTintaDoTexto(texto, arvore->font(), cor, fundo))
            << "the accent of " << texto.toStdString() << " is drawn";
    }
}

// The tab pages keep the window's font under a skin, as every other control does.
TEST_P(TemasDasJanelas, AbasMantemAFonteDaJanela) {
    for (QWidget* aba : {static_cast<QWidget*>(janela->Operacao), static_cast<QWidget*>(janela->Cadastro)})
        EXPECT_EQ(aba->font().toString(), janela->font().toString()) << aba->objectName().toStdString();
}

// The lists keep the skin's own background under their text: their viewports took the theme's face,
// and the dark themes showed black text on dark grey.
TEST_P(TemasDasJanelas, ListasPintavamOFundoComAFaceDoTema) {
    janela->TabControl1->setCurrentIndex(1);
    QTreeView* arvore = janela->Cadastro->ListaPro;
    QTest::qWait(20);
    const QImage tela = arvore->viewport()->grab().toImage();
    const QColor fundo = tela.pixelColor(tela.width() - 4, tela.height() - 4);
    EXPECT_EQ(fundo, arvore->palette().color(QPalette::Base)) << fundo.name().toStdString();
    EXPECT_EQ(arvore->viewport()->palette().color(arvore->viewport()->backgroundRole()),
              arvore->palette().color(QPalette::Base));
}

// Whether each button of the window shows its whole caption: the text in the button's font fits
// the rectangle the style draws the caption in (the button less the skin's border and padding),
// focused or not.
void conferirBotoes(QWidget& janela) {
    const QList<QPushButton*> botoes = janela.findChildren<QPushButton*>();
    ASSERT_FALSE(botoes.isEmpty());
    for (QPushButton* b : botoes) {
        if (b->text().isEmpty())
            continue;
        const QSize texto = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
        for (const bool focado : {false, true}) {
            QStyleOptionButton opcao;
            opcao.initFrom(b);
            opcao.text = b->text();
            opcao.rect = b->rect();
            if (focado)
                opcao.state |= QStyle::State_HasFocus;
            const QRect legenda = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, b);
            EXPECT_LE(texto.width(), legenda.width())
                << janela.objectName().toStdString() << "." << b->objectName().toStdString() << " \""
                << b->text().toStdString() << "\"" << (focado ? " focused" : "");
            EXPECT_LE(texto.height(), legenda.height())
                << janela.objectName().toStdString() << "." << b->objectName().toStdString();
        }
    }
}

TEST_P(TemasDasJanelas, BotoesDaJanelaPrincipalMostramALegendaInteira) {
    conferirBotoes(*janela);
    janela->TabControl1->setCurrentIndex(1);
    conferirBotoes(*janela);
}

// The focused button's caption stands out from its face: the dark themes drew their light button
// text on the light focus colours.
TEST_P(TemasDasJanelas, BotaoFocadoTinhaALegendaDaCorDoFundo) {
    QPushButton* botao = janela->Operacao->Botao_2;
    botao->setFocus();
    QTest::qWait(20);
    ASSERT_TRUE(botao->hasFocus());
    const QImage imagem = botao->grab().toImage();
    auto luminancia = [](QRgb p) { return qGray(p); };
    const int meio = imagem.height() / 2;
    const int fundo = luminancia(imagem.pixel(4, meio));
    int contraste = 0;
    for (int y = 3; y < imagem.height() - 3; ++y)
        for (int x = 4; x < imagem.width() - 4; ++x)
            contraste = qMax(contraste, qAbs(luminancia(imagem.pixel(x, y)) - fundo));
    EXPECT_GE(contraste, 120) << "the caption against the focused face";
}

TEST_P(TemasDasJanelas, BotoesDoLoginEDoEditorDePermissoesMostramALegendaInteira) {
    frm_Cust_Senha login({});
    pAplicarTemaFormulario(&login, false, false, false, false);
    login.show();
    conferirBotoes(login);
    frm_Cust_Permissoes editor;
    pAplicarTemaFormulario(&editor, false, false, false, false);
    editor.show();
    conferirBotoes(editor);
}

INSTANTIATE_TEST_SUITE_P(Familias, TemasDasJanelas,
                         ::testing::Values(CasoTema{"Azul2007", 2890}, CasoTema{"Preto2010", 2897},
                                           CasoTema{"Branco2013", 2899}),
                         [](const ::testing::TestParamInfo<CasoTema>& info) { return info.param.nome; });

} // namespace
