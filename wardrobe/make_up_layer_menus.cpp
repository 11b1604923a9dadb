// The dress-up screen's menu panels, music switches, home dialogs, the showcase
// background button and the way back to the model selection.
#include <string>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "app/sound.h"
#include "screens/exit_confirmation.h"
#include "screens/hello_world.h"
#include "screens/selection.h"
#include "wardrobe/make_up_layer.h"

namespace {

engine::AudioPlayer& audio()
{
    return engine::AudioPlayer::instance();
}

int tagOf(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->tag() : -1;
}

bool scaledToZero(const engine::Node* node)
{
    return node->scaleX() == 0.0f && node->scaleY() == 0.0f;
}

// The fields of one stage's home dialog.
struct HomeDialog {
    engine::Sprite*& backdrop;
    engine::MenuItemImage*& yesItem;
    engine::MenuItemImage*& noItem;
    engine::Menu*& menu;
};

// Builds a home dialog on `parent`. A dialog that is still on view is left as it is:
// a second one over it could never be closed, since No only reaches the newest.
void openHomeDialog(MakeUpLayer* screen, engine::Node* parent, HomeDialog dialog, engine::MenuCallback onYes,
                    engine::MenuCallback onNo)
{
    if (dialog.backdrop && !scaledToZero(dialog.backdrop)) return;

    dialog.backdrop = engine::Sprite::create("bg4.png");
    dialog.backdrop->setPosition(screen->design(384, 500));
    dialog.backdrop->setScale(screen->scaleX, screen->scaleY);
    parent->addChild(dialog.backdrop, 100);

    dialog.yesItem = engine::MenuItemImage::create("yes_button.png", "yes_button.png", std::move(onYes));
    dialog.yesItem->setPosition(screen->design(477, 445));
    dialog.yesItem->setScale(screen->scaleX, screen->scaleY);

    dialog.noItem = engine::MenuItemImage::create("no_button.png", "no_button.png", std::move(onNo));
    dialog.noItem->setPosition(screen->design(290, 445));
    dialog.noItem->setScale(screen->scaleX, screen->scaleY);

    dialog.menu = engine::Menu::create({dialog.yesItem, dialog.noItem});
    dialog.menu->setPosition(0, 0);
    parent->addChild(dialog.menu, 100);
}

void closeHomeDialog(engine::Sprite* backdrop, engine::Menu* menu)
{
    if (backdrop) backdrop->setScale(0.0f);
    if (menu) menu->setScale(0.0f);
}

// Items are enabled or disabled at once, at the start of their move.
void slide(engine::MenuItemImage* item, const engine::Vec2& to, bool enabled)
{
    item->runAction(engine::MoveTo::create(0.5f, to));
    item->setEnabled(enabled);
}

}  // namespace

void MakeUpLayer::Menu_Action(engine::Ref* sender)
{
    // Prints the panel flag, not the tag.
    engine::log("tag=%d", menuCollapsed ? 1 : 0);
    lastMenuSender = sender;
    const int tag = tagOf(sender);

    switch (tag) {
    case 1:
        if (MUSIC == 1) {
            musicItem->setNormalImage("music_on.png");
            playEffect("buttonup.mp3");
        } else {
            musicItem->setNormalImage("music_off.png");
        }
        if (menuCollapsed) {
            slide(musicItem, design(160, 850), true);
            slide(homeItem, design(260, 850), true);
            slide(storeItem, design(60, 750), true);
            menuCollapsed = false;
        } else {
            slide(musicItem, design(60, 850), false);
            slide(homeItem, design(60, 850), false);
            slide(storeItem, design(60, 750), true);
            menuCollapsed = true;
        }
        break;
    case 3:
        playEffect("buttonup.mp3");
        openHomeDialog(this, this, {confirmBackdrop, confirmYesItem, confirmNoItem, confirmMenu},
                       [this](engine::Ref* s) { ClickedYes(s); }, [this](engine::Ref* s) { ClickedNo(s); });
        break;
    case 2:
        // The track restarts from its beginning on every press, before the switch.
        audio().playBackgroundMusic("back-on-track.mp3", true);
        if (MUSIC == 0) {
            musicItem->setNormalImage("music_on.png");
            audio().resumeBackgroundMusic();
            audio().setEffectsVolume(1.0f);
            MUSIC = 1;
            playEffect("buttonup.mp3");
        } else {
            musicItem->setNormalImage("music_off.png");
            audio().pauseBackgroundMusic();
            audio().setEffectsVolume(0.0f);
            MUSIC = 0;
        }
        break;
    case 6:
        AdmobHelper::showMoreApps(moreAppsUrl);
        playEffect("buttonup.mp3");
        break;
    default:
        break;
    }
}

void MakeUpLayer::Menu_Action3(engine::Ref* sender)
{
    engine::log("tag=%d", showcaseMenuCollapsed ? 1 : 0);
    lastMenuSender = sender;
    const int tag = tagOf(sender);

    switch (tag) {
    case 21:
        if (MUSIC == 1) {
            showcaseMusicItem->setNormalImage("music_on.png");
            playEffect("buttonup.mp3");
        } else {
            showcaseMusicItem->setNormalImage("music_off.png");
        }
        // The showcase store item never moves.
        if (showcaseMenuCollapsed) {
            slide(showcaseMusicItem, design(160, 850), true);
            slide(showcaseHomeItem, design(260, 850), true);
            showcaseMenuCollapsed = false;
        } else {
            slide(showcaseMusicItem, design(60, 850), false);
            slide(showcaseHomeItem, design(60, 850), false);
            showcaseMenuCollapsed = true;
        }
        break;
    case 23:
        playEffect("buttonup.mp3");
        openHomeDialog(this, showcaseLayer,
                       {showcaseConfirmBackdrop, showcaseConfirmYesItem, showcaseConfirmNoItem, showcaseConfirmMenu},
                       [this](engine::Ref* s) { ClickedYes3(s); }, [this](engine::Ref* s) { ClickedNo3(s); });
        break;
    case 22:
        // Played once here; the touch switch loops it.
        audio().playBackgroundMusic("joyful-moments.mp3", false);
        if (MUSIC == 0) {
            showcaseMusicItem->setNormalImage("music_on.png");
            audio().resumeBackgroundMusic();
            audio().setEffectsVolume(1.0f);
            MUSIC = 1;
            playEffect("buttonup.mp3");
        } else {
            showcaseMusicItem->setNormalImage("music_off.png");
            audio().pauseBackgroundMusic();
            audio().setEffectsVolume(0.0f);
            MUSIC = 0;
        }
        break;
    case 26:
        AdmobHelper::showMoreApps(moreAppsUrl);
        playEffect("buttonup.mp3");
        break;
    default:
        break;
    }
}

void MakeUpLayer::ClickedSound(engine::Ref* /*sender*/)
{
    if (MUSIC != 0) {
        musicItem->setNormalImage("music_off.png");
        MUSIC = 0;
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
    } else {
        musicItem->setNormalImage("music_on.png");
        MUSIC = 1;
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        audio().playBackgroundMusic("back-on-track.mp3", true);
        playEffectUngated("buttonup.mp3");
    }
}

void MakeUpLayer::ClickedSound3(engine::Ref* /*sender*/)
{
    if (MUSIC != 0) {
        showcaseMusicItem->setNormalImage("music_off.png");
        MUSIC = 0;
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
    } else {
        showcaseMusicItem->setNormalImage("music_on.png");
        MUSIC = 1;
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        audio().playBackgroundMusic("joyful-moments.mp3", true);
        playEffectUngated("buttonup.mp3");
    }
}

void MakeUpLayer::ClickedYes(engine::Ref* /*sender*/)
{
    engine::Director::instance()->replaceScene(engine::TransitionFade::create(0.5f, HelloWorld::createScene()));
    playEffect("buttonup.mp3");
}

void MakeUpLayer::ClickedNo(engine::Ref* /*sender*/)
{
    closeHomeDialog(confirmBackdrop, confirmMenu);
    playEffect("buttonup.mp3");
}

void MakeUpLayer::ClickedYes3(engine::Ref* /*sender*/)
{
    engine::Director::instance()->replaceScene(engine::TransitionFade::create(0.5f, HelloWorld::createScene()));
    playEffect("buttonup.mp3");
}

void MakeUpLayer::ClickedNo3(engine::Ref* /*sender*/)
{
    closeHomeDialog(showcaseConfirmBackdrop, showcaseConfirmMenu);
    playEffect("buttonup.mp3");
}

void MakeUpLayer::buttonBG(engine::Ref* /*sender*/)
{
    playEffect("buttonup.mp3");
    // Cycle of three, the starting picture last: bg.png, dressbg.png, bg001.png.
    ++backgroundIndex;
    if (backgroundIndex == 0) backgroundSprite->setTexture("bg001.png");
    if (backgroundIndex == 1) backgroundSprite->setTexture("bg.png");
    if (backgroundIndex == 2) {
        backgroundSprite->setTexture("dressbg.png");
        backgroundIndex = -1;
    }
}

void MakeUpLayer::Prev_MakeUp()
{
    engine::Director::instance()->replaceScene(engine::TransitionFlipX::create(1.0f, Selection::createScene()));
    playEffect("buttonup.mp3");
}

void MakeUpLayer::ClickedExit(engine::Ref* /*sender*/)
{
    exit_confirmation::returnToTitle();
}

void MakeUpLayer::ClickedNotNow(engine::Ref* /*sender*/)
{
    exit_confirmation::hide(exitBox, exitMenu);
}
