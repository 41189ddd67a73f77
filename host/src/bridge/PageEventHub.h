#pragma once
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

// Host events to the page. An event reaches the page only while the page
// listens for it. Events marked as held (the "deep-link" links) wait for the
// first listener instead of being lost while the page is still loading.
class PageEventHub {
public:
    using Deliver = std::function<void(const QString &event, const QJsonValue &payload)>;

    PageEventHub(QSet<QString> heldEvents, Deliver deliver);

    void emitEvent(const QString &event, const QJsonValue &payload);
    void listen(const QString &event);
    void unlisten(const QString &event);
    // A new page load: its listeners start from none.
    void pageReset();
    bool isListening(const QString &event) const { return m_listeners.value(event) > 0; }

private:
    static constexpr qsizetype kMaxHeld = 64;

    QSet<QString> m_heldEvents;
    Deliver m_deliver;
    QHash<QString, int> m_listeners;
    QList<QPair<QString, QJsonValue>> m_held;
};
