/*
 * Registers the page's HTTP commands and keeps the open requests in a table keyed by rising ids.
 * http_fetch checks the URL against the scope, builds and sends the request, wraps the reply in a
 * resource and answers with the resource's id. Later commands find the resource by that id. A
 * resource's finished signal removes it from the table and schedules its deletion, and pageReset
 * deletes all of them. The table holds guarded pointers, so an entry whose resource has been
 * deleted reads as null.
 */
#include "bridge/HttpCommandSet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "bridge/CommandRegistry.h"
#include "bridge/HttpRequestResource.h"

HttpCommandSet::HttpCommandSet(UrlScope scope, QObject *parent)
    : QObject(parent), m_scope(std::move(scope)), m_network(new QNetworkAccessManager(this))
{
    // With this policy each redirect waits until the resource approves it, which lets the resource
    // check the target against the scope first.
    m_network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

void HttpCommandSet::registerCommands(CommandRegistry &registry)
{
    const ArgSpec rid = ArgSpec::integer("rid", 1);
    registry.add({"http_fetch",
                  {ArgSpec::record("clientConfig",
                                   {ArgSpec::string("method"), ArgSpec::string("url"), ArgSpec::array("headers"),
                                    ArgSpec::bytes("data").optional(),
                                    ArgSpec::integer("maxRedirections", 0, 100).optional(),
                                    ArgSpec::integer("connectTimeout", 0).optional(),
                                    ArgSpec::any("proxy").optional(), ArgSpec::any("danger").optional()})},
                  [this](const CommandCall &call, const CommandReply &reply) { fetch(call, reply); },
                  true});
    registry.add({"http_fetch_send", {rid},
                  [this](const CommandCall &call, const CommandReply &reply) {
                      if (auto *request = resource(call, reply))
                          request->awaitResponse(reply);
                  },
                  true});
    registry.add({"http_fetch_read_body", {rid},
                  [this](const CommandCall &call, const CommandReply &reply) {
                      if (auto *request = resource(call, reply))
                          request->readChunk(reply);
                  },
                  true});
    const auto cancel = [this](const CommandCall &call, const CommandReply &reply) {
        // Cancelling what is already over is not an error.
        if (auto request = m_requests.value(call.integer("rid")))
            request->cancel();
        reply.resolve();
    };
    registry.add({"http_fetch_cancel", {rid}, cancel, true});
    registry.add({"http_fetch_cancel_body", {rid}, cancel, true});
}

HttpRequestResource *HttpCommandSet::resource(const CommandCall &call, const CommandReply &reply) const
{
    // A finished request has already been taken out of the table, and a deleted one reads as null
    // through its guard, so both cases are rejected here.
    HttpRequestResource *request = m_requests.value(call.integer("rid")).data();
    if (!request)
        reply.reject(QStringLiteral("request %1 does not exist or is over").arg(call.integer("rid")));
    return request;
}

void HttpCommandSet::fetch(const CommandCall &call, const CommandReply &reply)
{
    const QJsonObject config = call.value("clientConfig").toObject();
    const QUrl url(config.value("url").toString(), QUrl::StrictMode);
    if (!m_scope.allows(url)) {
        reply.reject("url not allowed on the configured scope: " + config.value("url").toString());
        return;
    }
    QNetworkRequest request(url);
    for (const QJsonValue &pair : config.value("headers").toArray()) {
        const QJsonArray header = pair.toArray();
        // Each header must be a two-string array with a non-empty name, for example ["Accept",
        // "text/plain"]. The first bad pair rejects the whole call before anything is sent.
        if (header.size() != 2 || !header[0].isString() || !header[1].isString() || header[0].toString().isEmpty()) {
            reply.reject("command http_fetch: invalid argument `clientConfig.headers`: expected [name, value] pairs of strings");
            return;
        }
        request.setRawHeader(header[0].toString().toUtf8(), header[1].toString().toUtf8());
    }
    bool followsRedirects = true;
    // Example: maxRedirections 0 switches to manual redirects, so a 302 reaches the page as the
    // response itself. A value of 5 allows up to five approved hops. An absent or null value keeps
    // following redirects with the manager's default limit.
    if (config.contains("maxRedirections") && !config.value("maxRedirections").isNull()) {
        const int limit = config.value("maxRedirections").toInt();
        followsRedirects = limit > 0;
        if (limit == 0)
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        else
            request.setMaximumRedirectsAllowed(limit);
    }
    // The value is passed in milliseconds as a transfer timeout; a zero, negative or absent value
    // sets none.
    if (config.value("connectTimeout").toInt() > 0)
        request.setTransferTimeout(config.value("connectTimeout").toInt());

    // The method is upper-cased and sent as a custom verb, so any method name reaches the network
    // as given.
    const QByteArray method = config.value("method").toString().toUpper().toLatin1();
    const bool hasBody = config.contains("data") && !config.value("data").isNull();
    QNetworkReply *networkReply = hasBody
        ? m_network->sendCustomRequest(request, method, CommandCall::toBytes(config.value("data")))
        : m_network->sendCustomRequest(request, method);

    // Ids start at 1 and are never reused within this object, even across page resets.
    const qint64 id = m_nextId++;
    auto *resource = new HttpRequestResource(id, networkReply, m_scope, followsRedirects, this);
    connect(resource, &HttpRequestResource::finished, this, [this](qint64 finishedId) {
        if (auto done = m_requests.take(finishedId))
            done->deleteLater();
    });
    m_requests.insert(id, resource);
    reply.resolve(id);
}

void HttpCommandSet::pageReset()
{
    for (const auto &request : std::as_const(m_requests))
        if (request)
            request->deleteLater();
    m_requests.clear();
}
