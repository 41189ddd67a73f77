/*
 * Builds the server Config from environment variables and command-line arguments. Every entry of
 * kOptions pairs a flag with an environment name. parseConfig first applies each non-empty
 * environment value, then the command word and the flags, so a flag on the command line overrides
 * its environment value. apply() validates and stores each option, and usage() prints from the
 * same table. After parsing, the default database URL is filled in and the rates and token
 * lifetimes are checked.
 */
#include "app/Config.h"

#include <cstdlib>
#include <stdexcept>

#include "common/Text.h"
#include "http/RateLimiter.h"

namespace tovu::app {
namespace {

struct Option {
    const char* flag;
    const char* env;
    const char* help;
};

// This order is the order of the help text and the order in which environment values are applied.
const Option kOptions[] = {
    {"--listen", "TOVU_LISTEN", "HOST:PORT to listen on (default 127.0.0.1:8787)"},
    {"--db", "TOVU_DB", "database URL: sqlite:PATH or postgresql://... (default sqlite:<data folder>/tovu.db)"},
    {"--threads", "TOVU_THREADS", "worker threads (default: twice the cores, at least 4)"},
    {"--jwt-key", "TOVU_JWT_KEY", "token signing key (default: generated once, kept in the database)"},
    {"--access-ttl", "TOVU_ACCESS_TTL", "access token lifetime in seconds (default 1800)"},
    {"--refresh-ttl", "TOVU_REFRESH_TTL", "refresh token lifetime in seconds (default 1209600)"},
    {"--throttle-anon", "TOVU_THROTTLE_ANON", "requests per client address without sign-in (default 600/min; 0 = off)"},
    {"--throttle-user", "TOVU_THROTTLE_USER", "requests per signed-in user (default 6000/min; 0 = off)"},
    {"--throttle-auth", "TOVU_THROTTLE_AUTH", "sign-in, code and reset requests per address (default 60/min)"},
    {"--allowed-origins", "TOVU_ALLOWED_ORIGINS", "comma list of browser origins allowed by CORS (\"*\" = any)"},
    {"--public-url", "TOVU_PUBLIC_URL", "this service's address for absolute links (default: from Host)"},
    {"--account-origin", "TOVU_ACCOUNT_ORIGIN", "account site origin used in invitation links (default https://app.tovu.cloud)"},
    {"--media-dir", "TOVU_MEDIA_DIR", "folder for uploaded files (default: media beside the database)"},
    {"--media-key", "TOVU_MEDIA_KEY", "key that signs attached files' addresses (default: generated once, kept in the database)"},
    {"--utc-offset", "TOVU_UTC_OFFSET", "zone of days in filters, minutes east of UTC (default 300, Asia/Almaty)"},
    {"--access-log", "TOVU_ACCESS_LOG", "on|off: one JSON line per request on standard error (default on)"},
    {"--dev", "TOVU_DEV", "development mode: mail log lines show one-time codes (default off)"},
    {"--demo-password", "TOVU_DEMO_PASSWORD", "password of the demo owner (default: generated)"},
    {"--ocr-url", "TOVU_OCR_URL", "text-recognition service for identity cards, http(s) URL (default: off)"},
    {"--ocr-key", "TOVU_OCR_KEY", "bearer key of the text-recognition service"},
};

// Compared after lowering the case, so "ON" and "Yes" are true; any other text, including "off",
// is false.
bool truthy(const std::string& v) {
    std::string t = toLowerUtf8(v);
    return t == "1" || t == "true" || t == "on" || t == "yes";
}

long toLong(const std::string& flag, const std::string& v) {
    long long n;
    // Unparsable or negative text is rejected, and the flag's name is used in the message.
    if (!parseInt(v, n) || n < 0) throw std::invalid_argument(flag + " needs a non-negative number");
    return static_cast<long>(n);
}

void apply(Config& c, const std::string& flag, const std::string& v) {
    if (flag == "--listen") {
        // Splits at the last colon, so "[::1]:8787" gives host "[::1]" and port 8787. Port 0
        // passes the checks.
        auto colon = v.rfind(':');
        if (colon == std::string::npos) throw std::invalid_argument("--listen needs HOST:PORT");
        c.host = v.substr(0, colon);
        long port = toLong(flag, v.substr(colon + 1));
        if (port > 65535) throw std::invalid_argument("--listen: port out of range");
        c.port = static_cast<unsigned short>(port);
    } else if (flag == "--db") c.dbUrl = v;
    else if (flag == "--threads") c.threads = static_cast<int>(toLong(flag, v));
    else if (flag == "--jwt-key") c.jwtKey = v;
    else if (flag == "--access-ttl") c.accessTtl = toLong(flag, v);
    else if (flag == "--refresh-ttl") c.refreshTtl = toLong(flag, v);
    else if (flag == "--throttle-anon") c.throttleAnon = v;
    else if (flag == "--throttle-user") c.throttleUser = v;
    else if (flag == "--throttle-auth") c.throttleAuth = v;
    else if (flag == "--allowed-origins") {
        // Cleared first so that a command-line list replaces one from the environment. Blank items
        // are skipped, so "a, ,b" gives the two origins a and b.
        c.allowedOrigins.clear();
        for (auto& o : split(v, ','))
            if (!trim(o).empty()) c.allowedOrigins.push_back(trim(o));
    } else if (flag == "--public-url") c.publicUrl = v;
    else if (flag == "--account-origin") c.accountOrigin = v;
    else if (flag == "--media-dir") c.mediaDir = v;
    else if (flag == "--media-key") c.mediaKey = v;
    else if (flag == "--utc-offset") {
        long long n;
        // Allows offsets from −840 to 840 minutes.
        if (!parseInt(v, n) || n < -840 || n > 840) throw std::invalid_argument("--utc-offset needs minutes");
        c.zoneOffsetMinutes = static_cast<int>(n);
    } else if (flag == "--access-log") c.accessLog = truthy(v);
    else if (flag == "--dev") c.devMode = truthy(v);
    else if (flag == "--demo-password") c.demoPassword = v;
    else if (flag == "--ocr-url") {
        // An empty value is accepted and turns the service off.
        if (!v.empty() && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
            throw std::invalid_argument("--ocr-url needs an http:// or https:// address");
        c.ocrUrl = v;
    } else if (flag == "--ocr-key") c.ocrKey = v;
    else throw std::invalid_argument("unknown option " + flag);
}

}  // namespace

// XDG_DATA_HOME/tovu when set and non-empty; otherwise HOME, or "." when HOME is unset, followed
// by /.local/share/tovu.
std::string Config::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tovu";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tovu";
}

std::string Config::usage() {
    std::string u =
        "Usage: tovu-server COMMAND [OPTIONS]\n\n"
        "Commands:\n"
        "  serve     apply migrations and answer the API (default)\n"
        "  demo      create a demo tenant with its owner; prints {\"email\",\"password\",\"tenant_id\"}\n"
        "  migrate   apply migrations and exit\n"
        "  help      show this text\n\n"
        "Options (each also read from the environment variable shown):\n";
    for (const auto& o : kOptions) {
        std::string flag = o.flag;
        // Pads each flag to 20 columns so the help texts line up; every flag in the table is
        // shorter than that.
        flag.resize(20, ' ');
        u += "  " + flag + o.help + "  [" + o.env + "]\n";
    }
    u += "  --help              show this text\n";
    return u;
}

Config parseConfig(int argc, char** argv, const std::map<std::string, std::string>& env) {
    Config c;
    for (const auto& o : kOptions) {
        auto it = env.find(o.env);
        if (it != env.end() && !it->second.empty()) apply(c, o.flag, it->second);
    }
    int i = 1;
    // A first argument that does not start with '-' is the command; otherwise the command is
    // serve.
    if (argc > 1 && argv[1][0] != '-') c.command = argv[i++];
    else c.command = "serve";
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        // Returns at once, skipping the remaining flags and all validation.
        if (arg == "--help" || arg == "-h") {
            c.command = "help";
            return c;
        }
        // Bare --dev takes no value. "--dev=off" still goes through apply() and truthy().
        if (arg == "--dev") {
            c.devMode = true;
            continue;
        }
        // Accepts "--threads=8" as well as "--threads 8", where the next argument is taken as the
        // value.
        auto eq = arg.find('=');
        std::string flag = arg.substr(0, eq), value;
        if (eq != std::string::npos) value = arg.substr(eq + 1);
        else {
            if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
            value = argv[++i];
        }
        apply(c, flag, value);
    }
    // help reached as a command word also skips validation.
    if (c.command == "help") return c;
    if (c.command != "serve" && c.command != "demo" && c.command != "migrate")
        throw std::invalid_argument("unknown command " + c.command);
    if (c.dbUrl.empty()) c.dbUrl = "sqlite:" + Config::defaultDataFolder() + "/tovu.db";
    // Each rate is parsed here only to check it; the results are discarded.
    for (const auto* rate : {&c.throttleAnon, &c.throttleUser, &c.throttleAuth}) http::Rate::parse(*rate);
    // Access tokens must live at least 30 seconds and refresh tokens at least 60.
    if (c.accessTtl < 30 || c.refreshTtl < 60) throw std::invalid_argument("token lifetimes are too short");
    return c;
}

}  // namespace tovu::app
