#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "bridge/ArgSpec.h"

// Checks a command's argument object against its declared arguments before the
// handler runs. The error text names the argument and the command.
class ArgumentChecker {
public:
    static std::optional<QString> check(const QString &command, const QList<ArgSpec> &specs,
                                        const QJsonObject &args);
    // The JSON key that marks a page-side event channel: {"__tovuChannel": <id>}.
    static constexpr const char *channelKey = "__tovuChannel";
};
