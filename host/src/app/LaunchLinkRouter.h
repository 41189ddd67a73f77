#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Decides which "tovu://" links of a launch's argument list reach the page.
class LaunchLinkRouter {
public:
    explicit LaunchLinkRouter(QStringList schemes);

    // The link the system hands over when it starts the program for a link:
    // the sole argument, when it is a URL of a registered scheme, in canonical form.
    std::optional<QString> soleLink(const QStringList &arguments) const;

    // Links to emit for a second launch, in order. Two paths forward links: the
    // sole-link path above and the plain "tovu://" prefix scan of every argument.
    // For a lone link both would fire; the scan's repeat is dropped so the page
    // opens one tab per launch.
    QStringList linksForSecondLaunch(const QStringList &arguments) const;

private:
    QStringList m_schemes;
};
