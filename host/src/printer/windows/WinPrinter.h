#pragma once
#include "printer/Printer.h"

// The Windows print spooler: printers of this machine and its connections,
// raw jobs written without a driver conversion.
class WinPrinter : public Printer {
public:
    ListResult list() override;
    QString print(const QString &name, const QByteArray &data) override;
};
