#include "app/SingleInstanceGuard.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "tovu.instance")

namespace {
// A hand-over is a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 kMaxMessage = 1 << 20;
constexpr int kConnectTimeoutMs = 1000;
} // namespace

QString SingleInstanceGuard::keyFor(const QString &identifier, const QString &dataFolder)
{
    const QByteArray digest = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return identifier + "-" + QString::fromLatin1(digest.left(16));
}

bool SingleInstanceGuard::handOver(const QString &key, const QStringList &arguments, const QString &workingDirectory)
{
    QLocalSocket socket;
    socket.connectToServer(key);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    const QJsonObject message{{"args", QJsonArray::fromStringList(arguments)}, {"cwd", workingDirectory}};
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact));
    if (!socket.waitForBytesWritten(kConnectTimeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

SingleInstanceGuard::SingleInstanceGuard(QString key, QObject *parent) : QObject(parent), m_key(std::move(key)) {}

bool SingleInstanceGuard::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::accept);
    if (m_server->listen(m_key))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Either a live instance that started a moment ago, or a socket left by a crash.
        QLocalSocket probe;
        probe.connectToServer(m_key);
        if (!probe.waitForConnected(kConnectTimeoutMs)) {
            QLocalServer::removeServer(m_key);
            if (m_server->listen(m_key))
                return true;
        }
    }
    qCWarning(lcInstance) << "single-instance socket unavailable:" << m_server->errorString();
    return false;
}

void SingleInstanceGuard::close()
{
    if (m_server)
        m_server->close();
}

void SingleInstanceGuard::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto *buffer = new QByteArray;
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > kMaxMessage)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const QJsonObject message = QJsonDocument::fromJson(*buffer).object();
            delete buffer;
            socket->deleteLater();
            if (!message.value("args").isArray()) {
                qCWarning(lcInstance) << "ignoring a malformed hand-over";
                return;
            }
            QStringList arguments;
            for (const QJsonValue &arg : message.value("args").toArray())
                arguments << arg.toString();
            emit secondLaunch(arguments, message.value("cwd").toString());
        });
    }
}
