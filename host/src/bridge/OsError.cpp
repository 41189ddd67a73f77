#include "bridge/OsError.h"

#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#endif

// Formats system failures as "<message> (os error <code>)", for example "No such file or directory
// (os error 2)", and reads the platform's last error on demand.
QString OsError::text(const QString &message, long long code)
{
    return QStringLiteral("%1 (os error %2)").arg(message).arg(code);
}

QString OsError::last()
{
#ifdef _WIN32
    // The code is read before any other call can overwrite it. The message buffer allocated by the
    // system is trimmed of its line break and then freed.
    const DWORD code = GetLastError();
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString message = length ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed() : QString();
    LocalFree(buffer);
    return text(message, code);
#else
    const int code = errno;
    return text(QString::fromLocal8Bit(std::strerror(code)), code);
#endif
}
