#include "printer/windows/WinPrinter.h"

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "bridge/OsError.h"

namespace {

// NUL-terminated UTF-16; QString is UTF-16 already, so characters outside
// the Basic Multilingual Plane pass as their surrogate pairs.
std::wstring wide(const QString &text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.utf16()), static_cast<size_t>(text.size()));
}

constexpr DWORD kEnumFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

}  // namespace

Printer::ListResult WinPrinter::list()
{
    ListResult result;
    DWORD needed = 0;
    DWORD returned = 0;
    // The size query fails with "insufficient buffer" when there is something
    // to list; any other failure (a stopped spooler) is an error, not "no printers".
    if (!EnumPrintersW(kEnumFlags, nullptr, 4, nullptr, 0, &needed, &returned)
        && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        result.error = OsError::last();
        return result;
    }
    if (needed == 0)
        return result;

    std::vector<unsigned long long> buffer((needed + 7) / 8);  // whole 8-byte words, aligned for the entries
    if (!EnumPrintersW(kEnumFlags, nullptr, 4, reinterpret_cast<LPBYTE>(buffer.data()),
                       static_cast<DWORD>(buffer.size() * 8), &needed, &returned)) {
        result.error = OsError::last();
        return result;
    }
    const auto *entries = reinterpret_cast<const PRINTER_INFO_4W *>(buffer.data());
    for (DWORD i = 0; i < returned; ++i)
        result.names.append(QString::fromWCharArray(entries[i].pPrinterName));  // lone surrogates become U+FFFD
    return result;
}

QString WinPrinter::print(const QString &name, const QByteArray &data)
{
    std::wstring printerName = wide(name);
    std::wstring documentName = wide(QString::fromLatin1(jobName));
    std::wstring dataType = L"RAW";

    HANDLE printer = nullptr;
    if (!OpenPrinterW(printerName.data(), &printer, nullptr))
        return OsError::last();  // e.g. 1801 for a printer this machine does not know

    DOC_INFO_1W document{documentName.data(), nullptr, dataType.data()};
    if (StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
        const QString error = OsError::last();
        ClosePrinter(printer);
        return error;
    }
    StartPagePrinter(printer);

    DWORD written = 0;
    const bool complete = WritePrinter(printer, const_cast<char *>(data.constData()), static_cast<DWORD>(data.size()), &written)
                          && written == static_cast<DWORD>(data.size());
    QString error;
    if (complete) {
        EndPagePrinter(printer);
        EndDocPrinter(printer);
    } else {
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(ERROR_WRITE_FAULT);  // a short write without a failure of its own
        error = OsError::last();
        // Ending the document would print what got through: half a receipt. Drop the job instead.
        AbortPrinter(printer);
    }
    ClosePrinter(printer);
    return error;
}

std::unique_ptr<Printer> Printer::forThisSystem()
{
    return std::make_unique<WinPrinter>();
}
