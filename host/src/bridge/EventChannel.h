#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

// The host's end of a page-side event channel. Messages are numbered in the
// order they are sent; the page delivers them in that order even when they
// arrive out of it. Safe to use from any thread.
class EventChannel {
public:
    using Post = std::function<void(const QJsonObject &envelope)>;

    EventChannel(qint64 id, QObject *context, Post post);

    qint64 id() const { return m_state->id; }
    void send(const QJsonValue &message) const;
    // Ends the channel; later messages are dropped.
    void end() const;

private:
    struct State {
        qint64 id = 0;
        QPointer<QObject> context;
        Post post;
        std::atomic<qint64> nextIndex{0};
        std::atomic_bool ended{false};
    };
    void post(QJsonObject envelope) const;

    std::shared_ptr<State> m_state;
};
