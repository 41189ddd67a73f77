#pragma once

// The program's run operation: builds the application in its start-up order
// and runs it; returns the process's exit code once the window has closed.
class HostApplication {
public:
    static int run(int argc, char **argv);
};
