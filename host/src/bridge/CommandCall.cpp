/*
 * Wraps a checked argument object with typed accessors that only convert, relying on
 * ArgumentChecker's checks. has, string, integer and boolean fall back when a key is absent or
 * null, the same rule the checker uses.
 */
#include "bridge/CommandCall.h"

#include <QJsonArray>

#include "bridge/ArgumentChecker.h"

CommandCall::CommandCall(QString command, QJsonObject args, ChannelFactory channels)
    : m_command(std::move(command)), m_args(std::move(args)), m_channels(std::move(channels))
{
}

bool CommandCall::has(const QString &name) const
{
    const QJsonValue value = m_args.value(name);
    return !value.isUndefined() && !value.isNull();
}

QString CommandCall::string(const QString &name, const QString &fallback) const
{
    return has(name) ? m_args.value(name).toString() : fallback;
}

qint64 CommandCall::integer(const QString &name, qint64 fallback) const
{
    // The checker limits integers to 2^53, so this cast is exact.
    return has(name) ? static_cast<qint64>(m_args.value(name).toDouble()) : fallback;
}

bool CommandCall::boolean(const QString &name, bool fallback) const
{
    return has(name) ? m_args.value(name).toBool() : fallback;
}

QByteArray CommandCall::toBytes(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    QByteArray bytes;
    bytes.reserve(array.size());
    // Items were checked to be 0-255; 255 becomes the byte 0xFF.
    for (const QJsonValue &item : array)
        bytes.append(static_cast<char>(item.toInt()));
    return bytes;
}

QByteArray CommandCall::bytes(const QString &name) const
{
    return toBytes(m_args.value(name));
}

EventChannel CommandCall::channel(const QString &name) const
{
    const qint64 id = static_cast<qint64>(m_args.value(name).toObject().value(ArgumentChecker::channelKey).toDouble());
    // With no factory given, calling it throws std::bad_function_call, which dispatch turns into a
    // rejection.
    return m_channels(id);
}
