#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running instance per user and identifier. A later launch hands its
// argument list and working directory to the running one over a local socket
// that only the same user may open.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Running,     // this process is the running instance
        HandedOver,  // another instance runs and took this launch: exit
        Unguarded,   // the socket cannot be opened: run without the guard
    };

    // The socket name: the identifier plus a digest of the user's data folder,
    // so separate users (and separate data folders) never meet.
    static QString keyFor(const QString &identifier, const QString &dataFolder);

    // Tries to reach a running instance and hand it the launch; true when it took it.
    static bool handOver(const QString &key, const QStringList &arguments, const QString &workingDirectory);

    explicit SingleInstanceGuard(QString key, QObject *parent = nullptr);
    // Becomes the running instance, or hands the launch to the one that is. Two
    // launches at the same moment settle it under a lock file: one listens, the
    // other finds it listening and hands over.
    Claim claim(const QStringList &arguments, const QString &workingDirectory);
    // Stops answering, so that a new process can become the running instance.
    void close();

signals:
    void secondLaunch(const QStringList &arguments, const QString &workingDirectory);

private:
    void accept();

    QString m_key;
    QLocalServer *m_server = nullptr;
};
