#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "bridge/ArgSpec.h"
#include "bridge/CommandCall.h"
#include "bridge/CommandReply.h"

// One command the page can call: its exact name, declared arguments and handler.
// The handler runs on the UI thread after the arguments passed their checks; work
// that blocks or waits moves to a worker (e.g. QThreadPool) and settles the reply
// from there.
struct CommandSpec {
    using Handler = std::function<void(const CommandCall &call, const CommandReply &reply)>;

    QString name;
    QList<ArgSpec> args;
    Handler handler;
    // Shell features are callable only when the window's permission set lists
    // them; the program's own commands always are.
    bool shellFeature = false;
};
