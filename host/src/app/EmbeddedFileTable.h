#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "app/EmbeddedFile.h"

// Read-only table of the client's files, looked up with the fallbacks that let
// every route of the client's router load the entry document.
class EmbeddedFileTable {
public:
    struct Hit {
        const EmbeddedFile *file = nullptr;
        QString servedPath;
        QStringList fallbacks;  // each fallback step taken, for the log
    };

    EmbeddedFileTable(std::span<const EmbeddedFile> files, const unsigned char *blob);

    Hit lookup(const QString &requestPath) const;
    std::optional<QByteArray> read(const EmbeddedFile &file) const;
    qsizetype size() const { return m_byPath.size(); }

private:
    const EmbeddedFile *find(const QString &path) const;

    QHash<QString, const EmbeddedFile *> m_byPath;
    const unsigned char *m_blob;
};
