#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

#include "bridge/UrlScope.h"

class CommandCall;
class CommandRegistry;
class CommandReply;
class HttpRequestResource;
class QNetworkAccessManager;

// The page's HTTP client on Qt Network: a request is a numbered resource that
// is opened ("http_fetch"), awaited ("http_fetch_send"), read chunk by chunk
// ("http_fetch_read_body") and may be cancelled at any point. Only URLs inside
// the scope are reached, redirects included.
class HttpCommandSet : public QObject {
    Q_OBJECT
public:
    HttpCommandSet(UrlScope scope, QObject *parent = nullptr);

    void registerCommands(CommandRegistry &registry);
    // A new page load: requests of the previous page are cancelled.
    void pageReset();

private:
    void fetch(const CommandCall &call, const CommandReply &reply);
    HttpRequestResource *resource(const CommandCall &call, const CommandReply &reply) const;

    UrlScope m_scope;
    QNetworkAccessManager *m_network;
    QHash<qint64, QPointer<HttpRequestResource>> m_requests;
    qint64 m_nextId = 1;
};
