#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// The one-shot answer to a command call. May be settled from any thread: the
// answer is delivered on the thread of `context` (the UI thread). A reply that
// is dropped unsettled rejects, so the page's promise never hangs.
class CommandReply {
public:
    // Receives {"ok": true, "value": ...} / {"ok": true, "bytes": <base64>} / {"ok": false, "error": ...}.
    using Settle = std::function<void(const QJsonObject &outcome)>;

    CommandReply(QString command, QObject *context, Settle settle);

    void resolve(const QJsonValue &value = QJsonValue::Null) const;
    // Binary results travel base64-encoded; the page turns them into a Uint8Array.
    void resolveBytes(const QByteArray &bytes) const;
    void reject(const QString &error) const;
    bool isSettled() const;

private:
    struct State {
        QString command;
        QPointer<QObject> context;
        Settle settle;
        std::atomic_bool done{false};
        ~State();
        void deliver(const QJsonObject &outcome);
    };
    std::shared_ptr<State> m_state;
};
