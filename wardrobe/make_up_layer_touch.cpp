// The screen's own touches: stage arrows, column arrows and the second route to the
// music items when a touch begins; putting on garments when it is released.
#include "app/admob_helper.h"
#include "app/sound.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/make_up_layer.h"

using namespace wardrobe;

namespace {

// The point is compared with the node's box as it stands; opacity and enabled state are not looked
// at, so a dimmed arrow still answers.
bool hit(const engine::Node* node, const engine::Vec2& point)
{
    return node->boundingBox().containsPoint(point);
}

}  // namespace

// Every touch is accepted, hit or not, since garments are put on only in onTouchEnded.
bool MakeUpLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 point = touch->location();
    engine::log("onTouchBegan x = %f, y = %f", static_cast<double>(point.x), static_cast<double>(point.y));

    // The music items answer here too, folded or not; the switch runs at the next
    // action update.
    if (hit(musicItem, point)) {
        auto* item = musicItem;
        item->runAction(engine::CallFunc::create([this, item] { ClickedSound(item); }));
    }
    // Its box is in showcase coordinates, wherever the showcase layer stands.
    if (hit(showcaseMusicItem, point)) {
        auto* item = showcaseMusicItem;
        item->runAction(engine::CallFunc::create([this, item] { ClickedSound3(item); }));
    }

    // One touch runs at most one stage arrow, with next taking precedence.
    if (hit(nextSprite, point))
        nextArrow();
    else if (hit(backSprite, point))
        backArrow();

    // If the same touch has just opened the showcase, categoryPage is -1 and scrollColumn returns
    // before it shows a block.
    if (hit(scrollDownSprite, point)) scrollColumn(true);
    if (hit(scrollUpSprite, point)) scrollColumn(false);
    return true;
}

// nextArrow switches these off for the showcase and backArrow switches them on again.
void MakeUpLayer::setPageControlsEnabled(bool enabled)
{
    // The last page's buttons stay as they are: categoryPage keeps them quiet.
    for (auto* button : {dressTopButton, hairButton, upButton, skirtButton, tiaraButton, beltButton, necklaceButton,
                         wingButton, nextPageItem, prevPageItem}) {
        button->setEnabled(enabled);
    }
}

void MakeUpLayer::nextArrow()
{
    playEffect("buttonup.mp3");
    ++screenStage;
    engine::log("Value=%d", categoryPage);
    // Stage 0 is dressing and 1 the showcase. A press in the showcase makes 2, which is put back
    // to 1 after the sound has played.
    if (screenStage != 1) {
        screenStage = 1;
        return;
    }
    foldMenuPanel(kDressingPanel);
    // No page has this number, so it also stops scrollColumn from choosing a category.
    categoryPage = -1;
    for (engine::Node* node : std::initializer_list<engine::Node*>{prevPageItem, nextPageItem, sideBar,
                                                                   scrollUpSprite, scrollDownSprite}) {
        node->setOpacity(0);
    }
    nextSprite->setOpacity(100);
    parkAll();
    AdmobHelper::loadAdmob();
    if (AdmobHelper::isAdShowing)
        AdmobHelper::showAd();
    else
        AdmobHelper::hideAd();
    setPageControlsEnabled(false);
    showcaseLayer->runAction(engine::MoveTo::create(0.5f, {0, 0}));
    // Every page goes to the right, including those that paging had left on the left side. From
    // page 2, for example, layers 0 and 1 cross over as well.
    for (auto* layer : pageLayers) layer->runAction(engine::MoveTo::create(0.5f, {asideDistance(), 0}));
}

void MakeUpLayer::backArrow()
{
    engine::log("Value=%d", categoryPage);
    playEffect("buttonup.mp3");
    if (screenStage == 0) {
        Prev_MakeUp();
    } else if (screenStage == 1) {
        foldMenuPanel(kShowcasePanel);
        // Folding the showcase panel does not touch the dressing panel's store item, so it is
        // enabled separately.
        storeItem->setEnabled(true);
        // The return is always to page 0, whichever page was left. Arrow opacities and layer
        // positions below must match that: page 0 in the centre and the others on the right, where
        // ClickedNext fetches them from.
        categoryPage = 0;
        prevPageItem->setOpacity(100);
        nextPageItem->setOpacity(255);
        sideBar->setOpacity(0);
        scrollUpSprite->setOpacity(0);
        scrollDownSprite->setOpacity(0);
        nextSprite->setOpacity(255);
        parkAll();
        setPageControlsEnabled(true);
        const float aside = asideDistance();
        pageLayers[0]->runAction(engine::MoveTo::create(0.5f, {0, 0}));
        for (int k = 1; k < kPageCount; ++k) pageLayers[k]->runAction(engine::MoveTo::create(0.5f, {aside, 0}));
        showcaseLayer->runAction(engine::MoveTo::create(0.8f, {aside, 0}));
    } else {
        screenStage = 1;
    }
    // 0 after a return, -1 while the screen is being replaced.
    --screenStage;
}

void MakeUpLayer::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    // Not registered with the listener; a cancelled touch puts nothing on.
    (void)touch->location();
}

// An open flag does not prove the thumbnails are on the column, since paging parks them without
// clearing it; the box test against their current position decides.
void MakeUpLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 point = touch->location();
    for (CategoryId id : kReleaseOrder) {
        const Category& category = kCatalogue[id];
        if (this->*category.open != 1) continue;
        const int block = this->*category.scroll;
        // A negative block would become a huge index in the unsigned cast below.
        if (block < 0) continue;
        engine::Sprite** thumbs = category.thumbs(*this);
        const std::size_t first = static_cast<std::size_t>(block) * 4;
        // Every hit counts; a later hit on the same pair wins.
        for (std::size_t i = first; i < first + 4 && i < category.count; ++i) {
            if (hit(thumbs[i], point)) putOn(category, i);
        }
    }
}

// The index found among the thumbnails also picks the item, so a category's thumbs and items must
// keep the same order.
void MakeUpLayer::putOn(const Category& category, std::size_t index)
{
    const Item& item = category.items[index];
    if (category.hearts) {
        heartsEmitter = engine::ParticleSystem::create(kHeartsFile);
        heartsEmitter->setPosition(design(kHeartsX, kHeartsY));
        addChild(heartsEmitter, 0);
    }
    if (item.voice) playEffect(item.voice);

    // A dress and separates exclude each other: Dress gives 255 to the dress pairs and 0 to top
    // and skirt, the other outfit the reverse. Only opacity changes, so the hidden garments keep
    // their pictures. Unchanged, as for an accessory, skips this.
    if (category.outfit != Outfit::Unchanged) {
        const std::uint8_t dress = category.outfit == Outfit::Dress ? 255 : 0;
        const std::uint8_t separates = 255 - dress;
        for (PairId id : {DressPair, DressOverlayPair}) {
            (this->*kPairs[id].dressing)->setOpacity(dress);
            (this->*kPairs[id].showcase)->setOpacity(dress);
        }
        for (PairId id : {UpPair, SkirtPair}) {
            (this->*kPairs[id].dressing)->setOpacity(separates);
            (this->*kPairs[id].showcase)->setOpacity(separates);
        }
    }

    // pictures runs parallel to pairs. NoPair must be skipped before kPairs is indexed, and a null
    // picture leaves that pair as it was. Both sprites of a pair get the same picture, which keeps
    // the showcase in step with the dressing screen.
    for (std::size_t k = 0; k < category.pairs.size(); ++k) {
        if (category.pairs[k] == NoPair || !item.pictures[k]) continue;
        const GarmentPair& pair = kPairs[category.pairs[k]];
        (this->*pair.dressing)->setTexture(item.pictures[k]);
        (this->*pair.showcase)->setTexture(item.pictures[k]);
    }
}
