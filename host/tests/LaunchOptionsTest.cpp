/*
 * Tests how the service URL is chosen. The --api-url flag, given apart or after "=", wins over the
 * environment value passed as the second argument, which wins over the built-in default. A missing
 * flag value, a javascript: URL or an unparsable environment value each set an error.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/LaunchOptions.h"

TEST(LaunchOptions, ServiceUrlFlagBeatsEnvironmentBeatsBuildDefault)
{
    EXPECT_EQ(LaunchOptions::parse({"tovu"}, "").apiUrl, QString(AppConfig::defaultApiUrl));
    EXPECT_EQ(LaunchOptions::parse({"tovu"}, "http://env:1").apiUrl, "http://env:1");
    EXPECT_EQ(LaunchOptions::parse({"tovu", "--api-url", "https://flag.example"}, "http://env:1").apiUrl,
              "https://flag.example");
    EXPECT_EQ(LaunchOptions::parse({"tovu", "--api-url=https://eq.example"}, "").apiUrl, "https://eq.example");
    EXPECT_TRUE(LaunchOptions::parse({"tovu", "--version"}, "").showVersion);
}

TEST(LaunchOptions, UnusableServiceUrlIsAnError)
{
    EXPECT_FALSE(LaunchOptions::parse({"tovu", "--api-url"}, "").error.isEmpty());
    EXPECT_FALSE(LaunchOptions::parse({"tovu", "--api-url", "javascript:alert(1)"}, "").error.isEmpty());
    EXPECT_FALSE(LaunchOptions::parse({"tovu"}, "not a url").error.isEmpty());
    // A launch link among the arguments is not an error.
    EXPECT_TRUE(LaunchOptions::parse({"tovu", "tovu://orders/1"}, "").error.isEmpty());
}
