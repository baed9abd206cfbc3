#pragma once

// The one-time offer to link the products of an older definitions file (DesmArq.dat), run by the
// load sequence after provisioning.
void pOfertaVinculacao();
