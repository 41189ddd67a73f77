#pragma once
#include "platform/SchemeRegistrar.h"

// Linux: a desktop entry declaring x-scheme-handler/<scheme> in the user's
// applications folder ($XDG_DATA_HOME/applications), then the desktop's own
// tools (when installed) to refresh their caches and make it the default.
class XdgSchemeRegistrar : public SchemeRegistrar {
public:
    QString registerScheme(const QString &scheme, const QString &executablePath) override;

    static QString desktopEntry(const QString &scheme, const QString &executablePath);
    static QString desktopFileName(const QString &scheme);
};
