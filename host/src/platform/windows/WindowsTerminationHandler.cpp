#include "platform/TerminationHandler.h"

// A Windows GUI process is asked to stop through its window (WM_CLOSE and
// session end), which Qt already turns into a normal close.
void TerminationHandler::install() {}
