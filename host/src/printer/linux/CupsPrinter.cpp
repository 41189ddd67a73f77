#include "printer/linux/CupsPrinter.h"

#include <cups/cups.h>

#include <cerrno>
#include <memory>

#include "bridge/OsError.h"

namespace {

constexpr int kConnectTimeoutMs = 30000;

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// The spooler's own failure: its message with the IPP status as the code.
QString spoolerError()
{
    return OsError::text(QString::fromUtf8(cupsLastErrorString()), static_cast<long long>(cupsLastError()));
}

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A connection of our own per call: libcups keeps per-thread state, and a
// stopped scheduler must show as a failure to connect.
Connection connectToSpooler(QString &error)
{
    errno = 0;
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
    if (!http) {
        if (errno == 0)
            errno = ECONNREFUSED;
        error = OsError::last();
    }
    return http;
}

ipp_t *printerRequest(ipp_op_t operation, const QByteArray &printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.constData());
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

bool closeJob(http_t *http, const QByteArray &printer, int job)
{
    ipp_t *request = printerRequest(IPP_OP_CLOSE_JOB, printer);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    IppMessage response(cupsDoRequest(http, request, "/"));
    return response && succeeded(cupsLastError());
}

// Creates the job on the scheduler; 0 when it refuses (an unknown printer
// answers "not found" here, before any job exists).
int createJob(http_t *http, const QByteArray &printer)
{
    ipp_t *request = printerRequest(IPP_OP_CREATE_JOB, printer);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, Printer::jobName);
    IppMessage response(cupsDoRequest(http, request, "/"));
    if (!response || !succeeded(cupsLastError()))
        return 0;
    ipp_attribute_t *id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    return id ? ippGetInteger(id, 0) : 0;
}

}  // namespace

Printer::ListResult CupsPrinter::list()
{
    ListResult result;
    Connection http = connectToSpooler(result.error);
    if (!http)
        return result;

    static const char *const attributes[] = {"printer-name"};
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, attributes);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    IppMessage response(cupsDoRequest(http.get(), request, "/"));  // takes the request
    // "Not found" is the scheduler's answer when no printer is installed.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return result;
    if (!response || !succeeded(cupsLastError())) {
        result.error = spoolerError();
        return result;
    }
    for (ipp_attribute_t *attribute = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME); attribute;
         attribute = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME))
        result.names.append(QString::fromUtf8(ippGetString(attribute, 0, nullptr)));
    return result;
}

QString CupsPrinter::print(const QString &name, const QByteArray &data)
{
    QString error;
    Connection http = connectToSpooler(error);
    if (!http)
        return error;

    const QByteArray printer = name.toUtf8();
    const int job = createJob(http.get(), printer);
    if (job == 0)
        return spoolerError();

    if (data.isEmpty()) {
        // The scheduler takes no empty document: an empty job is closed as it is.
        if (closeJob(http.get(), printer, job))
            return {};
    } else {
        const bool sent =
            cupsStartDocument(http.get(), printer.constData(), job, jobName, CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE
            && cupsWriteRequestData(http.get(), data.constData(), static_cast<size_t>(data.size())) == HTTP_STATUS_CONTINUE;
        if (sent && succeeded(cupsFinishDocument(http.get(), printer.constData())))
            return {};
    }

    error = spoolerError();
    // A job the spooler did not fully take must not print half a receipt.
    QString ignored;
    if (Connection cancel = connectToSpooler(ignored))
        cupsCancelJob2(cancel.get(), printer.constData(), job, 1);
    return error;
}

std::unique_ptr<Printer> Printer::forThisSystem()
{
    return std::make_unique<CupsPrinter>();
}
