#pragma once
#include <QThreadPool>
#include <memory>

#include "printer/Printer.h"

class CommandRegistry;

// `printer_list` and `printer_print` on the command surface. Spooler calls
// block, so they run on a pool of their own and never on the UI thread; each
// call stands alone (no printer state is kept between calls).
class PrinterCommands {
public:
    explicit PrinterCommands(std::shared_ptr<Printer> printer);
    ~PrinterCommands();

    void registerCommands(CommandRegistry &registry);

private:
    std::shared_ptr<Printer> m_printer;
    QThreadPool m_pool;
};
