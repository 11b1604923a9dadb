/*
 * Builds the animated title screen and turns taps on its three button sprites into a scene change,
 * a more-apps link or a sound toggle. init() creates the sprites, starts their endless actions and
 * registers the listeners last, because onTouchBegan dereferences all three buttons. A hit queues
 * an action on the touched sprite, and that action calls the matching Clicked handler. The global
 * MUSIC outlives the screen: init() applies it, ClickedSound flips it, and the tap sounds depend
 * on it.
 */
#include "screens/hello_world.h"

#include <string>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "screens/exit_confirmation.h"
#include "screens/selection.h"

namespace {

engine::AudioPlayer& audio()
{
    return engine::AudioPlayer::instance();
}

// Positions given as a decimal fraction of the screen are worked out in double and
// only then rounded to float.
float frac(float extent, double divisor, float origin = 0.0f)
{
    // The origin is added after the division, unscaled. A larger divisor lands nearer the origin:
    // with a width of 768, 1.4 gives about 548.6 and 3.8 about 202.1.
    return static_cast<float>(static_cast<double>(extent) / divisor + static_cast<double>(origin));
}

}  // namespace

const std::vector<std::string>& HelloWorld::pictures()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Both sound icons are listed because either may be shown.
    static const std::vector<std::string> list = {"bg.png",   "title.png", "sun.png",          "f_001.png",
                                                  "f_002.png", "play.png", "store.png",        "music_def_on.png",
                                                  "music_def_off.png"};
    return list;
}

bool HelloWorld::init()
{
    // Has to come first: scaleX and scaleY are 0 until it has run, and each sprite below is scaled
    // by them.
    if (!Screen::init()) return false;

    // The title never shows the banner.
    if (AdmobHelper::isAdShowing)
        AdmobHelper::hideAd();
    else
        AdmobHelper::showAd();

    const float ox = visibleOriginX;
    const float oy = visibleOriginY;

    auto* background = engine::Sprite::create("bg.png");
    background->setPosition(visibleWidth / 2 + ox, visibleHeight / 2 + oy);
    background->setScale(scaleX, scaleY);
    addChild(background, 0);

    auto* logo = engine::Sprite::create("title.png");
    logo->setPosition(frac(visibleWidth, 1.4, ox), frac(visibleHeight, 1.19, oy));
    logo->setScale(scaleX, scaleY);
    addChild(logo, 0);
    // A two-second loop. At a height of 1024 the targets, before the origin, are about 867.8 and
    // 860.5, so the logo drifts some 7 units. The second jump ends at the starting position, so
    // the repeat shows no jerk.
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::JumpTo::create(1.0f, {frac(visibleWidth, 1.4, ox), frac(visibleHeight, 1.18, oy)}, 0.5f, 1),
        engine::JumpTo::create(1.0f, {frac(visibleWidth, 1.4, ox), frac(visibleHeight, 1.19, oy)}, 0.5f, 1),
    })));

    sunEmitter = engine::ParticleSun::create();
    sunEmitter->setPosition(frac(visibleWidth, 1.4, ox), frac(visibleHeight, 1.17));
    sunEmitter->setScale(0.4f);
    sunEmitter->setPosVar({410, 220});
    addChild(sunEmitter, 0);
    // Colour channels are given on the 0..255 scale; the emitter clamps them to 1.
    sunEmitter->setStartColor(engine::Color4F(255, 255, 255, 0.5f));
    sunEmitter->setEndColor(engine::Color4F(255, 255, 255, 0.5f));

    modelFigure = engine::Sprite::create("f_001.png");
    modelFigure->setPosition(frac(visibleWidth, 3.8, ox), visibleHeight / 1024 * 480 + oy);
    modelFigure->setScale(scaleX, scaleY);
    addChild(modelFigure, 0);
    // Needs modelFigure to be set. The blink changes only the texture and the loop below only the
    // position, so both can run on the same sprite at once.
    model_animation();
    modelFigure->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::JumpTo::create(0.5f, {frac(visibleWidth, 3.8), visibleHeight / 1024 * 480}, 0.5f, 1),
        engine::JumpTo::create(0.5f, {frac(visibleWidth, 3.8), visibleHeight / 1024 * 470}, 0.5f, 1),
    })));

    playButton = engine::Sprite::create("play.png");
    playButton->setPosition(frac(visibleWidth, 1.4, ox), frac(visibleHeight, 2.7, oy));
    playButton->setScale(scaleX, scaleY);
    playButton->setTapTarget(true);
    addChild(playButton, 0);
    // Four half-second steps, one after another. No step turns the button back to 0 degrees, so it
    // stays at -3 through both hops, and later loops sway from -3 to 3 and back.
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(0.5f, 3.0f),
        engine::RotateTo::create(0.5f, -3.0f),
        engine::JumpTo::create(0.5f, {frac(visibleWidth, 1.4), frac(visibleHeight, 2.65)}, 0.5f, 1),
        engine::JumpTo::create(0.5f, {frac(visibleWidth, 1.4), frac(visibleHeight, 2.7)}, 0.5f, 1),
    })));

    storeButton = engine::Sprite::create("store.png");
    // design() leaves the origin out, so it is added here. On a 1536 x 2048 area the point is
    // (1400, 140) plus the origin.
    storeButton->setPosition(design(700, 70) + engine::Vec2(ox, oy));
    storeButton->setScale(scaleX, scaleY);
    storeButton->setTapTarget(true);
    addChild(storeButton, 0);

    // MUSIC has to be 0 or 1: this test looks for 1, while ClickedSound looks for 0. Both branches
    // create soundButton, which is dereferenced right after them.
    if (MUSIC == 1) {
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        audio().playBackgroundMusic("back-on-track.mp3", true);
        audio().setBackgroundMusicVolume(1.0f);
        audio().setEffectsVolume(1.0f);
        soundButton = engine::Sprite::create("music_def_on.png");
    } else {
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
        soundButton = engine::Sprite::create("music_def_off.png");
    }
    soundButton->setPosition(design(600, 70) + engine::Vec2(ox, oy));
    soundButton->setScale(scaleX, scaleY);
    soundButton->setTapTarget(true);
    addChild(soundButton, 2);

    addListeners();

    // Decoded in the background while the title shows: the selection's pictures.
    engine::TextureCache::instance().prefetch(Selection::pictures(), this);
    return true;
}

// Three frames of 0.4 s make a 1.2 s loop. As it ends and begins with f_002, that picture stays
// for 0.8 s across each restart, against 0.4 s for f_001.
void HelloWorld::model_animation()
{
    // Blinks: the cycle shows f_002, f_001, f_002 and starts over (no restore).
    modelAnimation = engine::Animation::create({"f_002.png", "f_001.png", "f_002.png"}, 0.4f);
    auto* animate = engine::Animate::create(modelAnimation);
    // This is the inner action; what runs on modelFigure is the endless wrapper made around it on
    // the next line.
    modelAnimate = animate;
    modelFigure->runAction(engine::RepeatForever::create(animate));
}

bool HelloWorld::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = touch->location();
    engine::log("onTouchBegan x = %f, y = %f", point.x, point.y);

    // Independent tests: a point inside two buttons presses both.
    if (playButton->boundingBox().containsPoint(point)) {
        // The handler runs at the next update, so the scene is not replaced while this touch is
        // still being handled. The tap sound below starts at once.
        playButton->runAction(engine::CallFunc::create([this] { ClickedPlay(playButton); }));
        if (MUSIC == 1) {
            audio().playEffect("start.wav", false, 1.0f, 0.0f, 1.0f);
            audio().setEffectsVolume(1.0f);
        }
    }
    if (storeButton->boundingBox().containsPoint(point)) {
        storeButton->runAction(engine::CallFunc::create([this] { ClickedMoreGames(storeButton); }));
        if (MUSIC == 1) {
            audio().playEffect("buttonup.mp3", false, 1.0f, 0.0f, 1.0f);
            audio().setEffectsVolume(1.0f);
        }
    }
    if (soundButton->boundingBox().containsPoint(point)) {
        // Two taps before the next update queue two toggles, which leave MUSIC as it was.
        soundButton->runAction(engine::CallFunc::create([this] { ClickedSound(soundButton); }));
    }
    return true;
}

// Selection::createScene() runs that screen's whole init() before the one-second flip starts. That
// init() reads AdmobHelper::isAdShowing, by which time loadAdmob() has been called.
void HelloWorld::ClickedPlay(engine::Ref* /*sender*/)
{
    AdmobHelper::loadAdmob();
    engine::Scene* selection = Selection::createScene();
    engine::Director::instance()->replaceScene(engine::TransitionFlipX::create(1.0f, selection));
}

void HelloWorld::ClickedMoreGames(engine::Ref* /*sender*/)
{
    AdmobHelper::showMoreApps(moreAppsUrl);
}

void HelloWorld::ClickedSound(engine::Ref* /*sender*/)
{
    if (MUSIC == 0) {
        soundButton->setTexture("music_def_on.png");
        MUSIC = 1;
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        // The off branch stops the track rather than pausing it, so it is started again here,
        // looping.
        audio().playBackgroundMusic("back-on-track.mp3", true);
        audio().setBackgroundMusicVolume(1.0f);
        // The switch itself makes no tap sound; this confirms sound is back.
        audio().playEffect("buttonup.mp3", false, 1.0f, 0.0f, 1.0f);
        audio().setEffectsVolume(1.0f);
    } else {
        soundButton->setTexture("music_def_off.png");
        // Also mutes the tap sounds here and on the selection screen, which play only while MUSIC
        // is 1.
        MUSIC = 0;
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
    }
}

void HelloWorld::ClickedExit(engine::Ref* /*sender*/)
{
    // From the title, Exit ends the app.
    engine::Director::instance()->end();
}

std::string HelloWorld::debugState() const
{
    // soundButton is null until init() has created it, hence "none".
    return "MUSIC=" + std::to_string(MUSIC) + " model=" + std::to_string(model) +
           " isAdShowing=" + std::to_string(AdmobHelper::isAdShowing ? 1 : 0) +
           " sound=" + (soundButton ? soundButton->textureName() : std::string("none")) +
           " exitShowing=" + std::to_string(exit_confirmation::isShowing(exitBox) ? 1 : 0);
}
