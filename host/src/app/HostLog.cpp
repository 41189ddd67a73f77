#include "app/HostLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cstdio>
#include <cstring>

namespace {

struct LogTargets {
    QMutex mutex;
    QString filePath;
    QtMsgType minimumLevel = QtInfoMsg;
    qint64 fileSizeLimit = 0;
    QFile file;
};

LogTargets &targets()
{
    static LogTargets instance;
    return instance;
}

// Qt's message types are not ordered by severity (QtInfoMsg comes last).
int severity(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 4;
    }
    return 1;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "DEBUG";
    case QtInfoMsg: return "INFO";
    case QtWarningMsg: return "WARN";
    case QtCriticalMsg: return "ERROR";
    case QtFatalMsg: return "FATAL";
    }
    return "INFO";
}

// Keeps the file under its limit: the full file becomes ".1" (replacing the
// previous one) and a new file starts.
void rotateIfNeeded(LogTargets &t, qint64 incoming)
{
    if (!t.file.isOpen() || t.file.size() + incoming <= t.fileSizeLimit)
        return;
    t.file.close();
    const QString previous = t.filePath + ".1";
    QFile::remove(previous);
    QFile::rename(t.filePath, previous);
    t.file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogTargets &t = targets();
    if (severity(type) < severity(t.minimumLevel))
        return;
    const QByteArray line = QStringLiteral("%1 %2 [%3] %4\n")
                                .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                     QString::fromLatin1(levelName(type)),
                                     QString::fromLatin1(context.category ? context.category : "default"),
                                     message)
                                .toUtf8();
    QMutexLocker lock(&t.mutex);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    // The file keeps the program's own records; the engine's chatter goes to stderr only.
    const bool ownRecord = context.category && std::strncmp(context.category, "tovu.", 5) == 0;
    if (t.file.isOpen() && (ownRecord || severity(type) >= severity(QtCriticalMsg))) {
        rotateIfNeeded(t, line.size());
        if (t.file.isOpen()) {  // writing to a closed file would log a warning from inside the handler
            t.file.write(line);
            t.file.flush();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void HostLog::install(const QString &filePath, QtMsgType minimumLevel, qint64 fileSizeLimit)
{
    LogTargets &t = targets();
    {
        QMutexLocker lock(&t.mutex);
        t.filePath = filePath;
        t.minimumLevel = minimumLevel;
        t.fileSizeLimit = fileSizeLimit;
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        t.file.setFileName(filePath);
        t.file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    qInstallMessageHandler(handleMessage);
}
