#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

class QMainWindow;
class QWidget;

// The visual themes of the suite's employees: reading an employee's theme, loading its skin for
// the whole program and recolouring a window's controls to match.

// The employee's theme (Tabela_Fun.TemaTarvo); 0 when none is stored, or 2899 with usarPadrao. The
// code is the employee's code as text; anything but a whole number reads no employee. A table that
// cannot be read counts as no theme stored.
qint32 fTemaFuncionario(const QString& codigo, bool usarPadrao);

// Loads the theme's skin into the program and styles the main window's bars (barras may be absent).
// Theme 0 becomes 2899 when its skin library is in the skins folder, else 2902; a theme whose skin
// library is missing falls back to 2902 without a skin, bar style 1. The caller's variable gets the
// theme in force.
void pAplicarTemaBarras(qint32& tema, QMainWindow* barras);

// Recolours a window and its controls for the theme in force (UsuarioLogado().Tema): backgrounds,
// transparent labels, tab, progress bar, grid and tree styles. Input boxes keep the skin's own
// background, so that the edit marking and the read-only look stay visible.
void pAplicarTemaFormulario(QWidget* janela, bool vNaoTrocarFundoForm, bool vNaoAlterarGrids, bool vSemJanela,
                            bool vNaoMudarFontSize);
// The same for a list of controls without their window.
void pAplicarTemaFormulario(const QList<QWidget*>& controles, bool vNaoTrocarFundoForm, bool vNaoAlterarGrids,
                            bool vSemJanela, bool vNaoMudarFontSize);

// The main window's theme stage, the last of its load sequence: the theme the login left, else the
// employee's stored one, else 2899, on the skin and, when the window has bars (a QMainWindow), on
// them (its menu bar hidden), on the window, and on its logo picture box "Picture2" (white under
// 2899, the button face otherwise).
void pAplicarTema(QWidget& principal);

// The colour of the grids' odd rows, set by the last pAplicarTemaBarras.
QColor fCorGradeImpar();
// The background of windows and controls under that theme: white for 2899, the button face
// otherwise.
QColor fCorFundoTema(qint32 tema);
// The bars' style number that pAplicarTemaBarras left on the main window (property
// "estiloBarras"), -1 before any.
int fEstiloBarras(const QMainWindow& barras);
// Forgets the grid colour and takes the skin away (part of reiniciarEstadoProcesso).
void reiniciarTemas();
