#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// Raw printing through the system's print spooler: the page builds the whole
// printer byte stream, this only hands it over unchanged as one job.
// Calls block (they talk to the spooler) and run on a worker, never on the UI
// thread. Failures are texts in the "<message> (os error <code>)" form.
class Printer {
public:
    struct ListResult {
        QStringList names;  // in the spooler's order
        QString error;      // empty on success
    };

    virtual ~Printer() = default;

    // The printers of this machine, local queues and connections. A spooler
    // that cannot be reached is an error, not an empty list.
    virtual ListResult list() = 0;

    // Sends `data` as one raw job named "Tovu receipt" to the printer `name`.
    // Empty on success, i.e. once the spooler has accepted every byte; a job
    // that failed part-way is cancelled, so no half receipt comes out.
    virtual QString print(const QString &name, const QByteArray &data) = 0;

    static std::unique_ptr<Printer> forThisSystem();

    static constexpr const char *jobName = "Tovu receipt";
};
