/*
 * Reads the command line into LaunchOptions: the version flag and the service URL. The URL comes
 * from the flag, else the environment, else the build default, and is refused unless it is http or
 * https with a host.
 */
#include "app/LaunchOptions.h"

#include <QUrl>

#include "app/AppConfig.h"

namespace {

bool isServiceUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

} // namespace

LaunchOptions LaunchOptions::parse(const QStringList &arguments, const QString &environmentApiUrl)
{
    LaunchOptions options;
    QString flagApiUrl;
    // Starts at 1 to skip the program path; a later --api-url overrides an earlier one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--api-url") {
            if (i + 1 >= arguments.size()) {
                // Returns at once, with apiUrl still empty.
                options.error = "--api-url needs a URL";
                return options;
            }
            flagApiUrl = arguments[++i];
        } else if (arg.startsWith("--api-url=")) {
            // 10 is the length of "--api-url="; an empty value after it falls back to the
            // environment.
            flagApiUrl = arg.mid(10);
        }
        // Anything else (links handed over by the system) is for the deep-link handling.
    }
    options.apiUrl = !flagApiUrl.isEmpty() ? flagApiUrl
                     : !environmentApiUrl.isEmpty() ? environmentApiUrl
                                                    : QString::fromUtf8(AppConfig::defaultApiUrl);
    if (!isServiceUrl(options.apiUrl))
        options.error = "the service URL must be an http:// or https:// URL: " + options.apiUrl;
    return options;
}
