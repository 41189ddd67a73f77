#pragma once
#include <map>
#include <string>
#include <vector>

namespace tovu::app {

// Settings of the service, from flags or TOVU_* environment variables.
struct Config {
    std::string command;  // serve | demo | migrate
    std::string host = "127.0.0.1";
    unsigned short port = 8787;
    std::string dbUrl;  // default: sqlite in the user's data folder
    int threads = 0;    // 0: twice the cores, at least 4
    std::string jwtKey;  // empty: generated once and kept in the database
    long accessTtl = 30 * 60;
    long refreshTtl = 14 * 24 * 3600;
    std::string throttleAnon = "600/min";
    std::string throttleUser = "6000/min";
    std::string throttleAuth = "60/min";
    std::vector<std::string> allowedOrigins = {"tovu-app://localhost", "https://app.tovu.cloud",
                                               "http://localhost:5173", "http://127.0.0.1:5173"};
    std::string publicUrl;
    std::string accountOrigin = "https://app.tovu.cloud";
    std::string mediaDir;  // default: "media" beside the SQLite file, or the data folder
    std::string mediaKey;  // signs media addresses; empty: generated once and kept in the database
    int zoneOffsetMinutes = 300;  // Asia/Almaty
    bool accessLog = true;
    bool devMode = false;  // mail log lines carry one-time codes
    std::string demoPassword;
    std::string ocrUrl;  // text-recognition service for identity cards; empty: off
    std::string ocrKey;  // its bearer key (never logged)

    static std::string usage();
    static std::string defaultDataFolder();
};

// Parses argv (flags override environment); throws std::invalid_argument with a message.
Config parseConfig(int argc, char** argv, const std::map<std::string, std::string>& env);

}  // namespace tovu::app
