// The dress-up screen: creation and the build of both stages. Insertion order is the
// drawing order of nodes that share a z-order, so the build runs in a fixed order.
#include "wardrobe/make_up_layer.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "screens/exit_confirmation.h"
#include "screens/hello_world.h"
#include "screens/selection.h"
#include "wardrobe/catalogue.h"

using namespace wardrobe;

MakeUpLayer::~MakeUpLayer() = default;

// A 800-point-wide screen gives 1080, a 1366-point one gives 1366, so the distance is at least the
// visible width.
float MakeUpLayer::asideDistance() const
{
    return std::max(1080.0f, visibleWidth);
}

// The child is added last, so the order of calls is the drawing order among children of one parent
// that share a z-order. The returned pointer is kept by callers that need to move, fade or
// re-picture the sprite later.
engine::Sprite* MakeUpLayer::addSprite(engine::Node* parent, const char* picture, const engine::Vec2& at, int z)
{
    auto* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scaleX, scaleY);
    parent->addChild(sprite, z);
    return sprite;
}

// One picture serves both the normal and the pressed state. The callback captures this layer, so
// it must not fire after the layer is gone. The item has no parent yet: the caller has to put it
// into a Menu.
engine::MenuItemImage* MakeUpLayer::makeItem(const char* picture, void (MakeUpLayer::*handler)(engine::Ref*),
                                             const engine::Vec2& at)
{
    auto* item =
        engine::MenuItemImage::create(picture, picture, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    item->setPosition(at);
    item->setScale(scaleX, scaleY);
    return item;
}

const std::vector<std::string>& MakeUpLayer::pictures()
{
    // Built on the first call and kept from then on, so the reference handed out stays valid.
    // Filling it lazily also means the catalogue tables are not read while globals are still being
    // initialised.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out = {"background.png", "model_standing_001.png", "model_standing_002.png",
                                        "model_standing_003.png"};
        for (const GarmentPair& pair : kPairs) out.emplace_back(pair.picture);
        for (const char* p : {"bench.png", "side_bar.png", "next.png", "back.png", "next2.png", "back2.png",
                              "up_btn.png", "down_btn.png", "menu.png", "music_on.png", "music_off.png", "home.png",
                              "store_popup.png"})
            out.emplace_back(p);
        for (const Category& category : kCatalogue) out.emplace_back(category.buttonPicture);
        // Showcase: its first background and button; the thumbnails; the hearts of a
        // dress; the other two backgrounds; the home dialog.
        for (const char* p : {"bg001.png", "button.png"}) out.emplace_back(p);
        for (const Category& category : kCatalogue)
            for (std::size_t i = 0; i < category.count; ++i) out.emplace_back(category.items[i].thumbnail);
        for (const char* p : {"heart.png", "bg.png", "dressbg.png", "bg4.png", "yes_button.png", "no_button.png"})
            out.emplace_back(p);
        return out;
    }();
    return list;
}

std::vector<std::string> MakeUpLayer::blockPictures(CategoryId id, int block)
{
    const Category& category = kCatalogue[id];
    std::vector<std::string> out;
    // Block 1 of a category with six items covers indexes 4 and 5: the count cuts the last block
    // short, and a block past the end yields an empty list.
    for (std::size_t i = std::size_t(block) * 4; i < category.count && i < std::size_t(block) * 4 + 4; ++i)
        for (const char* p : category.items[i].pictures)
            if (p) out.emplace_back(p);
    return out;
}

bool MakeUpLayer::init()
{
    if (!Screen::init()) return false;

    categoryPage = 0;
    columnScroll = 0;
    screenStage = 0;
    dressScroll = hairScroll = tiaraScroll = beltScroll = necklaceScroll = wingScroll = shoeScroll = bagScroll = 0;
    backgroundIndex = 0;
    dressOpen = hairOpen = tiaraOpen = beltOpen = necklaceOpen = wingOpen = shoeOpen = bagOpen = 1;
    // upOpen, skirtOpen, upScroll and skirtScroll stay 0.

    if (AdmobHelper::isAdShowing)
        AdmobHelper::showAd();
    else
        AdmobHelper::hideAd();

    // The order matters. The dressing stage creates the page arrows that buildPages then fades,
    // and each menu panel has to exist before it is folded; buildShowcase builds the second panel
    // itself. Listeners come last, when the nodes the touch handlers work on are in place.
    buildDressingStage();
    buildMenuPanel(kDressingPanel);
    foldMenuPanel(kDressingPanel);
    buildPages();
    buildShowcase();
    foldMenuPanel(kShowcasePanel);
    buildThumbnails();
    addListeners();

    // Decoded in the background while the player dresses the model: what this screen
    // still lacks (backgrounds, dialogs), and the screens it leads back to. Not the
    // models she did not choose: the selection's claim on them goes when it is left.
    std::vector<std::string> ahead;
    // rfind with start position 0 can match only at the front, so this is a prefix test:
    // "model_standing_002.png" gives 0 and is dropped, "bench.png" gives npos and is kept.
    for (const std::string& picture : pictures())
        if (picture.rfind("model_standing_", 0) != 0) ahead.push_back(picture);
    auto& cache = engine::TextureCache::instance();
    // These three requests are claimed under the layer's own address, apart from the column
    // block's garments, which use the address of columnBlockClaim.
    cache.prefetch(ahead, this);
    cache.prefetch(HelloWorld::pictures(), this);
    cache.prefetch(Selection::pictures(), this);
    return true;
}

void MakeUpLayer::cleanup()
{
    // The block claim has a key of its own, so it is released by itself here, while the member
    // whose address names it still exists.
    engine::TextureCache::instance().releasePrefetch(&columnBlockClaim);
    ScreenBase::cleanup();
}

engine::Sprite* MakeUpLayer::makeModelSprite(engine::Node* parent, int z)
{
    static const char* const pictures[] = {"model_standing_001.png", "model_standing_002.png",
                                           "model_standing_003.png"};
    // The choice counts from 1, so model 2 takes pictures[1]. Any value outside 1 to 3 adds no
    // node and returns nullptr, which leaves the model field null for later code to expect.
    if (model < 1 || model > 3) return nullptr;
    return addSprite(parent, pictures[model - 1],
                     {visibleWidth / 2 + visibleOriginX, visibleHeight / 1024 * 530 + visibleOriginY}, z);
}

void MakeUpLayer::buildDressingStage()
{
    addSprite(this, "background.png", {visibleWidth / 2, visibleHeight / 2}, 0);
    for (const GarmentPair& pair : kPairs) {
        auto* sprite = addSprite(this, pair.picture, design(pair.x, pair.y), 0);
        if (pair.opacity != 255) sprite->setOpacity(pair.opacity);
        // The row names the member to fill, so a new garment pair needs a table row and a field
        // but no new code here.
        this->*pair.dressing = sprite;
        // The model stands in front of her wings and behind everything else she wears.
        if (&pair == &kPairs[WingPair]) modelSprite = makeModelSprite(this, 0);
    }
    // Added after the garments at the same z-order, so the bench is drawn in front of the model
    // and her clothes.
    benchSprite = addSprite(this, "bench.png", {visibleWidth / 2, visibleHeight / 1024 * 75}, 0);
    sideBar = addSprite(this, "side_bar.png", design(705, 500), 0);
    // Opacity 0 hides the bar without taking it out of the tree; the two scroll arrows below start
    // the same way.
    sideBar->setOpacity(0);
    nextSprite = addSprite(this, "next.png", design(714, 870), 1000);
    nextSprite->setOpacity(255);
    backSprite = addSprite(this, "back.png", design(615, 870), 1000);
    // These two arrows are plain sprites with no callback, so the touch handlers have to test for
    // them. The page arrows below are menu items and call their handlers through the menu.
    nextSprite->setTapTarget(true);
    backSprite->setTapTarget(true);

    nextPageItem = makeItem("next2.png", &MakeUpLayer::ClickedNext, design(720, 100));
    nextPageItem->setOpacity(255);
    nextPageItem->setEnabled(true);
    prevPageItem = makeItem("back2.png", &MakeUpLayer::ClickedPrev, design(55, 100));
    // Dimmed because the screen starts on page 0, but still enabled, so a press reaches
    // ClickedPrev even there.
    prevPageItem->setOpacity(100);
    prevPageItem->setEnabled(true);
    pageArrowMenu = engine::Menu::create({nextPageItem, prevPageItem});
    // The items already carry layer coordinates, so the menu must sit at the origin or it would
    // shift them.
    pageArrowMenu->setPosition(0, 0);
    addChild(pageArrowMenu, 1000);

    scrollUpSprite = addSprite(this, "up_btn.png", design(715, 780), 1000);
    scrollUpSprite->setOpacity(0);
    scrollDownSprite = addSprite(this, "down_btn.png", design(715, 215), 1000);
    scrollDownSprite->setOpacity(0);
    scrollUpSprite->setTapTarget(true);
    scrollDownSprite->setTapTarget(true);
}

void MakeUpLayer::soundStep()
{
    auto& audio = engine::AudioPlayer::instance();
    // Applies the MUSIC flag without changing it; any value other than 1 counts as off.
    if (MUSIC == 1) {
        audio.resumeBackgroundMusic();
        audio.resumeAllEffects();
    } else {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
}

void MakeUpLayer::buildPages()
{
    for (int k = 0; k < kPageCount; ++k) {
        const Page& page = kPages[k];
        auto* layer = engine::Layer::create();
        pageLayers[k] = layer;
        addChild(layer, 0);
        const Category& left = kCatalogue[page.left];
        const Category& right = kCatalogue[page.right];
        auto* leftButton = makeItem(left.buttonPicture, left.handler, design(230, 130));
        auto* rightButton = makeItem(right.buttonPicture, right.handler, design(530, 130));
        // The page row gives the two categories, and each category row gives the field that keeps
        // its button, so other code can reach the button by category.
        this->*left.button = leftButton;
        this->*right.button = rightButton;
        auto* menu = engine::Menu::create({leftButton, rightButton});
        menu->setPosition(0, 0);
        layer->addChild(menu, 10);
        this->*page.menu = menu;
        if (k == 0) {
            nextPageItem->setOpacity(255);
            prevPageItem->setOpacity(100);
        } else {
            // Page 0 stays in view and the other four wait one visible width to the right. The
            // factors cancel: a width of 768 gives 768.
            layer->setPosition(visibleWidth / 1080 * 1080, 0);
        }
    }
}

void MakeUpLayer::buildShowcase()
{
    showcaseLayer = engine::Layer::create();
    showcaseLayer->setPosition(visibleWidth / 1080 * 1080, 0);
    // Added after the page layers at the same z-order, so the showcase covers them once it slides
    // in.
    addChild(showcaseLayer, 0);

    // The background, garments, button menu and model share z 10 here, so the order of insertion
    // alone stacks them and the background has to go in first.
    backgroundSprite = addSprite(showcaseLayer, "bg001.png", {visibleWidth / 2, visibleHeight / 2}, 10);
    for (const GarmentPair& pair : kPairs) {
        // With a visible origin of (0, 30), a flagged pair lands 30 points higher than its design
        // point and the others stay on theirs.
        const engine::Vec2 at = pair.showcaseAddsOrigin
                                    ? design(pair.x, pair.y) + engine::Vec2(visibleOriginX, visibleOriginY)
                                    : design(pair.x, pair.y);
        auto* sprite = addSprite(showcaseLayer, pair.picture, at, 10);
        if (pair.opacity != 255) sprite->setOpacity(pair.opacity);
        this->*pair.showcase = sprite;
        if (&pair == &kPairs[WingPair]) {
            // The background button lies behind the model copy where they overlap.
            backgroundButton = makeItem("button.png", &MakeUpLayer::buttonBG, design(60, 650));
            backgroundMenu = engine::Menu::create({backgroundButton});
            backgroundMenu->setPosition(0, 0);
            showcaseLayer->addChild(backgroundMenu, 10);
            showcaseModelSprite = makeModelSprite(showcaseLayer, 10);
        }
    }

    buildMenuPanel(kShowcasePanel);
}

void MakeUpLayer::buildThumbnails()
{
    for (const Category& category : kCatalogue) {
        // The array behind this pointer must hold at least category.count sprites, as the loop
        // writes that many without a check. Thumbnail i belongs to item i, so an index into one is
        // valid for the other.
        engine::Sprite** thumbs = category.thumbs(*this);
        for (std::size_t i = 0; i < category.count; ++i) {
            thumbs[i] = addSprite(this, category.items[i].thumbnail, {kParkX, kParkY}, 0);
            thumbs[i]->setTapTarget(true);
        }
    }
}

void MakeUpLayer::onKeyReleased(engine::KeyCode, engine::Event*)
{
    // The key code is not looked at: whichever key release arrives here opens the confirmation.
    exit_confirmation::open(*this, [this](engine::Ref* sender) { ClickedNotNow(sender); });
}

const engine::Node* MakeUpLayer::photoSubject(std::vector<const engine::Node*>& leftOut) const
{
    // Off the showcase stage there is nothing to photograph: the result is nullptr and leftOut is
    // untouched. Otherwise nodes are appended to leftOut and earlier entries stay.
    if (screenStage != 1 || !showcaseLayer) return nullptr;
    // The outfit on its background: the menus (panel, background button, dialog buttons)
    // and the home dialogs' backdrops (z 100, every one ever opened) stay out.
    for (const engine::Node* child : showcaseLayer->children())
        if (std::string_view(child->typeName()) == "Menu" || child->localZOrder() >= 100) leftOut.push_back(child);
    return showcaseLayer;
}

std::string MakeUpLayer::debugState() const
{
    std::ostringstream out;
    out << "categoryPage=" << categoryPage << " columnScroll=" << columnScroll << " screenStage=" << screenStage
        << " backgroundIndex=" << backgroundIndex << " menuCollapsed=" << (menuCollapsed ? 1 : 0)
        << " showcaseMenuCollapsed=" << (showcaseMenuCollapsed ? 1 : 0);
    for (const Category& category : kCatalogue) {
        // The field prefix labels both values, so a category with the prefix "dress" prints
        // "dressOpen=1 dressScroll=0" right after the build.
        out << ' ' << category.field << "Open=" << this->*category.open << ' ' << category.field
            << "Scroll=" << this->*category.scroll;
    }
    return out.str();
}
