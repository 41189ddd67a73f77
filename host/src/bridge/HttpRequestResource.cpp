/*
 * Drives one network reply through two kinds of page request. A pending response is answered once
 * the final headers arrive, and a pending read is answered with the next chunk of the body. Every
 * reply signal, and each new request or cancel, calls progress, which looks at the reply's current
 * state and answers whatever is pending. Redirects are checked against the scope before they are
 * allowed, and a refused one aborts the reply and keeps the reason. finish runs at most once and
 * emits finished, so the owner forgets the resource.
 */
#include "bridge/HttpRequestResource.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>

#include "bridge/UrlScope.h"

namespace {

const QString kCancelled = QStringLiteral("Request cancelled");

// Whether the reply failed in transit. Qt attaches an error to every HTTP
// status from 400 on (400 as ProtocolInvalidOperationError, 404 as
// ContentNotFoundError, 5xx as server errors, ...): such a reply is a complete
// response with its body, not a failure. Without a status nothing was
// answered; with one, only a broken connection or a malformed stream after
// the headers (network-layer errors, ProtocolFailure) cut the body short.
bool isTransportFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return false;
    // Example: a 404 reply has a status and ContentNotFoundError, whose code is above 99, so it
    // counts as a response. A refused connection has no status, so it counts as a failure.
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 99) || error == QNetworkReply::ProtocolFailure;
}

} // namespace

HttpRequestResource::HttpRequestResource(qint64 id, QNetworkReply *reply, const UrlScope &scope,
                                         bool followsRedirects, QObject *parent)
    : QObject(parent), m_id(id), m_reply(reply), m_scope(scope), m_followsRedirects(followsRedirects)
{
    // Taking ownership of the reply means it is deleted together with this resource.
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        if (m_scope.allows(target)) {
            m_followingRedirect = true;
            emit m_reply->redirectAllowed();
            return;
        }
        m_refusal = "redirect to a URL outside the allowed scope: " + target.toString();
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // New headers that are not a followed redirect belong to the next response, so the wait on
        // the redirect ends here.
        if (m_followingRedirect && !isFollowedRedirect())
            m_followingRedirect = false;
        progress();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequestResource::progress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequestResource::progress);
}

HttpRequestResource::~HttpRequestResource()
{
    if (m_pendingResponse)
        m_pendingResponse->reject(kCancelled);
    if (m_pendingRead)
        m_pendingRead->reject(kCancelled);
    // Disconnecting first stops the abort below from calling progress on an object that is being
    // destroyed.
    m_reply->disconnect(this);
    if (m_reply->isRunning())
        m_reply->abort();
}

bool HttpRequestResource::isFollowedRedirect() const
{
    static const QList<int> redirects{301, 302, 303, 307, 308};
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With redirects off (maxRedirections 0), a 302 is never a followed redirect, so it becomes
    // the response itself.
    return m_followsRedirects && redirects.contains(status) && m_reply->hasRawHeader("Location");
}

bool HttpRequestResource::headersReady() const
{
    if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || m_followingRedirect)
        return false;
    // A redirect that is being followed is not the response yet.
    return m_reply->isFinished() || !isFollowedRedirect();
}

QString HttpRequestResource::failureText() const
{
    if (m_cancelled)
        return kCancelled;
    if (!m_refusal.isEmpty())
        return m_refusal;
    return m_reply->errorString();
}

void HttpRequestResource::awaitResponse(const CommandReply &reply)
{
    if (m_pendingResponse) {
        reply.reject("the response of this request is already awaited");
        return;
    }
    m_pendingResponse = reply;
    progress();
}

void HttpRequestResource::readChunk(const CommandReply &reply)
{
    if (m_pendingRead) {
        reply.reject("a read of this body is already pending");
        return;
    }
    m_pendingRead = reply;
    progress();
}

void HttpRequestResource::cancel()
{
    if (m_over)
        return;
    m_cancelled = true;
    m_reply->abort();
    progress();
}

void HttpRequestResource::progress()
{
    if (m_over)
        return;
    // A finished reply with an HTTP error status does not count as failed here; its body is still
    // read out.
    const bool failed = m_cancelled || !m_refusal.isEmpty()
                        || (m_reply->isFinished() && isTransportFailure(*m_reply));

    if (m_pendingResponse) {
        if (headersReady() && !m_cancelled && m_refusal.isEmpty()) {
            QJsonArray headers;
            for (const auto &[name, value] : m_reply->rawHeaderPairs())
                headers.append(QJsonArray{QString::fromLatin1(name), QString::fromUtf8(value)});
            m_pendingResponse->resolve(QJsonObject{
                {"status", m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()},
                {"statusText", QString::fromUtf8(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())},
                {"url", m_reply->url().toString(QUrl::FullyEncoded)},
                {"headers", headers},
                {"rid", m_id},
            });
            m_pendingResponse.reset();
        } else if (failed || m_reply->isFinished()) {
            m_pendingResponse->reject(failureText());
            m_pendingResponse.reset();
            finish();
            return;
        }
    }

    // With no read pending, only a cancel ends the request here; otherwise it stays open for the
    // page's next read.
    if (!m_pendingRead) {
        if (m_cancelled)
            finish();
        return;
    }
    if (m_cancelled) {
        m_pendingRead->reject(kCancelled);
    } else if (m_reply->bytesAvailable() > 0) {
        // Example: with 3 MiB available, one read returns 1 MiB followed by a 0 byte, leaving 2
        // MiB for the next reads.
        QByteArray chunk = m_reply->read(kMaxChunk);
        chunk.append('\0');
        m_pendingRead->resolveBytes(chunk);
        m_pendingRead.reset();
        return;
    } else if (failed) {
        m_pendingRead->reject(failureText());
    } else if (m_reply->isFinished()) {
        // The end of the body is a single 1 byte with no data, and the request then ends.
        m_pendingRead->resolveBytes(QByteArray(1, '\1'));
    } else {
        return;  // wait for more data
    }
    m_pendingRead.reset();
    finish();
}

void HttpRequestResource::finish()
{
    if (m_over)
        return;
    m_over = true;
    emit finished(m_id);
}
