/*
 * Registers printer_list and printer_print, whose handlers only queue a task on a pool of two
 * threads and return. Each task calls the blocking Printer method and then resolves or rejects the
 * captured reply. Destroying the object waits for the pool.
 */
#include "printer/PrinterCommands.h"

#include <QJsonArray>

#include "bridge/CommandRegistry.h"

namespace {
// Two receipts can print at once; more would only queue at the spooler.
constexpr int kMaxConcurrentJobs = 2;
}

PrinterCommands::PrinterCommands(std::shared_ptr<Printer> printer) : m_printer(std::move(printer))
{
    m_pool.setMaxThreadCount(kMaxConcurrentJobs);
}

PrinterCommands::~PrinterCommands()
{
    // Blocks destruction until the running and queued tasks finish.
    m_pool.waitForDone();  // jobs already handed to the spooler finish
}

void PrinterCommands::registerCommands(CommandRegistry &registry)
{
    registry.add({"printer_list", {}, [this](const CommandCall &, const CommandReply &reply) {
                      // The task holds its own shared_ptr to the printer, not a pointer to this
                      // object.
                      m_pool.start([printer = m_printer, reply] {
                          const Printer::ListResult result = printer->list();
                          if (result.error.isEmpty())
                              reply.resolve(QJsonArray::fromStringList(result.names));
                          else
                              reply.reject(result.error);
                      });
                  }});
    registry.add({"printer_print", {ArgSpec::string("name"), ArgSpec::bytes("data")},
                  [this](const CommandCall &call, const CommandReply &reply) {
                      // Name and data are read from the call before queuing, so the task needs
                      // nothing from the call once the handler has returned.
                      m_pool.start([printer = m_printer, reply, name = call.string("name"), data = call.bytes("data")] {
                          const QString error = printer->print(name, data);
                          if (error.isEmpty())
                              reply.resolve();
                          else
                              reply.reject(error);
                      });
                  }});
}
