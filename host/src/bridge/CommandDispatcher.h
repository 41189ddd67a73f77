#pragma once
#include <QJsonObject>
#include <QString>

#include "bridge/CommandCall.h"
#include "bridge/CommandReply.h"

class CommandRegistry;
class PermissionSet;

// Routes a call to its handler by exact name, after the permission and
// argument checks; a call that fails them never reaches the handler.
class CommandDispatcher {
public:
    CommandDispatcher(const CommandRegistry &registry, const PermissionSet &permissions);

    void dispatch(const QString &command, const QJsonObject &args, const CommandReply &reply,
                  const CommandCall::ChannelFactory &channels = {}) const;

private:
    const CommandRegistry &m_registry;
    const PermissionSet &m_permissions;
};
