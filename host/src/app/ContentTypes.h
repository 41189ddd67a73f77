#pragma once
#include <QByteArray>
#include <QString>

class ContentTypes {
public:
    // Content type served for a file, from its extension.
    static QByteArray forPath(const QString &path);
};
