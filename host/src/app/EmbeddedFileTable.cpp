/*
 * Indexes the embedded entries by path, resolves requests through a fallback chain, and
 * decompresses the chosen entry from the shared blob on demand.
 */
#include "app/EmbeddedFileTable.h"

#include "app/BrotliDecoder.h"

// Keeps pointers into files, so that storage must outlive the table; a repeated path keeps the
// later entry.
EmbeddedFileTable::EmbeddedFileTable(std::span<const EmbeddedFile> files, const unsigned char *blob)
    : m_blob(blob)
{
    for (const EmbeddedFile &file : files)
        m_byPath.insert(QString::fromUtf8(file.path), &file);
}

const EmbeddedFile *EmbeddedFileTable::find(const QString &path) const
{
    return m_byPath.value(path, nullptr);
}

EmbeddedFileTable::Hit EmbeddedFileTable::lookup(const QString &requestPath) const
{
    Hit hit;
    // For "/orders" the tries are "/orders", "/orders.html", "/orders/index.html", then
    // "/index.html"; each miss before the hit is added to fallbacks.
    const QString candidates[] = {requestPath, requestPath + ".html", requestPath + "/index.html",
                                  QStringLiteral("/index.html")};
    for (const QString &candidate : candidates) {
        if (const EmbeddedFile *file = find(candidate)) {
            hit.file = file;
            hit.servedPath = candidate;
            return hit;
        }
        hit.fallbacks << candidate;
    }
    return hit;
}

std::optional<QByteArray> EmbeddedFileTable::read(const EmbeddedFile &file) const
{
    return BrotliDecoder::decompress(m_blob + file.offset, file.compressedSize, file.originalSize);
}
