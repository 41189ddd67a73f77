/*
 * Checks a command's argument object against its ArgSpec list and returns the first failure as a
 * message, or nothing when all pass. checkFields walks the declared specs in order, treating null
 * as absent. It hands each present value to checkValue, which tests its shape with matches and
 * recurses into Record fields under a dotted path.
 */
#include "bridge/ArgumentChecker.h"

#include <QJsonArray>
#include <cmath>

namespace {

// JSON numbers arrive as doubles, so an integer is a finite whole double: 3.0 passes, 3.5 fails as
// fractional and 1e300 as beyond 2^53.
bool isInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer holds every integer exactly.
    return std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= 9007199254740992.0;
}

// Builds the expected-type text of an error; integer bounds left at the qint64 limits count as
// unset. For example, integer("port", 1, 65535) reads "an integer from 1 to 65535".
QString expectation(const ArgSpec &spec)
{
    using T = ArgSpec::Type;
    switch (spec.type) {
    case T::String: return "a string";
    case T::Integer: {
        const bool hasMin = spec.min != std::numeric_limits<qint64>::min();
        const bool hasMax = spec.max != std::numeric_limits<qint64>::max();
        if (hasMin && hasMax)
            return QStringLiteral("an integer from %1 to %2").arg(spec.min).arg(spec.max);
        if (hasMin)
            return QStringLiteral("an integer of at least %1").arg(spec.min);
        if (hasMax)
            return QStringLiteral("an integer of at most %1").arg(spec.max);
        return "an integer";
    }
    case T::Boolean: return "a boolean";
    case T::Number: return "a number";
    case T::Bytes: return "an array of integers 0-255";
    case T::StringMap: return "an object of strings";
    case T::Object: return "an object";
    case T::Array: return "an array";
    case T::Any: return "a value";
    case T::Record: return "an object";
    case T::Channel: return "an event channel";
    }
    return "a value";
}

std::optional<QString> checkValue(const QString &command, const ArgSpec &spec, const QString &path,
                                  const QJsonValue &value);

std::optional<QString> checkFields(const QString &command, const QList<ArgSpec> &specs, const QString &prefix,
                                   const QJsonObject &object)
{
    // Only declared keys are looked at, so extra keys pass, and the first failing spec in list
    // order is the one reported.
    for (const ArgSpec &spec : specs) {
        // A field "size" under record argument "options" is reported as `options.size`; top-level
        // names stay bare.
        const QString path = prefix.isEmpty() ? spec.name : prefix + "." + spec.name;
        const auto it = object.constFind(spec.name);
        // A null counts as absent, the way an omitted optional key does in the page.
        if (it == object.constEnd() || (it->isNull() && spec.type != ArgSpec::Type::Any)) {
            if (spec.required)
                return QStringLiteral("command %1: missing required argument `%2`").arg(command, path);
            continue;
        }
        if (auto error = checkValue(command, spec, path, *it))
            return error;
    }
    return std::nullopt;
}

bool matches(const ArgSpec &spec, const QJsonValue &value)
{
    using T = ArgSpec::Type;
    switch (spec.type) {
    case T::String: return value.isString();
    case T::Integer: {
        if (!isInteger(value))
            return false;
        const double number = value.toDouble();
        // Bounds are inclusive and compared as doubles.
        return number >= static_cast<double>(spec.min) && number <= static_cast<double>(spec.max);
    }
    case T::Boolean: return value.isBool();
    case T::Number: return value.isDouble();
    case T::Bytes: {
        if (!value.isArray())
            return false;
        const QJsonArray array = value.toArray();
        // Each item must be a whole number from 0 to 255; an empty array passes.
        for (const QJsonValue &item : array)
            if (!isInteger(item) || item.toDouble() < 0 || item.toDouble() > 255)
                return false;
        return true;
    }
    case T::StringMap: {
        if (!value.isObject())
            return false;
        const QJsonObject object = value.toObject();
        // Every value must be a string; an empty object passes.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!it->isString())
                return false;
        return true;
    }
    case T::Object:
    case T::Record: return value.isObject();
    case T::Array: return value.isArray();
    case T::Any: return true;
    case T::Channel: {
        // toObject gives an empty object for a non-object, which the isObject test then rejects.
        const QJsonObject object = value.toObject();
        return value.isObject() && isInteger(object.value(ArgumentChecker::channelKey));
    }
    }
    return false;
}

std::optional<QString> checkValue(const QString &command, const ArgSpec &spec, const QString &path,
                                  const QJsonValue &value)
{
    if (!matches(spec, value))
        return QStringLiteral("command %1: invalid argument `%2`: expected %3").arg(command, path, expectation(spec));
    // A Record is first checked for being an object, then each of its fields, with path as their
    // prefix.
    if (spec.type == ArgSpec::Type::Record)
        return checkFields(command, spec.fields, path, value.toObject());
    return std::nullopt;
}

} // namespace

std::optional<QString> ArgumentChecker::check(const QString &command, const QList<ArgSpec> &specs,
                                              const QJsonObject &args)
{
    // The top level uses an empty prefix, so its errors name arguments without a dot.
    return checkFields(command, specs, QString(), args);
}
