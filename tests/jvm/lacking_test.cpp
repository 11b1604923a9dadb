// The bridge against a host class that lacks showAd: that call is skipped (one log
// line, nothing pending, the flag unchanged) and everything else keeps working.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "tests/jvm/jvm_support.h"

namespace {

using Calls = std::vector<std::string>;

// Each test here starts with an empty call record and the flag true, and ends by checking that no
// Java exception is pending.
class LackingHost : public testing::Test {
protected:
    void SetUp() override
    {
        // The JVM and its record last for the whole process, so calls left over from an earlier
        // test are dropped here.
        jvmtest::takeCalls();
        AdmobHelper::isAdShowing = true;
    }
    void TearDown() override
    {
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck()) << "a Java exception was left pending";
        // Cleared even when the check above fails, so the exception does not spill over into the
        // next test on this thread.
        jvmtest::env()->ExceptionClear();
    }
};

TEST_F(LackingHost, MissingMethodIsSkippedAndLaterCallsWork)
{
    // Starts from the opposite of SetUp()'s value: the flag must still be false after the skipped
    // showAd(), and true once the three calls the host does have are through.
    AdmobHelper::isAdShowing = false;
    jvmtest::LogCapture log;
    AdmobHelper::showAd();
    ASSERT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    EXPECT_TRUE(jvmtest::takeCalls().empty());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AppActivity.showAd()V"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("java.lang.NoSuchMethodError"), std::string::npos) << lines[0];

    AdmobHelper::loadAdmob();
    AdmobHelper::hideAd();
    AdmobHelper::showMoreApps(moreAppsUrl);
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    EXPECT_EQ(jvmtest::takeCalls(), (Calls{"loadAdmob", "hideAd", std::string("showMoreApps ") + moreAppsUrl}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LackingHost, PlayButtonStillLoadsTheAd)
{
    // Title play button, then the selection build, then the dress-up build.
    AdmobHelper::loadAdmob();
    AdmobHelper::showAd();
    AdmobHelper::showAd();
    EXPECT_EQ(jvmtest::takeCalls(), Calls{"loadAdmob"});
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

TEST_F(LackingHost, FailedLookupsLeaveNoLocalReference)
{
    const int base = jvmtest::liveLocalRefs();
    jvmtest::LogCapture log;
    // One reference leaked per failed lookup would put the count 2000 above base. Repeats are not
    // folded in the log either: each skipped call adds its line.
    for (int i = 0; i < 2000; ++i) AdmobHelper::showAd();
    EXPECT_EQ(jvmtest::liveLocalRefs(), base);
    EXPECT_EQ(log.lines().size(), 2000u);
}

}  // namespace
