#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

#include "bridge/EventChannel.h"

// A checked command call: the accessors convert arguments that the command's
// declaration has already checked.
class CommandCall {
public:
    using ChannelFactory = std::function<EventChannel(qint64 id)>;

    CommandCall(QString command, QJsonObject args, ChannelFactory channels = {});

    const QString &command() const { return m_command; }
    const QJsonObject &args() const { return m_args; }
    bool has(const QString &name) const;
    QString string(const QString &name, const QString &fallback = {}) const;
    qint64 integer(const QString &name, qint64 fallback = 0) const;
    bool boolean(const QString &name, bool fallback = false) const;
    QByteArray bytes(const QString &name) const;
    QJsonValue value(const QString &name) const { return m_args.value(name); }
    EventChannel channel(const QString &name) const;

    // The same conversions for a key of a record argument.
    static QByteArray toBytes(const QJsonValue &value);

private:
    QString m_command;
    QJsonObject m_args;
    ChannelFactory m_channels;
};
