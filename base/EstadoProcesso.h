#pragma once

// The process's state: the few process-wide objects (the database layer, the configuration record,
// the permissions, the logged-in user, the fingerprint state, the breakdown's not-found flag, the
// log's remembered folder) each register, when first used, the routine that forgets them. One
// call forgets them all: a command of the command-line program ends with it, the application at
// its end, and every test before and after it runs. This keeps base/ free of the layers above.

// Registers a routine that forgets one process-wide object; registering it again does nothing.
void registrarReinicio(void (*reiniciar)());

// Forgets every registered object, the most recently registered first (an object is registered
// after those it uses, so it goes before them). Objects used again afterwards start afresh.
void reiniciarEstadoProcesso();
