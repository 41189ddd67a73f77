/*
 * Serves the app scheme from the embedded table: requests for another host fail, paths resolve
 * through the table's fallbacks, and the decompressed file is sent back in a buffer.
 * registerScheme runs once, before the application object exists; requestStarted runs once per
 * request.
 */
#include "app/EmbeddedSchemeHandler.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "app/AppConfig.h"
#include "app/ContentTypes.h"

Q_LOGGING_CATEGORY(lcFiles, "tovu.files")

EmbeddedSchemeHandler::EmbeddedSchemeHandler(const EmbeddedFileTable &table, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_table(table)
{
}

void EmbeddedSchemeHandler::registerScheme()
{
    QWebEngineUrlScheme scheme(AppConfig::appScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed
                    | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void EmbeddedSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (url.host() != QLatin1String(AppConfig::appHost)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    // An empty path becomes "/", whose tries are "/", "/.html" and "//index.html" before
    // "/index.html", so the root serves the entry document.
    const EmbeddedFileTable::Hit hit = m_table.lookup(path.isEmpty() ? QStringLiteral("/") : path);
    if (!hit.file) {
        qCWarning(lcFiles) << "no entry document in the embedded table for" << path;
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    for (const QString &missed : hit.fallbacks)
        qCInfo(lcFiles).noquote() << "no embedded file" << missed << "for" << path << "- trying the next fallback";
    const std::optional<QByteArray> body = m_table.read(*hit.file);
    if (!body) {
        qCWarning(lcFiles).noquote() << "corrupt embedded file" << hit.servedPath;
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // Parented to the job, so the buffer is freed along with it.
    auto *buffer = new QBuffer(job);
    buffer->setData(*body);
    buffer->open(QIODevice::ReadOnly);
    // The type comes from the served path, not the request, so a route that fell back to
    // index.html is sent as text/html.
    job->reply(ContentTypes::forPath(hit.servedPath), buffer);
}
