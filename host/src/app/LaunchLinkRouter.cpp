#include "app/LaunchLinkRouter.h"

#include <QUrl>

namespace {

const QString kLinkPrefix = QStringLiteral("tovu://");

QString canonical(const QString &text)
{
    // Text that fails strict parsing yields an empty string, which never equals a sole link.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

} // namespace

LaunchLinkRouter::LaunchLinkRouter(QStringList schemes) : m_schemes(std::move(schemes)) {}

std::optional<QString> LaunchLinkRouter::soleLink(const QStringList &arguments) const
{
    if (arguments.size() != 2)
        return std::nullopt;
    const QUrl url(arguments[1], QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || !m_schemes.contains(url.scheme()))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

QStringList LaunchLinkRouter::linksForSecondLaunch(const QStringList &arguments) const
{
    QStringList links;
    const std::optional<QString> sole = soleLink(arguments);
    if (sole)
        links << *sole;
    for (const QString &arg : arguments) {
        if (arg.size() < kLinkPrefix.size() || !arg.startsWith(kLinkPrefix, Qt::CaseSensitive))
            continue;
        if (sole && canonical(arg) == *sole)
            continue;
        links << arg;
    }
    return links;
}
