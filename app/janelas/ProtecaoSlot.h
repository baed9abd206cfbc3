#pragma once

#include <functional>

// Runs the work of a window's event handler so that no failure leaves it through Qt's event loop:
// database failures and others are shown and logged under the routine's name (Class.Routine);
// the end of the program (already carried out by the seam) stops the work quietly.
void protegerSlot(const char* rotina, const std::function<void()>& trabalho);
