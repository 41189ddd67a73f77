/*
 * Reads TOVU_-prefixed environment variables and the arguments into a Config, then runs one
 * command. "help" prints usage, "migrate" calls prepare(), "demo" prints createDemo() as JSON, and
 * any other command serves until SIGINT or SIGTERM stops it.
 */
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/App.h"
#include "app/Config.h"

extern char** environ;

namespace {
tovu::app::App* gApp = nullptr;
void onSignal(int) {
    if (gApp) gApp->stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> env;
    // Only TOVU_ variables that contain '=' are kept, split at the first '=', so TOVU_X=a=b gives
    // the value "a=b".
    for (char** e = environ; e && *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos && kv.rfind("TOVU_", 0) == 0) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    tovu::app::Config config;
    try {
        config = tovu::app::parseConfig(argc, argv, env);
    } catch (const std::exception& e) {
        std::cerr << "tovu-server: " << e.what() << "\n\n" << tovu::app::Config::usage();
        // Exit code 2 marks a configuration error, and 1 marks a failure after parsing.
        return 2;
    }
    if (config.command == "help") {
        std::cout << tovu::app::Config::usage();
        return 0;
    }
    try {
        tovu::app::App app(config);
        if (config.command == "migrate") {
            app.prepare();
            return 0;
        }
        if (config.command == "demo") {
            std::cout << app.createDemo().dump() << std::endl;
            return 0;
        }
        gApp = &app;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // Ignored so that a write to a closed connection fails as an error instead of ending the
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        unsigned short port = app.start();
        std::fprintf(stderr, "{\"event\":\"listening\",\"address\":\"%s:%u\"}\n", config.host.c_str(), port);
        app.wait();
        // Cleared before app is destroyed so that a later signal finds no pointer to call stop()
        // on.
        gApp = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "tovu-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
