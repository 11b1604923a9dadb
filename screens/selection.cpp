#include "screens/selection.h"

#include <string>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "screens/exit_confirmation.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/make_up_layer.h"

namespace {

// One model on the selection screen, in design points.
struct Choice {
    const char* picture;
    float x, y;                // where the picture sits (plus the visible origin)
    float jumpY1, jumpY2;      // bobbing targets (no origin), at the same x
    float heartsX, heartsY;    // hearts burst (no origin)
    engine::Color4F colour;    // hearts, start and end; 0..255 scale, clamped by the emitter
};

const Choice kChoices[3] = {
    {"sel_01.png", 180, 500, 500, 510, 180, 605, {0, 255, 255, 255}},
    {"sel_02.png", 420, 430, 440, 430, 400, 550, {255, 255, 0, 255}},
    {"sel_03.png", 650, 500, 500, 510, 620, 605, {255, 0, 255, 255}},
};

}  // namespace

const std::vector<std::string>& Selection::pictures()
{
    static const std::vector<std::string> list = {"bg_select.png", "sel_01.png", "sel_02.png", "sel_03.png",
                                                  "heart.png"};
    return list;
}

bool Selection::init()
{
    if (!Screen::init()) return false;

    if (AdmobHelper::isAdShowing)
        AdmobHelper::showAd();
    else
        AdmobHelper::hideAd();

    auto* background = engine::Sprite::create("bg_select.png");
    background->setPosition(visibleWidth / 2 + visibleOriginX, visibleHeight / 2 + visibleOriginY);
    background->setScale(scaleX, scaleY);
    addChild(background, 0);

    engine::Sprite** fields[3] = {&modelChoice1, &modelChoice2, &modelChoice3};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = kChoices[i];
        auto* picture = engine::Sprite::create(c.picture);
        picture->setPosition(design(c.x, c.y) + engine::Vec2(visibleOriginX, visibleOriginY));
        picture->setScale(scaleX, scaleY);
        picture->setTapTarget(true);
        addChild(picture, 0);
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::JumpTo::create(0.5f, design(c.x, c.jumpY1), 0.5f, 1),
            engine::JumpTo::create(0.5f, design(c.x, c.jumpY2), 0.5f, 1),
        })));
        *fields[i] = picture;
    }

    addListeners();

    // Decoded in the background while the player chooses: the dress-up screen's, all
    // three models included until the choice is made.
    engine::TextureCache::instance().prefetch(MakeUpLayer::pictures(), this);
    // The hearts a pick sets off: their file read while the player looks, not in the tap.
    engine::ParticleSystem::readAhead(wardrobe::kHeartsFile);
    return true;
}

bool Selection::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = touch->location();
    engine::log("onTouchBegan x = %f, y = %f", point.x, point.y);

    engine::Sprite* pictures[3] = {modelChoice1, modelChoice2, modelChoice3};
    // Each picture is tested on its own: where two overlap, both picks run and the
    // later one's dress-up screen is the one shown.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* picture = pictures[i];
        if (!picture->boundingBox().containsPoint(point)) continue;
        const Choice& c = kChoices[i];

        model = i + 1;
        switch (i) {
        case 0: picture->runAction(engine::CallFunc::create([this, picture] { ClickedImage1(picture); })); break;
        case 1: picture->runAction(engine::CallFunc::create([this, picture] { ClickedImage2(picture); })); break;
        default: picture->runAction(engine::CallFunc::create([this, picture] { ClickedImage3(picture); })); break;
        }
        if (MUSIC == 1) engine::AudioPlayer::instance().playEffect("start.wav", false, 1.0f, 0.0f, 1.0f);

        heartsEmitter = engine::ParticleSystem::create(wardrobe::kHeartsFile);
        heartsEmitter->setPosition(design(c.heartsX, c.heartsY));
        heartsEmitter->setStartColor(c.colour);
        heartsEmitter->setEndColor(c.colour);
        addChild(heartsEmitter);

        // Built now, with the model just set.
        engine::Scene* dressUp = MakeUpLayer::createScene();
        engine::Director::instance()->replaceScene(engine::TransitionFlipX::create(2.0f, dressUp));
    }
    return true;
}

void Selection::ClickedImage1(engine::Ref* /*sender*/) { model = 1; }
void Selection::ClickedImage2(engine::Ref* /*sender*/) { model = 2; }
void Selection::ClickedImage3(engine::Ref* /*sender*/) { model = 3; }

void Selection::ClickedExit(engine::Ref* /*sender*/)
{
    exit_confirmation::returnToTitle();
}

std::string Selection::debugState() const
{
    return "MUSIC=" + std::to_string(MUSIC) + " model=" + std::to_string(model) +
           " isAdShowing=" + std::to_string(AdmobHelper::isAdShowing ? 1 : 0) +
           " hearts=" + std::to_string(heartsEmitter ? 1 : 0) +
           " exitShowing=" + std::to_string(exit_confirmation::isShowing(exitBox) ? 1 : 0);
}
