#include <gtest/gtest.h>

#include "app/LaunchLinkRouter.h"

namespace {
const QString exe = "/opt/tovu/tovu";
}

TEST(LaunchLinkRouter, SecondLaunchForwardsEachLinkOnce)
{
    const LaunchLinkRouter router({"tovu"});
    const struct {
        QStringList arguments;
        QStringList links;
    } cases[] = {
        // a lone link: both forwarding paths would fire; the page gets it once
        {{exe, "tovu://orders/15"}, {"tovu://orders/15"}},
        // upper-case scheme: only the URL path forwards it, in canonical form
        {{exe, "TOVU://orders/15"}, {"tovu://orders/15"}},
        // no arguments: nothing to forward
        {{exe}, {}},
        // with other arguments only the prefix scan forwards
        {{exe, "--api-url", "http://localhost:1", "tovu://orders/7"}, {"tovu://orders/7"}},
        {{exe, "tovu://a", "tovu://b"}, {"tovu://a", "tovu://b"}},
        // not a link of ours
        {{exe, "https://tovu.cloud/"}, {}},
        {{exe, "/home/user/file.txt"}, {}},
        // the bare prefix is seven characters and still forwarded by the scan
        {{exe, "x", "tovu://"}, {"tovu://"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(router.linksForSecondLaunch(c.arguments), c.links) << c.arguments.join(' ').toStdString();
}

TEST(LaunchLinkRouter, SoleLinkNeedsExactlyOneRegisteredSchemeArgument)
{
    const LaunchLinkRouter router({"tovu"});
    EXPECT_EQ(router.soleLink({exe, "tovu://auth-callback?code=1"}), QString("tovu://auth-callback?code=1"));
    EXPECT_EQ(router.soleLink({exe, "Tovu://orders/15"}), QString("tovu://orders/15"));
    EXPECT_FALSE(router.soleLink({exe}).has_value());
    EXPECT_FALSE(router.soleLink({exe, "mailto:a@b.c"}).has_value());
    EXPECT_FALSE(router.soleLink({exe, "tovu://a", "tovu://b"}).has_value());
}
