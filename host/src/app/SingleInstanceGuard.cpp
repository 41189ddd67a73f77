#include "app/SingleInstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstance, "tovu.instance")

namespace {
// A hand-over is a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 kMaxMessage = 1 << 20;
constexpr int kConnectTimeoutMs = 1000;
// Longer than a start-up takes to reach listening.
constexpr int kLockWaitMs = 10000;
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

SingleInstanceGuard::Claim SingleInstanceGuard::claim(const QStringList &arguments, const QString &workingDirectory)
{
    // Held from the look for a running instance to listening, so that two launches
    // never both find nobody; a lock left by a dead process is taken over.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_key + ".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs))
        qCWarning(lcInstance) << "single-instance lock not taken:" << lock.error();

    // Someone answering is a live instance (perhaps started a moment ago). Listening
    // replaces a socket file that is there (it is bound aside and renamed into place),
    // so it must come only after nobody answered: the file is then a crash's leftover.
    if (handOver(m_key, arguments, workingDirectory))
        return Claim::HandedOver;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::accept);
    QLocalServer::removeServer(m_key);
    if (m_server->listen(m_key))
        return Claim::Running;
    qCWarning(lcInstance) << "single-instance socket unavailable:" << m_server->errorString();
    return Claim::Unguarded;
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
