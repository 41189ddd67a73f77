#pragma once
#include "printer/Printer.h"

// The CUPS spooler, reached the way every CUPS client does (the CUPS_SERVER
// setting or client.conf, else the local scheduler).
class CupsPrinter : public Printer {
public:
    ListResult list() override;
    QString print(const QString &name, const QByteArray &data) override;
};
