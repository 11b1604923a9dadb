#pragma once
// The dress-up screen: the dressing stage (model, category pages, side-bar column,
// menu panel, stage arrows) and the showcase stage (a second layer that slides in over
// it), built once and then only moved, re-pictured or faded.
#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "screens/screen.h"

namespace wardrobe {
enum CategoryId : int;
struct Category;
}  // namespace wardrobe

class MakeUpLayer : public Screen<MakeUpLayer> {
public:
    // What the dress-up screen shows before any garment is chosen: its build (all three
    // models), the showcase backgrounds and the dialogs. Garments: blockPictures.
    static const std::vector<std::string>& pictures();
    // The garment pictures of the four items of a column block, decoded ahead while
    // their thumbnails are on view.
    static std::vector<std::string> blockPictures(wardrobe::CategoryId id, int block);

    ~MakeUpLayer() override;
    bool init() override;  // the build step
    [[nodiscard]] std::string screenName() const override { return "MakeUpLayer"; }

    // Touch and key handlers (the cancel handler exists but is not registered; a
    // moving touch is only logged, by the screen base).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    // Category buttons and page arrows.
    void Clickeddress_top(engine::Ref* sender);
    void Clickedhair(engine::Ref* sender);
    void Clickedup(engine::Ref* sender);
    void Clickedskirt(engine::Ref* sender);
    void Clickedtiara(engine::Ref* sender);
    void Clickedbelt(engine::Ref* sender);
    void ClickedNecklace(engine::Ref* sender);
    void Clickedwing(engine::Ref* sender);
    void Clickedbag(engine::Ref* sender);
    void Clickedshoe(engine::Ref* sender);
    void ClickedNext(engine::Ref* sender);
    void ClickedPrev(engine::Ref* sender);

    // Menu panels, music switches, home dialogs.
    void Menu_Action(engine::Ref* sender);
    void Menu_Action3(engine::Ref* sender);
    void ClickedSound(engine::Ref* sender);
    void ClickedSound3(engine::Ref* sender);
    void ClickedYes(engine::Ref* sender);
    void ClickedNo(engine::Ref* sender);
    void ClickedYes3(engine::Ref* sender);
    void ClickedNo3(engine::Ref* sender);

    // Showcase background and the way back to the selection.
    void buttonBG(engine::Ref* sender);
    void Prev_MakeUp();

    // Exit confirmation.
    void ClickedExit(engine::Ref* sender) override;
    void ClickedNotNow(engine::Ref* sender);

    // Park every thumbnail of one category at (10000, 10000).
    void remove_dress_top();
    void remove_hair();
    void remove_up();
    void remove_skirt();
    void remove_tiara();
    void remove_belt();
    void remove_necklace();
    void remove_wing();
    void remove_bag();
    void remove_shoe();

    // On the showcase: the showcase layer without its buttons.
    [[nodiscard]] const engine::Node* photoSubject(std::vector<const engine::Node*>& leftOut) const override;

    // For the headless runner's `state` command.
    [[nodiscard]] std::string debugState() const override;

    // ---- the record ----------------------------------------------------------
    // Geometry and the exit confirmation: the screen base's fields.

    // Screen state.
    std::int32_t categoryPage = 0;
    std::int32_t columnScroll = 0;
    std::int32_t screenStage = 0;

    // Dressing stage.
    engine::Menu* pageArrowMenu = nullptr;
    engine::ParticleSystem* heartsEmitter = nullptr;
    engine::MenuItemImage* dressTopButton = nullptr;
    engine::MenuItemImage* hairButton = nullptr;
    engine::MenuItemImage* upButton = nullptr;
    engine::MenuItemImage* skirtButton = nullptr;
    engine::MenuItemImage* tiaraButton = nullptr;
    engine::MenuItemImage* beltButton = nullptr;
    engine::MenuItemImage* necklaceButton = nullptr;
    engine::MenuItemImage* wingButton = nullptr;
    engine::MenuItemImage* bagButton = nullptr;
    engine::MenuItemImage* shoeButton = nullptr;
    engine::Sprite* modelSprite = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* dressOverlaySprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* hairOverlaySprite = nullptr;
    engine::Sprite* upSprite = nullptr;
    engine::Sprite* skirtSprite = nullptr;
    engine::Sprite* tiaraSprite = nullptr;
    engine::Sprite* beltSprite = nullptr;
    engine::Sprite* necklaceSprite = nullptr;
    engine::Sprite* wingSprite = nullptr;
    engine::Sprite* bagSprite = nullptr;
    engine::Sprite* shoeSprite = nullptr;
    engine::Sprite* benchSprite = nullptr;
    engine::Sprite* sideBar = nullptr;
    engine::MenuItemImage* nextPageItem = nullptr;
    engine::MenuItemImage* prevPageItem = nullptr;
    engine::Sprite* scrollUpSprite = nullptr;
    engine::Sprite* scrollDownSprite = nullptr;
    engine::Sprite* nextSprite = nullptr;
    engine::Sprite* backSprite = nullptr;
    std::array<engine::Layer*, 5> pageLayers{};
    engine::Layer* showcaseLayer = nullptr;
    engine::Menu* menuPanel = nullptr;
    engine::Ref* lastMenuSender = nullptr;
    bool menuCollapsed = false;
    engine::MenuItemImage* menuItem = nullptr;
    engine::MenuItemImage* musicItem = nullptr;
    engine::MenuItemImage* homeItem = nullptr;
    engine::MenuItemImage* storeItem = nullptr;
    engine::Sprite* confirmBackdrop = nullptr;
    engine::MenuItemImage* confirmYesItem = nullptr;
    engine::MenuItemImage* confirmNoItem = nullptr;
    engine::Menu* confirmMenu = nullptr;

    // Categories: open flags, scroll blocks, button menus, thumbnails (catalogue order).
    std::int32_t dressOpen = 0, hairOpen = 0, dressScroll = 0, hairScroll = 0;
    engine::Menu* dressHairMenu = nullptr;
    std::array<engine::Sprite*, 16> dressThumbs{};
    std::array<engine::Sprite*, 6> hairThumbs{};
    std::int32_t upOpen = 0, skirtOpen = 0, upScroll = 0, skirtScroll = 0;
    engine::Menu* upSkirtMenu = nullptr;
    std::array<engine::Sprite*, 11> upThumbs{};
    std::array<engine::Sprite*, 10> skirtThumbs{};
    std::int32_t tiaraOpen = 0, tiaraScroll = 0;
    engine::Menu* tiaraBeltMenu = nullptr;
    std::array<engine::Sprite*, 8> tiaraThumbs{};
    std::int32_t beltOpen = 0, beltScroll = 0;
    std::array<engine::Sprite*, 8> beltThumbs{};
    std::int32_t necklaceOpen = 0, necklaceScroll = 0;
    engine::Menu* necklaceWingMenu = nullptr;
    std::array<engine::Sprite*, 7> necklaceThumbs{};
    std::int32_t wingOpen = 0, wingScroll = 0;
    std::array<engine::Sprite*, 8> wingThumbs{};
    std::int32_t shoeScroll = 0, shoeOpen = 0, bagScroll = 0, bagOpen = 0;
    std::array<engine::Sprite*, 12> shoeThumbs{};
    std::array<engine::Sprite*, 12> bagThumbs{};
    engine::Menu* bagShoeMenu = nullptr;

    // Showcase stage and dialogs.
    std::int32_t backgroundIndex = 0;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* showcaseBagSprite = nullptr;
    engine::Sprite* showcaseModelSprite = nullptr;
    engine::Sprite* showcaseUpSprite = nullptr;
    engine::Sprite* showcaseSkirtSprite = nullptr;
    engine::Sprite* showcaseTiaraSprite = nullptr;
    engine::Sprite* showcaseDressOverlaySprite = nullptr;
    engine::Sprite* showcaseHairSprite = nullptr;
    engine::Sprite* showcaseHairOverlaySprite = nullptr;
    engine::Sprite* showcaseWingSprite = nullptr;
    engine::Sprite* showcaseNecklaceSprite = nullptr;
    engine::Sprite* showcaseBeltSprite = nullptr;
    engine::Sprite* showcaseDressSprite = nullptr;
    engine::Sprite* showcaseShoeSprite = nullptr;
    engine::MenuItemImage* backgroundButton = nullptr;
    engine::Menu* backgroundMenu = nullptr;
    engine::Menu* showcaseMenu = nullptr;
    bool showcaseMenuCollapsed = false;
    engine::MenuItemImage* showcaseMenuItem = nullptr;
    engine::MenuItemImage* showcaseMusicItem = nullptr;
    engine::MenuItemImage* showcaseHomeItem = nullptr;
    engine::MenuItemImage* showcaseStoreItem = nullptr;
    engine::Sprite* showcaseConfirmBackdrop = nullptr;
    engine::MenuItemImage* showcaseConfirmYesItem = nullptr;
    engine::MenuItemImage* showcaseConfirmNoItem = nullptr;
    engine::Menu* showcaseConfirmMenu = nullptr;

    void cleanup() override;

private:
    // Its address names the claim on the garments of the column block on view;
    // claimedCategory is that block's category + 1 (0: none).
    char columnBlockClaim = 0;
    std::int32_t claimedCategory = 0;

    // How far a page or the showcase is sent aside: 1080 points, or the visible width on
    // wider screens so that nothing sent aside stays on view or takes a touch.
    [[nodiscard]] float asideDistance() const;
    engine::Sprite* addSprite(engine::Node* parent, const char* picture, const engine::Vec2& at, int z);
    engine::MenuItemImage* makeItem(const char* picture, void (MakeUpLayer::*handler)(engine::Ref*),
                                    const engine::Vec2& at);
    void buildDressingStage();
    void buildPages();
    void buildShowcase();
    void buildThumbnails();
    engine::Sprite* makeModelSprite(engine::Node* parent, int z);
    void soundStep();

    // The two stages' menu panels are the rows of one table (make_up_layer_menus.cpp);
    // the handlers above are doors onto these.
    struct MenuPanel;
    static const MenuPanel kMenuPanels[2];
    static constexpr int kDressingPanel = 0;
    static constexpr int kShowcasePanel = 1;
    void buildMenuPanel(int stage);
    void foldMenuPanel(int stage);
    void menuPanelAction(int stage, engine::Ref* sender);
    void switchSound(int stage);
    void closeHomeDialog(int stage);

    // The column.
    void openCategory(wardrobe::CategoryId id);
    void parkCategory(wardrobe::CategoryId id);
    void showBlock(wardrobe::CategoryId id, int block);
    void parkAll();
    void scrollColumn(bool down);
    void setPageControlsEnabled(bool enabled);

    // Touch routing.
    void nextArrow();
    void backArrow();
    void putOn(const wardrobe::Category& category, std::size_t index);
};
