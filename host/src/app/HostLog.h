#pragma once
#include <QString>
#include <QtGlobal>

// The program's log: records of level Info and above, to standard error and
// to a size-limited file in the user's data folder (the program's own records).
class HostLog {
public:
    static void install(const QString &filePath, QtMsgType minimumLevel, qint64 fileSizeLimit);
};
