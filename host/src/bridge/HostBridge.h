#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

class CommandDispatcher;

// The object the page reaches over QWebChannel. Frames are JSON texts:
//   page -> host  {"kind":"hello"} once per document, then
//                 {"kind":"invoke","id":n,"cmd":"name","args":{...}}
//   host -> page  {"kind":"result","id":n,"ok":true,"value":...}   (or "bytes": base64)
//                 {"kind":"result","id":n,"ok":false,"error":"..."}
//                 {"kind":"event","event":"deep-link","payload":...}
//                 {"kind":"channel","id":c,"index":i,"message":...}  (or "end":true)
class HostBridge : public QObject {
    Q_OBJECT
public:
    explicit HostBridge(const CommandDispatcher &dispatcher, QObject *parent = nullptr);

    void sendEvent(const QString &event, const QJsonValue &payload);
    // A new page load: answers still owed to the previous page are dropped.
    void pageReset();

public slots:
    void post(const QString &frame);

signals:
    void message(const QString &frame);
    // The page's first frame after each document load: {"kind":"hello"}.
    void pageHello();

private:
    void send(const QJsonObject &frame);

    const CommandDispatcher &m_dispatcher;
    quint64 m_generation = 0;
};
