// The dress-up screen's menu panels, music switches, home dialogs, the showcase
// background button and the way back to the model selection.
#include <string>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "app/sound.h"
#include "screens/dialog.h"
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

// Items are enabled or disabled at once, at the start of their move.
void slide(engine::MenuItemImage* item, const engine::Vec2& to, bool enabled)
{
    item->runAction(engine::MoveTo::create(0.5f, to));
    item->setEnabled(enabled);
}

}  // namespace

// One stage's menu panel: a menu button that folds and unfolds the music, home and
// store items, and the home dialog. The two stages differ only in these columns.
struct MakeUpLayer::MenuPanel {
    void (MakeUpLayer::*action)(engine::Ref*);  // what every item of the panel calls
    int tagBase;                                // items: +1 menu, +2 music, +3 home, +6 store
    engine::MenuItemImage* MakeUpLayer::*menuButton;
    engine::MenuItemImage* MakeUpLayer::*music;
    engine::MenuItemImage* MakeUpLayer::*home;
    engine::MenuItemImage* MakeUpLayer::*store;
    engine::Menu* MakeUpLayer::*menu;
    bool MakeUpLayer::*collapsed;
    bool onShowcase;      // on the showcase layer at z-order 10, else on the screen at 0
    bool storeSlides;     // the showcase's store item never moves
    const char* track;    // the stage's music
    bool musicItemLoops;  // the music item restarts the track looping, or once
    engine::Sprite* MakeUpLayer::*confirmBackdrop;
    engine::MenuItemImage* MakeUpLayer::*confirmYes;
    engine::MenuItemImage* MakeUpLayer::*confirmNo;
    engine::Menu* MakeUpLayer::*confirmMenu;
    void (MakeUpLayer::*onYes)(engine::Ref*);
    void (MakeUpLayer::*onNo)(engine::Ref*);
};

const MakeUpLayer::MenuPanel MakeUpLayer::kMenuPanels[2] = {
    {.action = &MakeUpLayer::Menu_Action, .tagBase = 0, .menuButton = &MakeUpLayer::menuItem,
     .music = &MakeUpLayer::musicItem, .home = &MakeUpLayer::homeItem, .store = &MakeUpLayer::storeItem,
     .menu = &MakeUpLayer::menuPanel, .collapsed = &MakeUpLayer::menuCollapsed, .onShowcase = false,
     .storeSlides = true, .track = "back-on-track.mp3", .musicItemLoops = true,
     .confirmBackdrop = &MakeUpLayer::confirmBackdrop, .confirmYes = &MakeUpLayer::confirmYesItem,
     .confirmNo = &MakeUpLayer::confirmNoItem, .confirmMenu = &MakeUpLayer::confirmMenu,
     .onYes = &MakeUpLayer::ClickedYes, .onNo = &MakeUpLayer::ClickedNo},
    {.action = &MakeUpLayer::Menu_Action3, .tagBase = 20, .menuButton = &MakeUpLayer::showcaseMenuItem,
     .music = &MakeUpLayer::showcaseMusicItem, .home = &MakeUpLayer::showcaseHomeItem,
     .store = &MakeUpLayer::showcaseStoreItem, .menu = &MakeUpLayer::showcaseMenu,
     .collapsed = &MakeUpLayer::showcaseMenuCollapsed, .onShowcase = true, .storeSlides = false,
     .track = "joyful-moments.mp3", .musicItemLoops = false,
     .confirmBackdrop = &MakeUpLayer::showcaseConfirmBackdrop, .confirmYes = &MakeUpLayer::showcaseConfirmYesItem,
     .confirmNo = &MakeUpLayer::showcaseConfirmNoItem, .confirmMenu = &MakeUpLayer::showcaseConfirmMenu,
     .onYes = &MakeUpLayer::ClickedYes3, .onNo = &MakeUpLayer::ClickedNo3},
};

void MakeUpLayer::buildMenuPanel(int stage)
{
    const MenuPanel& p = kMenuPanels[stage];
    auto* menuButton = makeItem("menu.png", p.action, design(60, 850));
    menuButton->setTag(p.tagBase + 1);
    auto* music = makeItem(MUSIC == 1 ? "music_on.png" : "music_off.png", p.action, design(60, 850));
    music->setTag(p.tagBase + 2);
    soundStep();
    auto* home = makeItem("home.png", p.action, design(60, 850));
    home->setTag(p.tagBase + 3);
    auto* store = makeItem("store_popup.png", p.action, design(60, 750));
    store->setTag(p.tagBase + 6);
    store->setEnabled(true);
    this->*p.menuButton = menuButton;
    this->*p.music = music;
    this->*p.home = home;
    this->*p.store = store;
    // The menu button goes last so that it covers the folded items.
    auto* menu = engine::Menu::create({music, home, store, menuButton});
    this->*p.menu = menu;
    menu->setPosition(0, 0);
    if (p.onShowcase)
        showcaseLayer->addChild(menu, 10);
    else
        addChild(menu, 0);
}

void MakeUpLayer::foldMenuPanel(int stage)
{
    const MenuPanel& p = kMenuPanels[stage];
    slide(this->*p.music, design(60, 850), false);
    slide(this->*p.home, design(60, 850), false);
    if (p.storeSlides) slide(this->*p.store, design(60, 750), true);
    this->*p.collapsed = true;
}

void MakeUpLayer::menuPanelAction(int stage, engine::Ref* sender)
{
    const MenuPanel& p = kMenuPanels[stage];
    // Prints the panel flag, not the tag.
    engine::log("tag=%d", this->*p.collapsed ? 1 : 0);
    lastMenuSender = sender;
    engine::MenuItemImage* music = this->*p.music;

    switch (tagOf(sender) - p.tagBase) {
    case 1:
        if (MUSIC == 1) {
            music->setNormalImage("music_on.png");
            playEffect("buttonup.mp3");
        } else {
            music->setNormalImage("music_off.png");
        }
        if (this->*p.collapsed) {
            slide(music, design(160, 850), true);
            slide(this->*p.home, design(260, 850), true);
            if (p.storeSlides) slide(this->*p.store, design(60, 750), true);
            this->*p.collapsed = false;
        } else {
            foldMenuPanel(stage);
        }
        break;
    case 3:
        playEffect("buttonup.mp3");
        openDialog(*this, p.onShowcase ? static_cast<engine::Node*>(showcaseLayer) : this,
                   {this->*p.confirmBackdrop, this->*p.confirmYes, this->*p.confirmNo, this->*p.confirmMenu},
                   {"bg4.png", "yes_button.png", "no_button.png"},
                   [this, &p](engine::Ref* s) { (this->*p.onYes)(s); }, [this, &p](engine::Ref* s) { (this->*p.onNo)(s); });
        break;
    case 2:
        // The track restarts from its beginning on every press, before the switch.
        audio().playBackgroundMusic(p.track, p.musicItemLoops);
        if (MUSIC == 0) {
            music->setNormalImage("music_on.png");
            audio().resumeBackgroundMusic();
            audio().setEffectsVolume(1.0f);
            MUSIC = 1;
            playEffect("buttonup.mp3");
        } else {
            music->setNormalImage("music_off.png");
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

void MakeUpLayer::switchSound(int stage)
{
    const MenuPanel& p = kMenuPanels[stage];
    if (MUSIC != 0) {
        (this->*p.music)->setNormalImage("music_off.png");
        MUSIC = 0;
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
    } else {
        (this->*p.music)->setNormalImage("music_on.png");
        MUSIC = 1;
        audio().resumeAllEffects();
        audio().resumeBackgroundMusic();
        audio().playBackgroundMusic(p.track, true);
        playEffectUngated("buttonup.mp3");
    }
}

void MakeUpLayer::closeHomeDialog(int stage)
{
    const MenuPanel& p = kMenuPanels[stage];
    closeDialog(this->*p.confirmBackdrop, this->*p.confirmMenu);
    playEffect("buttonup.mp3");
}

void MakeUpLayer::Menu_Action(engine::Ref* sender) { menuPanelAction(kDressingPanel, sender); }
void MakeUpLayer::Menu_Action3(engine::Ref* sender) { menuPanelAction(kShowcasePanel, sender); }
void MakeUpLayer::ClickedSound(engine::Ref* /*sender*/) { switchSound(kDressingPanel); }
void MakeUpLayer::ClickedSound3(engine::Ref* /*sender*/) { switchSound(kShowcasePanel); }
void MakeUpLayer::ClickedNo(engine::Ref* /*sender*/) { closeHomeDialog(kDressingPanel); }
void MakeUpLayer::ClickedNo3(engine::Ref* /*sender*/) { closeHomeDialog(kShowcasePanel); }

// Yes on either home dialog: back to a new title screen.
void MakeUpLayer::ClickedYes(engine::Ref* /*sender*/)
{
    exit_confirmation::returnToTitle();
    playEffect("buttonup.mp3");
}

void MakeUpLayer::ClickedYes3(engine::Ref* sender) { ClickedYes(sender); }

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

void MakeUpLayer::ClickedNotNow(engine::Ref* sender) { ClickedNo2(sender); }
