/*
 * Holds command specs in a hash keyed by name, with exact-name lookup and a sorted name list.
 */
#include "bridge/CommandRegistry.h"

#include <QtGlobal>

void CommandRegistry::add(CommandSpec spec)
{
    // The assertion works only in debug builds; otherwise insert replaces the earlier spec.
    Q_ASSERT_X(!m_commands.contains(spec.name), "CommandRegistry::add", "command registered twice");
    const QString name = spec.name;
    m_commands.insert(name, std::move(spec));
}

const CommandSpec *CommandRegistry::find(const QString &name) const
{
    const auto it = m_commands.constFind(name);
    return it == m_commands.constEnd() ? nullptr : &*it;
}

QStringList CommandRegistry::names() const
{
    QStringList names = m_commands.keys();
    names.sort();
    return names;
}
