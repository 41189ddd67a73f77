#pragma once
#include <QString>
#include <QStringList>

// What the command line and environment ask of this launch.
struct LaunchOptions {
    bool showVersion = false;
    QString apiUrl;    // the service's base URL after flag / environment / build default
    QString error;     // non-empty when the command line is unusable

    // `arguments` is the full argument list, program path first.
    static LaunchOptions parse(const QStringList &arguments, const QString &environmentApiUrl);
};
