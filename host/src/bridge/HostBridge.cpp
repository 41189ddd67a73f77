/*
 * Turns JSON text frames from the page into command dispatches, and sends results, events and
 * channel messages back as compact JSON through the message signal. Each answer and channel
 * message remembers the generation that was current when its call arrived. pageReset raises the
 * generation, so anything still owed to an earlier document is thrown away.
 */
#include "bridge/HostBridge.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#include "bridge/CommandDispatcher.h"

Q_LOGGING_CATEGORY(lcBridge, "tovu.bridge")

HostBridge::HostBridge(const CommandDispatcher &dispatcher, QObject *parent)
    : QObject(parent), m_dispatcher(dispatcher)
{
}

void HostBridge::send(const QJsonObject &frame)
{
    emit message(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void HostBridge::sendEvent(const QString &event, const QJsonValue &payload)
{
    send({{"kind", "event"}, {"event", event}, {"payload", payload}});
}

void HostBridge::pageReset()
{
    ++m_generation;
}

void HostBridge::post(const QString &frame)
{
    QJsonParseError parseError;
    const QJsonObject call = QJsonDocument::fromJson(frame.toUtf8(), &parseError).object();
    // An unparsable frame yields an empty object, so it never passes as a hello.
    if (call.value("kind") == "hello") {
        emit pageHello();
        return;
    }
    if (parseError.error != QJsonParseError::NoError || call.value("kind") != "invoke"
        || !call.value("id").isDouble() || !call.value("cmd").isString()) {
        qCWarning(lcBridge) << "ignoring a malformed frame from the page";
        return;
    }
    const QJsonValue id = call.value("id");
    const QString command = call.value("cmd").toString();
    const QJsonValue args = call.value("args");
    const quint64 generation = m_generation;
    // Example: a call received at generation 3 whose answer comes after one reset, at generation
    // 4, sends nothing.
    CommandReply reply(command, this, [this, id, generation](const QJsonObject &outcome) {
        if (generation != m_generation)
            return;
        QJsonObject frame = outcome;
        frame.insert("kind", "result");
        frame.insert("id", id);
        send(frame);
    });
    // Missing or null arguments become an empty object below; any other non-object value is
    // refused.
    if (!args.isObject() && !args.isUndefined() && !args.isNull()) {
        reply.reject(QStringLiteral("command %1: arguments must be an object").arg(command));
        return;
    }
    const auto channels = [this, generation](qint64 channelId) {
        return EventChannel(channelId, this, [this, generation](const QJsonObject &frame) {
            if (generation == m_generation)
                send(frame);
        });
    };
    m_dispatcher.dispatch(command, args.toObject(), reply, channels);
}
