#pragma once
#include <QString>
#include <functional>

class CommandRegistry;
class PageEventHub;

// The shell features the page may use besides HTTP: application information,
// events, the window, the current link, the opener and process control.
class ShellCommands {
public:
    struct Hooks {
        std::function<QString()> currentLink;  // empty when none
        std::function<void()> restart;
    };

    static void registerCommands(CommandRegistry &registry, PageEventHub &events, Hooks hooks);
};
