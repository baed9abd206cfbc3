#pragma once

// Stage 2 of the main window's load sequence: when DesmArq.dat is in the current folder, the
// linking dialog is shown modally. A completed import lets the start go on; a cancel (confirmed) or
// a file that cannot be read ends the program, and the file stays, so the dialog is offered again
// at the next start.
void pOfertaVinculacao();
