/*
 * Wraps each channel message in a numbered envelope and hands it to the post callback on the
 * context object's thread. Copies share one State, so they share the index counter and the ended
 * flag. Once the context object is destroyed, every post is dropped. Example: two sends get
 * indexes 0 and 1, and end then gets 2.
 */
#include "bridge/EventChannel.h"

#include <QMetaObject>
#include <QThread>

EventChannel::EventChannel(qint64 id, QObject *context, Post post) : m_state(std::make_shared<State>())
{
    m_state->id = id;
    m_state->context = context;
    m_state->post = std::move(post);
}

void EventChannel::post(QJsonObject envelope) const
{
    QObject *target = m_state->context.data();
    if (!target)
        return;
    envelope.insert("kind", "channel");
    envelope.insert("id", m_state->id);
    envelope.insert("index", m_state->nextIndex.fetch_add(1));
    if (QThread::currentThread() == target->thread()) {
        m_state->post(envelope);
        return;
    }
    // From any other thread, a copy of the callback and the envelope is queued to the context's
    // thread.
    QMetaObject::invokeMethod(target, [post = m_state->post, envelope] { post(envelope); }, Qt::QueuedConnection);
}

void EventChannel::send(const QJsonValue &message) const
{
    if (m_state->ended)
        return;
    post({{"message", message}});
}

void EventChannel::end() const
{
    if (m_state->ended.exchange(true))
        return;
    post({{"end", true}});
}
