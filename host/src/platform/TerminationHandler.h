#pragma once

// Ends the event loop when the system asks the process to stop (SIGTERM or
// SIGINT on Linux), so the window closes the normal way and the page's local
// storage (the session) is written out. One implementation per OS.
class TerminationHandler {
public:
    static void install();
};
