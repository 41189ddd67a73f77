/*
 * Counts the listeners of each event and delivers an event straight away when it has at least one
 * listener. Events of the held kinds are kept until their first listener arrives, at most 64 of
 * them, with the oldest dropped first.
 */
#include "bridge/PageEventHub.h"

PageEventHub::PageEventHub(QSet<QString> heldEvents, Deliver deliver)
    : m_heldEvents(std::move(heldEvents)), m_deliver(std::move(deliver))
{
}

void PageEventHub::emitEvent(const QString &event, const QJsonValue &payload)
{
    if (isListening(event)) {
        m_deliver(event, payload);
        return;
    }
    if (!m_heldEvents.contains(event))
        return;
    if (m_held.size() >= kMaxHeld)
        m_held.removeFirst();
    m_held.append({event, payload});
}

void PageEventHub::listen(const QString &event)
{
    if (m_listeners[event]++ > 0)
        return;
    // The first listener gets what was held for it, in order.
    QList<QPair<QString, QJsonValue>> pending;
    // Matching events are taken out before delivery, so the callbacks never run while the held
    // list is being walked.
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->first == event) {
            pending.append(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &[name, payload] : pending)
        m_deliver(name, payload);
}

void PageEventHub::unlisten(const QString &event)
{
    auto it = m_listeners.find(event);
    if (it == m_listeners.end())
        return;
    if (--*it <= 0)
        m_listeners.erase(it);
}

void PageEventHub::pageReset()
{
    // Held events are kept, so a deep link held before a reload reaches the new page's first
    // listener.
    m_listeners.clear();
}
