#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "bridge/CommandReply.h"

class QNetworkReply;
class UrlScope;

// One request of the page's HTTP command set, from sending to the end of its
// body. It answers one pending "send" and one pending "read" at a time.
class HttpRequestResource : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxChunk = 1 << 20;

    HttpRequestResource(qint64 id, QNetworkReply *reply, const UrlScope &scope, bool followsRedirects,
                        QObject *parent = nullptr);
    ~HttpRequestResource() override;

    qint64 id() const { return m_id; }
    // Resolves with status, statusText, url, headers and the body's id once the headers are in.
    void awaitResponse(const CommandReply &reply);
    // Resolves with the next chunk followed by a flag byte: 0 = more to come, 1 = end (no data).
    void readChunk(const CommandReply &reply);
    void cancel();

signals:
    // The request is over (body read, failed or cancelled); the owner forgets it.
    void finished(qint64 id);

private:
    void progress();
    void finish();
    bool headersReady() const;
    bool isFollowedRedirect() const;
    QString failureText() const;

    qint64 m_id;
    QNetworkReply *m_reply;
    const UrlScope &m_scope;
    bool m_followsRedirects;
    // Set while a redirect is followed: the reply still carries the redirect's
    // status until the next response's headers arrive.
    bool m_followingRedirect = false;
    std::optional<CommandReply> m_pendingResponse;
    std::optional<CommandReply> m_pendingRead;
    QString m_refusal;
    bool m_cancelled = false;
    bool m_over = false;
};
