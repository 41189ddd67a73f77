#pragma once
#include <QList>
#include <QString>
#include <limits>

// The declared type of one command argument (or of one key of a record argument).
struct ArgSpec {
    enum class Type {
        String,
        Integer,    // within [min, max]
        Boolean,
        Number,
        Bytes,      // array of integers 0-255
        StringMap,  // object of name -> string
        Object,     // any JSON object
        Array,      // any JSON array
        Any,        // any JSON value, null included
        Record,     // object checked against `fields`; unknown keys are ignored
        Channel,    // a page-side event channel
    };

    QString name;
    Type type = Type::Any;
    bool required = true;
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
    QList<ArgSpec> fields;

    static ArgSpec string(QString name) { return make(std::move(name), Type::String); }
    static ArgSpec integer(QString name, qint64 min = std::numeric_limits<qint64>::min(),
                           qint64 max = std::numeric_limits<qint64>::max())
    {
        ArgSpec spec = make(std::move(name), Type::Integer);
        spec.min = min;
        spec.max = max;
        return spec;
    }
    static ArgSpec boolean(QString name) { return make(std::move(name), Type::Boolean); }
    static ArgSpec number(QString name) { return make(std::move(name), Type::Number); }
    static ArgSpec bytes(QString name) { return make(std::move(name), Type::Bytes); }
    static ArgSpec stringMap(QString name) { return make(std::move(name), Type::StringMap); }
    static ArgSpec object(QString name) { return make(std::move(name), Type::Object); }
    static ArgSpec array(QString name) { return make(std::move(name), Type::Array); }
    static ArgSpec any(QString name) { return make(std::move(name), Type::Any); }
    static ArgSpec channel(QString name) { return make(std::move(name), Type::Channel); }
    static ArgSpec record(QString name, QList<ArgSpec> fields)
    {
        ArgSpec spec = make(std::move(name), Type::Record);
        spec.fields = std::move(fields);
        return spec;
    }

    static ArgSpec make(QString name, Type type)
    {
        ArgSpec spec;
        spec.name = std::move(name);
        spec.type = type;
        return spec;
    }

    ArgSpec optional() const
    {
        ArgSpec copy = *this;
        copy.required = false;
        return copy;
    }
};
