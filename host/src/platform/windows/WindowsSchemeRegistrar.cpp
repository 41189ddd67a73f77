/*
 * Registers a link scheme for the current user by writing string values under
 * HKEY_CURRENT_USER\Software\Classes\<scheme>. Each value is written by writeString, which creates
 * its key if needed. The first failing registry status becomes the returned error text.
 */
#include "platform/windows/WindowsSchemeRegistrar.h"

#include <QDir>
#include <windows.h>

#include "bridge/OsError.h"

namespace {

// Writes a string value (nullptr name = the key's default value), creating the key.
LSTATUS writeString(const std::wstring &keyPath, const wchar_t *name, const std::wstring &data)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()),
                            static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status;
}

} // namespace

std::unique_ptr<SchemeRegistrar> SchemeRegistrar::forThisSystem()
{
    return std::make_unique<WindowsSchemeRegistrar>();
}

QString WindowsSchemeRegistrar::registerScheme(const QString &scheme, const QString &executablePath)
{
    const std::wstring exe = QDir::toNativeSeparators(executablePath).toStdWString();
    const std::wstring base = L"Software\\Classes\\" + scheme.toStdWString();
    const struct {
        std::wstring key;
        const wchar_t *name;
        std::wstring data;
    } values[] = {
        {base, nullptr, L"URL:" + scheme.toStdWString() + L" protocol"},
        {base, L"URL Protocol", L""},
        {base + L"\\DefaultIcon", nullptr, exe + L",0"},
        {base + L"\\shell\\open\\command", nullptr, L"\"" + exe + L"\" \"%1\""},
    };
    // Writing stops at the first failure, and values written before it stay in the registry.
    for (const auto &value : values) {
        const LSTATUS status = writeString(value.key, value.name, value.data);
        if (status != ERROR_SUCCESS) {
            // Registry calls return their status rather than setting the thread's last error, so
            // the status is stored there before OsError::last builds the text.
            SetLastError(static_cast<DWORD>(status));
            return OsError::last();
        }
    }
    return {};
}
