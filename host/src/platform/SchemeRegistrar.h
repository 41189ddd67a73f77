#pragma once
#include <QString>
#include <memory>

// Registers the program as the handler of a link scheme for the current user.
// One implementation per OS (linux/, windows/); failures are returned, and the
// caller may ignore them.
class SchemeRegistrar {
public:
    virtual ~SchemeRegistrar() = default;
    // Returns an error text, empty on success.
    virtual QString registerScheme(const QString &scheme, const QString &executablePath) = 0;

    static std::unique_ptr<SchemeRegistrar> forThisSystem();
};
