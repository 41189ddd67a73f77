#pragma once
#include <QString>

// System failures reach the page as "<message> (os error <code>)".
class OsError {
public:
    static QString text(const QString &message, long long code);
    // The text for the calling thread's last error (errno, or GetLastError on Windows).
    static QString last();
};
