/*
 * Gathers the desktop host's fixed settings as static constants on one struct, read wherever the
 * host needs a name, a window size, a scheme or a service address; several values come from
 * build-time macros in BuildSettings.h.
 */
#pragma once
// The program's built-in configuration: compiled in, never read from a file.
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "BuildSettings.h"

struct AppConfig {
    static constexpr const char *productName = "Tovu";
    static constexpr const char *version = TOVU_BUILD_VERSION;
    static constexpr const char *identifier = "cloud.tovu.desktop";
    static constexpr const char *windowLabel = "main";
    static constexpr const char *windowTitle = "Tovu";
    static constexpr const char *entryDocument = "index.html";
    static constexpr QSize windowSize{1400, 900};
    static constexpr QSize windowMinimumSize{940, 600};
    static constexpr const char *deepLinkScheme = "tovu";
    // The client is served on this origin ("tovu-app://localhost").
    static constexpr const char *appScheme = "tovu-app";
    static constexpr const char *appHost = "localhost";
    static constexpr QtMsgType logLevel = QtInfoMsg;
    // In bytes, since the log compares it against the file's size plus the incoming line before
    // each write.
    static constexpr qint64 logFileSizeLimit = 40000;
    static constexpr const char *defaultApiUrl = TOVU_BUILD_API_URL;
    static constexpr const char *accountOrigin = TOVU_BUILD_ACCOUNT_ORIGIN;
    static constexpr const char *serviceDomain = TOVU_BUILD_SERVICE_DOMAIN;

    static QString appOrigin() { return QString::fromLatin1(appScheme) + "://" + appHost; }
};
