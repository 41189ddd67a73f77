#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "bridge/CommandSpec.h"

// The table of commands, filled at start-up by each feature
// (e.g. registry.add({"printer_list", {}, handler})).
class CommandRegistry {
public:
    // A second registration under one name is a programming error.
    void add(CommandSpec spec);
    const CommandSpec *find(const QString &name) const;
    QStringList names() const;

private:
    QHash<QString, CommandSpec> m_commands;
};
