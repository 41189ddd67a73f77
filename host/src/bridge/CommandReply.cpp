/*
 * Keeps a reply's state in one shared State, so every copy settles the same answer. If it is still
 * unsettled when the last copy goes, it is rejected.
 */
#include "bridge/CommandReply.h"

#include <QMetaObject>
#include <QThread>

CommandReply::CommandReply(QString command, QObject *context, Settle settle)
    : m_state(std::make_shared<State>())
{
    m_state->command = std::move(command);
    m_state->context = context;
    m_state->settle = std::move(settle);
}

void CommandReply::State::deliver(const QJsonObject &outcome)
{
    // exchange lets only the first settle through, from whichever thread; later ones are dropped.
    if (done.exchange(true))
        return;
    QObject *target = context.data();
    // If the context object is gone, the outcome is dropped.
    if (!target)
        return;
    if (QThread::currentThread() == target->thread()) {
        settle(outcome);
        return;
    }
    // From another thread, settle is queued onto the context's thread with its own copy of the
    // outcome.
    QMetaObject::invokeMethod(target, [settle = settle, outcome] { settle(outcome); }, Qt::QueuedConnection);
}

CommandReply::State::~State()
{
    if (!done)
        deliver({{"ok", false}, {"error", QStringLiteral("command %1 ended without a result").arg(command)}});
}

void CommandReply::resolve(const QJsonValue &value) const
{
    m_state->deliver({{"ok", true}, {"value", value}});
}

void CommandReply::resolveBytes(const QByteArray &bytes) const
{
    m_state->deliver({{"ok", true}, {"bytes", QString::fromLatin1(bytes.toBase64())}});
}

void CommandReply::reject(const QString &error) const
{
    m_state->deliver({{"ok", false}, {"error", error}});
}

bool CommandReply::isSettled() const
{
    return m_state->done;
}
