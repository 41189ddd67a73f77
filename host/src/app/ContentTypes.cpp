/*
 * Maps a file path to a content type by its last extension, case-insensitively, falling back to
 * application/octet-stream for anything unknown or without an extension.
 */
#include "app/ContentTypes.h"

#include <QHash>

QByteArray ContentTypes::forPath(const QString &path)
{
    static const QHash<QString, QByteArray> byExtension = {
        {"html", "text/html"},        {"htm", "text/html"},
        {"js", "text/javascript"},    {"mjs", "text/javascript"},
        {"css", "text/css"},          {"json", "application/json"},
        {"map", "application/json"},  {"png", "image/png"},
        {"webp", "image/webp"},       {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},      {"woff2", "font/woff2"},
        {"mp4", "video/mp4"},         {"txt", "text/plain"},
    };
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    // A dot before the last slash belongs to a folder: "/assets.v2/app" has its dot at 7 and its
    // slash at 10, so it gets the default; with neither present, both are -1 and the default
    // applies too.
    if (dot <= slash)
        return "application/octet-stream";
    return byExtension.value(path.mid(dot + 1).toLower(), "application/octet-stream");
}
