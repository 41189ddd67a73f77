#pragma once
#include <QString>
#include <QWebEngineScript>

// The script the program puts into the page before any of the page's own:
// the configuration object, the IPC transport, the external-link handler and
// fetch() for the application's own files.
class PageScripts {
public:
    struct Config {
        QString apiUrl;
        QString accountOrigin;
        QString version;
    };

    static QWebEngineScript bootstrap(const Config &config);
    // `window.__TOVU_CONFIG__ = {...}`, with the values JSON-encoded.
    static QString configScript(const Config &config);
};
