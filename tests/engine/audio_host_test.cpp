/*
 * Checks the two ways the engine reaches its platform, sound and host calls, by the trace lines
 * they leave. A sound call goes to the installed AudioPlayer; the recording one writes a line and
 * passes the call to its inner player if it has one. A host call starts with a lookup, which
 * yields a class reference, goes through the installed backend to the handler defined for that
 * method, and ends with the caller giving its references back. Player and backend are installed as
 * raw pointers to a test's locals, so each test puts nullptr back before it ends.
 */
#include "support.h"

using namespace engine;
using AudioHostTest = enginetest::EngineTest;

namespace {
// One counter serves all the methods, so the total shows how many calls were forwarded, whichever
// they were.
struct CountingPlayer : AudioPlayer {
    int calls = 0;
    void playBackgroundMusic(const std::string&, bool) override { ++calls; }
    void pauseBackgroundMusic() override { ++calls; }
    void resumeBackgroundMusic() override { ++calls; }
    void stopBackgroundMusic() override { ++calls; }
    void setBackgroundMusicVolume(float) override { ++calls; }
    // The count after the increment doubles as the effect id, which lets a test choose the id it
    // will get back.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++calls; }
    void stopAllEffects() override { ++calls; }
    void resumeAllEffects() override { ++calls; }
    void setEffectsVolume(float) override { ++calls; }
};
}  // namespace

TEST_F(AudioHostTest, RecordingPlayerWritesItsWordsThenForwards)
{
    CountingPlayer inner;
    RecordingAudioPlayer rec(&inner);
    AudioPlayer::setInstance(&rec);
    AudioPlayer& a = AudioPlayer::instance();
    a.playBackgroundMusic("music.mp3", true);
    a.pauseBackgroundMusic();
    a.resumeBackgroundMusic();
    a.stopBackgroundMusic();
    a.setBackgroundMusicVolume(0.5f);
    a.playEffect("tap.wav", false, 1.0f, 0.0f, 1.0f);
    a.stopAllEffects();
    a.resumeAllEffects();
    a.setEffectsVolume(0.25f);
    AudioPlayer::setInstance(nullptr);
    // With nullptr installed this call must reach neither rec nor inner; it would otherwise add a
    // tenth line and a tenth count below.
    AudioPlayer::instance().playEffect("silent.wav", false, 1, 0, 1);  // the silent player
    EXPECT_EQ(channel("audio"),
              (std::vector<std::string>{"music-play music.mp3 loop=1", "music-pause", "music-resume",
                                        "music-stop keep-data", "music-volume 0.5",
                                        "effect-play tap.wav loop=0 pitch=1 pan=0 gain=1", "effects-stop",
                                        "effects-resume", "effects-volume 0.25"}));
    // One call for each method CountingPlayer overrides, so a method that is traced but not
    // forwarded leaves the count short.
    EXPECT_EQ(inner.calls, 9);
}

// Every argument in its place in the trace, and the effect ids a caller gets back.
TEST_F(AudioHostTest, RecordingPlayerTracesEachArgumentInItsPlace)
{
    // With no inner player the recorder gives out ids of its own, counting from 1.
    RecordingAudioPlayer alone;
    AudioPlayer::setInstance(&alone);
    AudioPlayer& a = AudioPlayer::instance();
    a.playBackgroundMusic("menu.mp3", false);
    // Pitch, pan and gain all differ, so two of them swapped on the way would show in the line.
    EXPECT_EQ(a.playEffect("heart.wav", true, 1.5f, -0.25f, 0.75f), 1u);
    EXPECT_EQ(a.playEffect("tap.wav", false, 0.5f, 1.0f, 0.0f), 2u);
    a.setBackgroundMusicVolume(0.0f);
    a.setEffectsVolume(1.0f);
    EXPECT_EQ(channel("audio"),
              (std::vector<std::string>{"music-play menu.mp3 loop=0",
                                        "effect-play heart.wav loop=1 pitch=1.5 pan=-0.25 gain=0.75",
                                        "effect-play tap.wav loop=0 pitch=0.5 pan=1 gain=0", "music-volume 0",
                                        "effects-volume 1"}));
    // Over a real player, the ids are that player's.
    CountingPlayer inner;
    // Makes the inner player's next id 41, which cannot be mistaken for the recorder's own first
    // id, 1.
    inner.calls = 40;
    RecordingAudioPlayer over(&inner);
    AudioPlayer::setInstance(&over);
    EXPECT_EQ(AudioPlayer::instance().playEffect("tap.wav", false, 1, 0, 1), 41u);
    AudioPlayer::setInstance(nullptr);
    EXPECT_EQ(AudioPlayer::instance().playEffect("tap.wav", false, 1, 0, 1), 0u) << "the silent player";
}

TEST_F(AudioHostTest, TableBackendCallsWhatExistsAndCountsReferences)
{
    host::TableBackend table;
    std::vector<std::string> handled;
    // A method is found by class, name and signature together; the lookups below each change one
    // of the three and miss. The handler gets the string argument as a pointer, which can be null.
    table.define("org/game/AppActivity", "showAd", "()V", [&](const std::string*) { handled.push_back("showAd"); });
    table.define("org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V",
                 [&](const std::string* url) { handled.push_back(url ? *url : "null"); });
    host::StaticMethodInfo info;
    // The method is defined in table, but a lookup asks the installed backend, and there is none.
    EXPECT_FALSE(host::getStaticMethodInfo(info, "org/game/AppActivity", "showAd", "()V"));  // no backend yet
    host::setBackend(&table);

    struct Lookup {
        const char* cls;
        const char* method;
        const char* sig;
        bool found;
    } lookups[] = {
        {"org/game/AppActivity", "showAd", "()V", true},
        {"org/game/AppActivity", "hideAd", "()V", false},
        {"org/game/Other", "showAd", "()V", false},
        {"org/game/AppActivity", "showAd", "(I)V", false},
    };
    for (const Lookup& l : lookups) {
        host::StaticMethodInfo i;
        EXPECT_EQ(host::getStaticMethodInfo(i, l.cls, l.method, l.sig), l.found) << l.method << l.sig;
        if (l.found) {
            EXPECT_TRUE(host::callStaticVoidMethod(i));
            // A lookup that succeeds hands its caller a class reference to give back. Those that
            // fail leave none behind, or the count of 2 further down would be higher.
            host::deleteLocalRef(i, i.classRef);
        }
    }
    ASSERT_TRUE(host::getStaticMethodInfo(info, "org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V"));
    host::HostRef url = host::newStringUTF(info, "https://example.org/apps?a=1 b");
    // One reference for the class from the lookup and one for the string.
    EXPECT_EQ(table.liveReferences(), 2);
    EXPECT_TRUE(host::callStaticVoidMethod(info, url));
    host::deleteLocalRef(info, url);
    host::deleteLocalRef(info, info.classRef);
    EXPECT_EQ(table.liveReferences(), 0);

    // Looked up before, gone now: the call fails and nothing runs.
    host::StaticMethodInfo before;
    ASSERT_TRUE(host::getStaticMethodInfo(before, "org/game/AppActivity", "showAd", "()V"));
    table.remove("org/game/AppActivity", "showAd");
    EXPECT_FALSE(host::callStaticVoidMethod(before));
    // The class reference does not depend on the method still being there, so it is the caller's
    // to delete even after the failed call.
    host::deleteLocalRef(before, before.classRef);
    EXPECT_EQ(table.liveReferences(), 0);
    host::StaticMethodInfo stale;
    EXPECT_FALSE(host::getStaticMethodInfo(stale, "org/game/AppActivity", "showAd", "()V"));
    host::setBackend(nullptr);

    // showAd stands here once although it was called twice: the call after the removal failed and
    // left no line.
    EXPECT_EQ(channel("host"), (std::vector<std::string>{"showAd", "showMoreApps https://example.org/apps?a=1 b"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"showAd", "https://example.org/apps?a=1 b"}));
}

// A call is traced before its handler runs (what the handler traces comes after), and
// a string that is not this backend's reaches the handler as none.
TEST_F(AudioHostTest, TableBackendTracesTheCallFirstAndTakesOnlyItsOwnStrings)
{
    // Only table gets installed; other is there to make a string that table does not know.
    host::TableBackend table, other;
    std::vector<std::string> handled;
    table.define("org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V", [&](const std::string* url) {
        handled.push_back(url ? *url : "none");
        Trace::write("app", "handled");
    });
    host::setBackend(&table);
    host::StaticMethodInfo info;
    ASSERT_TRUE(host::getStaticMethodInfo(info, "org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V"));
    host::HostRef mine = host::newStringUTF(info, "https://example.org/");
    // Made directly on other, so table does not count it: its count falls to 0 once mine and the
    // class reference are deleted.
    host::HostRef foreign = other.newStringUTF(info, "https://elsewhere.example/");
    EXPECT_TRUE(host::callStaticVoidMethod(info, mine));
    EXPECT_TRUE(host::callStaticVoidMethod(info, foreign));
    host::deleteLocalRef(info, mine);
    host::deleteLocalRef(info, info.classRef);
    EXPECT_EQ(table.liveReferences(), 0);
    host::setBackend(nullptr);
    std::vector<std::string> calls;
    // Drops the frame number, so "0 app handled" becomes "app handled". Both channels go into one
    // list because their order relative to each other is what is tested.
    for (const std::string& l : lines)
        if (l.find(" host ") != std::string::npos || l.find(" app ") != std::string::npos) calls.push_back(l.substr(l.find(' ') + 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"host showMoreApps https://example.org/", "app handled",
                                               "host showMoreApps", "app handled"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"https://example.org/", "none"}));
}
