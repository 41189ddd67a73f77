#pragma once
#include "platform/SchemeRegistrar.h"

// Windows: the per-user class keys under HKEY_CURRENT_USER\Software\Classes.
class WindowsSchemeRegistrar : public SchemeRegistrar {
public:
    QString registerScheme(const QString &scheme, const QString &executablePath) override;
};
