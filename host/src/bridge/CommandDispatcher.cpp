/*
 * Runs one call through a fixed sequence: find the spec by exact name, check permission for shell
 * features only, check the arguments, then run the handler. Each failure rejects the reply and
 * stops the sequence.
 */
#include "bridge/CommandDispatcher.h"

#include <exception>

#include "bridge/ArgumentChecker.h"
#include "bridge/CommandRegistry.h"
#include "bridge/PermissionSet.h"

CommandDispatcher::CommandDispatcher(const CommandRegistry &registry, const PermissionSet &permissions)
    : m_registry(registry), m_permissions(permissions)
{
}

void CommandDispatcher::dispatch(const QString &command, const QJsonObject &args, const CommandReply &reply,
                                 const CommandCall::ChannelFactory &channels) const
{
    const CommandSpec *spec = m_registry.find(command);
    if (!spec) {
        reply.reject(QStringLiteral("command %1 not found").arg(command));
        return;
    }
    if (spec->shellFeature && !m_permissions.allows(command)) {
        reply.reject(QStringLiteral("command %1 not allowed by the window's permissions").arg(command));
        return;
    }
    if (auto error = ArgumentChecker::check(command, spec->args, args)) {
        reply.reject(*error);
        return;
    }
    try {
        // An exception escaping the handler becomes a rejection carrying its what() text. If the
        // handler had already settled the reply, this second settle is ignored.
        spec->handler(CommandCall(command, args, channels), reply);
    } catch (const std::exception &error) {
        reply.reject(QString::fromUtf8(error.what()));
    }
}
