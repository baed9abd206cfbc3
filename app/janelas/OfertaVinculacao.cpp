#include "OfertaVinculacao.h"

// Until the import window exists there is nothing to offer: an older definitions file is left as
// it is, for the import to take over later.
void pOfertaVinculacao() {}
