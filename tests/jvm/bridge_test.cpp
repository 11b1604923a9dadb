// The bridge against the full host class: call-site orders, the store address, a
// throwing host method, a missing class, other threads and local references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "engine/host/host.h"
#include "tests/jvm/jvm_support.h"

namespace {

using Calls = std::vector<std::string>;

// The host class records a call with an argument as the method name, one space and the argument,
// so this is the entry one showMoreApps call leaves.
const std::string kStoreCall = std::string("showMoreApps ") + moreAppsUrl;

class Bridge : public testing::Test {
protected:
    void SetUp() override
    {
        // Taking the calls also empties the record, so entries left by an earlier test cannot show
        // up in this one.
        jvmtest::takeCalls();
        jvmtest::setThrowIn(nullptr);
        AdmobHelper::isAdShowing = true;
    }
    void TearDown() override
    {
        jvmtest::setThrowIn(nullptr);
        AppActivityClassName = kHostClass;
        // The check has to come before the clear, which would hide a leftover exception; the clear
        // then keeps it from disturbing the next test.
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck()) << "a Java exception was left pending";
        jvmtest::env()->ExceptionClear();
    }

    // Read when the fixture object is built, before the test body can change the global. Tests
    // that swap the class path restore it from here.
    const char* const kHostClass = AppActivityClassName;
};

// The screens' calls, as each call site makes them.
void selectionOrDressUpBuild()
{
    // With the flag true, as SetUp leaves it, this asks for showAd; the title build below tests
    // the same flag the other way round and asks for hideAd.
    if (AdmobHelper::isAdShowing)
        AdmobHelper::showAd();
    else
        AdmobHelper::hideAd();
}

TEST_F(Bridge, CallSitesReachTheHostInOrder)
{
    struct Case {
        const char* site;
        std::function<void()> run;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"title build", [] { if (AdmobHelper::isAdShowing) AdmobHelper::hideAd(); else AdmobHelper::showAd(); },
         {"hideAd"}},
        {"title play button, then the selection build",
         [] { AdmobHelper::loadAdmob(); selectionOrDressUpBuild(); }, {"loadAdmob", "showAd"}},
        {"selection build, then the dress-up build", [] { selectionOrDressUpBuild(); selectionOrDressUpBuild(); },
         {"showAd", "showAd"}},
        {"dress-up next arrow", [] { AdmobHelper::loadAdmob(); selectionOrDressUpBuild(); }, {"loadAdmob", "showAd"}},
        {"store buttons", [] { AdmobHelper::showMoreApps(moreAppsUrl); }, {kStoreCall}},
    };
    for (const Case& c : cases) {
        jvmtest::LogCapture log;
        c.run();
        EXPECT_EQ(jvmtest::takeCalls(), c.expected) << c.site;
        // Both showAd and hideAd leave the flag true, so the next case starts from the same state
        // without a reset and takes the same branch.
        EXPECT_TRUE(AdmobHelper::isAdShowing) << c.site;
        // The message after << is evaluated only when the expectation fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(log.lines().empty()) << c.site << ": " << log.lines().front();
        ASSERT_FALSE(jvmtest::env()->ExceptionCheck()) << c.site;
    }
}

TEST_F(Bridge, ShowAdAndHideAdSetTheFlagWhenTheHostWasReached)
{
    for (void (*op)() : {&AdmobHelper::showAd, &AdmobHelper::hideAd}) {
        // Cleared before each call, so a true flag afterwards can only come from the call itself.
        // hideAd sets it to true as well: the flag tells that the host was reached, not that a
        // banner is visible.
        AdmobHelper::isAdShowing = false;
        op();
        EXPECT_TRUE(AdmobHelper::isAdShowing);
    }
    EXPECT_EQ(jvmtest::takeCalls(), (Calls{"showAd", "hideAd"}));
}

TEST_F(Bridge, ShowMoreAppsPassesTheAddressExactly)
{
    // Percent signs, query separators and multi-byte characters must arrive unchanged. An entry
    // must not contain a line break, because takeCalls splits the record at line breaks and would
    // return two calls.
    const std::vector<std::string> addresses = {
        moreAppsUrl,
        "https://example.com/store?q=pub:Pink%20Wardrobe&c=apps#top",
        "https://example.com/garde-robe-ros\xc3\xa9/\xe2\x98\x85",  // two- and three-byte characters
        "",
    };
    for (const std::string& url : addresses) {
        AdmobHelper::showMoreApps(url.c_str());
        EXPECT_EQ(jvmtest::takeCalls(), Calls{"showMoreApps " + url});
    }
}

TEST_F(Bridge, ThrowingHostMethodIsClearedLoggedOnceAndLaterCallsWork)
{
    struct Case {
        const char* method;
        void (*run)();
        Calls expected;
    };
    const Case cases[] = {
        {"loadAdmob", &AdmobHelper::loadAdmob, {"loadAdmob"}},
        {"showAd", &AdmobHelper::showAd, {"showAd"}},
        {"hideAd", &AdmobHelper::hideAd, {"hideAd"}},
        {"showMoreApps", [] { AdmobHelper::showMoreApps(moreAppsUrl); }, {kStoreCall}},
    };
    // Each round makes one call that throws, then two that do not, on the same thread. An
    // exception left pending by the first would upset the later ones.
    for (const Case& c : cases) {
        jvmtest::setThrowIn(c.method);
        // Starts false so that showAd or hideAd setting the flag despite the exception would be
        // noticed.
        AdmobHelper::isAdShowing = false;
        {
            jvmtest::LogCapture log;
            c.run();
            ASSERT_FALSE(jvmtest::env()->ExceptionCheck()) << c.method << ": exception left pending";
            // The call is in the record although it threw, which shows that the host method was
            // entered and not skipped.
            EXPECT_EQ(jvmtest::takeCalls(), c.expected) << c.method;
            EXPECT_FALSE(AdmobHelper::isAdShowing) << c.method << ": a call that threw counted as made";
            const auto lines = log.lines();
            ASSERT_EQ(lines.size(), 1u) << c.method;
            EXPECT_NE(lines[0].find(std::string("AppActivity.") + c.method), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("java.lang.RuntimeException"), std::string::npos) << lines[0];
        }
        jvmtest::setThrowIn(nullptr);
        AdmobHelper::loadAdmob();
        AdmobHelper::showAd();
        EXPECT_EQ(jvmtest::takeCalls(), (Calls{"loadAdmob", "showAd"})) << "after " << c.method << " threw";
        EXPECT_TRUE(AdmobHelper::isAdShowing);
    }
}

// The backend reports a call that threw as failed, and a lookup or call on the same
// thread goes on normally afterwards.
TEST_F(Bridge, BackendReportsACallThatThrew)
{
    // The throwing round runs first, so the second one shows that the lookup and the call recover.
    // The cast is needed because the braced list must deduce a single element type, and a bare
    // nullptr has its own.
    for (const char* throwIn : {"hideAd", static_cast<const char*>(nullptr)}) {
        jvmtest::setThrowIn(throwIn);
        jvmtest::LogCapture log;
        engine::host::StaticMethodInfo info;
        ASSERT_TRUE(engine::host::getStaticMethodInfo(info, AppActivityClassName, "hideAd", "()V"));
        EXPECT_EQ(engine::host::callStaticVoidMethod(info), throwIn == nullptr);
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
        EXPECT_EQ(log.lines().size(), throwIn == nullptr ? 0u : 1u);
        // A successful lookup hands the class reference to the caller, who deletes it whether or
        // not the call succeeded.
        engine::host::deleteLocalRef(info, info.classRef);
    }
    jvmtest::setThrowIn("showMoreApps");
    engine::host::StaticMethodInfo info;
    ASSERT_TRUE(engine::host::getStaticMethodInfo(info, AppActivityClassName, "showMoreApps", "(Ljava/lang/String;)V"));
    engine::host::HostRef url = engine::host::newStringUTF(info, "https://example.com/");
    // The failed call leaves the argument reference with the caller too, so both the string and
    // the class are deleted below.
    EXPECT_FALSE(engine::host::callStaticVoidMethod(info, url));
    engine::host::deleteLocalRef(info, url);
    engine::host::deleteLocalRef(info, info.classRef);
    EXPECT_EQ(jvmtest::takeCalls(), (Calls{"hideAd", "hideAd", "showMoreApps https://example.com/"}));
}

// Classes other than the host class go through the cached class loader.
TEST_F(Bridge, OtherClassesAreFoundThroughTheAppLoader)
{
    jvmtest::LogCapture log;
    // A thread created in C++ has no Java caller whose class loader a lookup could use. A failed
    // ASSERT in the lambda leaves only the lambda, and the checks after the join still run.
    std::thread([] {
        engine::host::StaticMethodInfo info;
        ASSERT_TRUE(engine::host::getStaticMethodInfo(info, "java/lang/Thread", "yield", "()V"));
        EXPECT_TRUE(engine::host::callStaticVoidMethod(info));
        engine::host::deleteLocalRef(info, info.classRef);
        EXPECT_FALSE(engine::host::getStaticMethodInfo(info, "java/lang/Thread", "noSuchMethod", "()V"));
    }).join();
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "host: java/lang/Thread.noSuchMethod()V not found: java.lang.NoSuchMethodError");
}

TEST_F(Bridge, MissingHostClassSkipsEveryCallAndLogsOnce)
{
    AppActivityClassName = "com/pinkwardrobe/NoSuchActivity";
    AdmobHelper::isAdShowing = false;
    {
        jvmtest::LogCapture log;
        AdmobHelper::loadAdmob();
        AdmobHelper::showAd();
        AdmobHelper::hideAd();
        AdmobHelper::showMoreApps(moreAppsUrl);
        ASSERT_FALSE(jvmtest::env()->ExceptionCheck());
        EXPECT_FALSE(AdmobHelper::isAdShowing);
        const auto lines = log.lines();
        // One line for each of the four skipped calls, in call order, so the index below pairs a
        // line with its method.
        ASSERT_EQ(lines.size(), 4u);
        const char* methods[] = {"loadAdmob", "showAd", "hideAd", "showMoreApps"};
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(std::string("NoSuchActivity.") + methods[i]), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find("java.lang.ClassNotFoundException"), std::string::npos) << lines[i];
        }
    }
    // Must be restored before takeCalls, which finds the host class through the same global. The
    // single showAd taken afterwards also proves that none of the four earlier calls reached the
    // host.
    AppActivityClassName = kHostClass;
    AdmobHelper::showAd();
    EXPECT_EQ(jvmtest::takeCalls(), Calls{"showAd"});
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

// Makes one call through each bridge function in a fixed order, and serves as a thread body as
// well as a plain function.
void allFour()
{
    AdmobHelper::loadAdmob();
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    AdmobHelper::showMoreApps(moreAppsUrl);
}

TEST_F(Bridge, NativeThreadIsAttachedForItsCallsAndDetachedAtExit)
{
    const Calls expected = {"loadAdmob", "showAd", "hideAd", kStoreCall};
    for (int round = 0; round < 3; ++round) {
        // The join returns after the thread has ended, so its detachment must be complete before
        // the checks below. Each round uses a new thread, so attaching and detaching have to work
        // repeatedly.
        std::thread(allFour).join();
        EXPECT_EQ(jvmtest::takeCalls(), expected) << "round " << round;
        // A Java thread object counts as alive while its native thread is attached, so isAlive on
        // the last caller reveals a missing detach. The reference belongs to this test, which
        // deletes it at the end of the round.
        jobject caller = jvmtest::lastCaller();
        ASSERT_NE(caller, nullptr);
        EXPECT_FALSE(jvmtest::env()->IsSameObject(caller, nullptr));
        EXPECT_FALSE(jvmtest::isAlive(caller)) << "round " << round << ": the native thread is still attached";
        jvmtest::env()->DeleteLocalRef(caller);
    }
    // The main thread belongs to the VM: it stays attached.
    JNIEnv* env = nullptr;
    // GetEnv would return JNI_EDETACHED here if the main thread had lost its attachment.
    EXPECT_EQ(jvmtest::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    EXPECT_EQ(env, jvmtest::env());
}

TEST_F(Bridge, ThreadAttachedByItsOwnerIsLeftAttached)
{
    // Starting from JNI_ERR makes both checks fail if the lambda never stores a result.
    jint before = JNI_ERR, after = JNI_ERR;
    std::thread([&] {
        JNIEnv* env = nullptr;
        before = jvmtest::vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        // The thread is already attached when the bridge is first used, so the bridge must use
        // that attachment and leave ending it to the owner below.
        allFour();
        after = jvmtest::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        jvmtest::vm()->DetachCurrentThread();
    }).join();
    EXPECT_EQ(before, JNI_OK);
    EXPECT_EQ(after, JNI_OK) << "the bridge detached a thread it did not attach";
    EXPECT_EQ(jvmtest::takeCalls().size(), 4u);
}

// Thousands of calls on one thread without a local frame around them: each call must
// give back every local reference it made, on the error paths too.
TEST_F(Bridge, NoLocalReferenceOutlivesACall)
{
    JNIEnv* env = jvmtest::env();
    // The counter sees references this thread holds.
    const int base = jvmtest::liveLocalRefs();
    // Proves that the counter moves by exactly five and returns to its base; a counter stuck at
    // one value would let the leak checks below pass.
    jobject held[5];
    for (jobject& ref : held) ref = env->NewStringUTF("held");
    ASSERT_EQ(jvmtest::liveLocalRefs(), base + 5);
    for (jobject ref : held) env->DeleteLocalRef(ref);
    ASSERT_EQ(jvmtest::liveLocalRefs(), base);

    struct Case {
        const char* situation;
        const char* classPath;
        const char* throwIn;
    };
    // The throwing showMoreApps case has an argument string to release as well as the class, while
    // hideAd takes no argument. The missing class fails earlier, at the lookup.
    const Case cases[] = {
        {"calls that return", kHostClass, nullptr},
        {"calls that throw", kHostClass, "showMoreApps"},
        {"calls that throw", kHostClass, "hideAd"},
        {"a missing class", "com/pinkwardrobe/NoSuchActivity", nullptr},
    };
    jvmtest::LogCapture log;
    for (const Case& c : cases) {
        jvmtest::setThrowIn(c.throwIn);
        AppActivityClassName = c.classPath;
        // This makes 4000 calls per case, so a single reference lost in one of the four functions
        // already shows up as base + 1000.
        for (int i = 0; i < 1000; ++i) allFour();
        // The real path has to be back before takeCalls looks up the host class.
        AppActivityClassName = kHostClass;
        jvmtest::takeCalls();
        EXPECT_EQ(jvmtest::liveLocalRefs(), base) << c.situation << (c.throwIn ? c.throwIn : "");
    }
}

}  // namespace
