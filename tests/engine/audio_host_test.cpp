#include "support.h"

using namespace engine;
using AudioHostTest = enginetest::EngineTest;

namespace {
struct CountingPlayer : AudioPlayer {
    int calls = 0;
    void playBackgroundMusic(const std::string&, bool) override { ++calls; }
    void pauseBackgroundMusic() override { ++calls; }
    void resumeBackgroundMusic() override { ++calls; }
    void stopBackgroundMusic() override { ++calls; }
    void setBackgroundMusicVolume(float) override { ++calls; }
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
    AudioPlayer::instance().playEffect("silent.wav", false, 1, 0, 1);  // the silent player
    EXPECT_EQ(channel("audio"),
              (std::vector<std::string>{"music-play music.mp3 loop=1", "music-pause", "music-resume",
                                        "music-stop keep-data", "music-volume 0.5",
                                        "effect-play tap.wav loop=0 pitch=1 pan=0 gain=1", "effects-stop",
                                        "effects-resume", "effects-volume 0.25"}));
    EXPECT_EQ(inner.calls, 9);
}

TEST_F(AudioHostTest, TableBackendCallsWhatExistsAndCountsReferences)
{
    host::TableBackend table;
    std::vector<std::string> handled;
    table.define("org/game/AppActivity", "showAd", "()V", [&](const std::string*) { handled.push_back("showAd"); });
    table.define("org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V",
                 [&](const std::string* url) { handled.push_back(url ? *url : "null"); });
    host::StaticMethodInfo info;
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
            host::deleteLocalRef(i, i.classRef);
        }
    }
    ASSERT_TRUE(host::getStaticMethodInfo(info, "org/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V"));
    host::HostRef url = host::newStringUTF(info, "https://example.org/apps?a=1 b");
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
    host::deleteLocalRef(before, before.classRef);
    EXPECT_EQ(table.liveReferences(), 0);
    host::StaticMethodInfo stale;
    EXPECT_FALSE(host::getStaticMethodInfo(stale, "org/game/AppActivity", "showAd", "()V"));
    host::setBackend(nullptr);

    EXPECT_EQ(channel("host"), (std::vector<std::string>{"showAd", "showMoreApps https://example.org/apps?a=1 b"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"showAd", "https://example.org/apps?a=1 b"}));
}
