// The side-bar column: category buttons, page arrows, column arrows and parking. Every
// category follows its catalogue row; nothing here creates a node.
#include "app/sound.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/make_up_layer.h"

using namespace wardrobe;

// The ten press handlers differ only in the id they pass; openCategory does the rest from the
// catalogue row of that id.
void MakeUpLayer::Clickeddress_top(engine::Ref*) { openCategory(DressTop); }
void MakeUpLayer::Clickedhair(engine::Ref*) { openCategory(Hair); }
void MakeUpLayer::Clickedup(engine::Ref*) { openCategory(Up); }
void MakeUpLayer::Clickedskirt(engine::Ref*) { openCategory(Skirt); }
void MakeUpLayer::Clickedtiara(engine::Ref*) { openCategory(Tiara); }
void MakeUpLayer::Clickedbelt(engine::Ref*) { openCategory(Belt); }
void MakeUpLayer::ClickedNecklace(engine::Ref*) { openCategory(Necklace); }
void MakeUpLayer::Clickedwing(engine::Ref*) { openCategory(Wing); }
void MakeUpLayer::Clickedbag(engine::Ref*) { openCategory(Bag); }
void MakeUpLayer::Clickedshoe(engine::Ref*) { openCategory(Shoe); }

// These take no arguments because the paging code calls a row's remove member pointer as a bare
// function.
void MakeUpLayer::remove_dress_top() { parkCategory(DressTop); }
void MakeUpLayer::remove_hair() { parkCategory(Hair); }
void MakeUpLayer::remove_up() { parkCategory(Up); }
void MakeUpLayer::remove_skirt() { parkCategory(Skirt); }
void MakeUpLayer::remove_tiara() { parkCategory(Tiara); }
void MakeUpLayer::remove_belt() { parkCategory(Belt); }
void MakeUpLayer::remove_necklace() { parkCategory(Necklace); }
void MakeUpLayer::remove_wing() { parkCategory(Wing); }
void MakeUpLayer::remove_bag() { parkCategory(Bag); }
void MakeUpLayer::remove_shoe() { parkCategory(Shoe); }

// Moves every thumbnail of the category to the parking spot but leaves its open flag and scroll
// value alone, so parking is not the same as closing.
void MakeUpLayer::parkCategory(CategoryId id)
{
    const Category& category = kCatalogue[id];
    engine::Sprite** thumbs = category.thumbs(*this);
    for (std::size_t i = 0; i < category.count; ++i) thumbs[i]->setPosition(kParkX, kParkY);
    // Its block is off the column: the garments decoded for it are let go.
    if (claimedCategory == id + 1) {
        // claimedCategory holds id + 1 so that 0 can mean no claim. Parking a category that does
        // not own the claim therefore leaves another category's decoded garments in place.
        engine::TextureCache::instance().releasePrefetch(&columnBlockClaim);
        claimedCategory = 0;
    }
}

void MakeUpLayer::parkAll()
{
    for (const Category& category : kCatalogue) (this->*category.remove)();
}

// Lays out one block of four and parks the rest of the category. Block 1 covers thumbnails 4 to 7,
// which take cells 0 to 3. The loop stops at category.count, so a short last block just leaves
// cells empty. The block number is not checked here; callers pass 0 or a block whose row exists.
void MakeUpLayer::showBlock(CategoryId id, int block)
{
    const Category& category = kCatalogue[id];
    engine::Sprite** thumbs = category.thumbs(*this);
    const std::size_t first = static_cast<std::size_t>(block) * 4;
    // The player picks from these four next: their garments are decoded meanwhile, and
    // those of the block shown before are let go.
    auto& cache = engine::TextureCache::instance();
    // Both calls use the same claim, so the release comes first; the other way round it would
    // apply to the new block too.
    cache.releasePrefetch(&columnBlockClaim);
    cache.prefetch(blockPictures(id, block), &columnBlockClaim);
    claimedCategory = id + 1;
    for (std::size_t i = 0; i < category.count; ++i) {
        if (i >= first && i < first + 4)
            thumbs[i]->setPosition(design(kCellX, kCellY[i - first]));
        else
            thumbs[i]->setPosition(kParkX, kParkY);
    }
}

void MakeUpLayer::openCategory(CategoryId id)
{
    const Category& category = kCatalogue[id];
    // Buttons of a page that is sliding away, or of any page in the showcase, do nothing.
    if (categoryPage != category.page) return;
    playEffect("buttondown.wav");
    this->*category.open = 1;
    this->*category.scroll = 0;
    // Only the flags of the rows listed in closes are cleared, which keeps onTouchEnded from
    // testing those categories.
    for (std::size_t i = 0; i < category.closeCount; ++i) this->*kCatalogue[category.closes[i]].open = 0;
    sideBar->setOpacity(255);
    columnScroll = 0;
    // By the time the partner is parked below, the claim already belongs to this category, so that
    // parking does not release it.
    showBlock(id, 0);
    scrollUpSprite->setOpacity(100);
    scrollDownSprite->setOpacity(255);
    (this->*kCatalogue[category.partner].remove)();
}

// The page number goes up before the checks, so n is the page being entered and n - 1 the one
// being left. On the last page 4 becomes 5, is put back to 4, and nothing moves.
void MakeUpLayer::ClickedNext(engine::Ref*)
{
    ++categoryPage;
    engine::log("Value=%d", categoryPage);
    const int n = categoryPage;
    if (n < 1 || n > 4) {
        categoryPage = 4;
        return;
    }
    playEffect("buttonup.mp3");
    scrollUpSprite->setOpacity(0);
    scrollDownSprite->setOpacity(0);
    sideBar->setOpacity(0);
    if (n == 1) prevPageItem->setOpacity(255);
    if (n == 4) nextPageItem->setOpacity(100);
    for (CategoryId id : kPages[n - 1].parkOrder) (this->*kCatalogue[id].remove)();
    // The old page leaves to the left and the new one takes the centre. ClickedPrev relies on
    // this, bringing the earlier page back from the left.
    pageLayers[n - 1]->runAction(engine::MoveTo::create(0.5f, {-asideDistance(), 0}));
    pageLayers[n]->runAction(engine::MoveTo::create(0.5f, {0, 0}));
}

void MakeUpLayer::ClickedPrev(engine::Ref*)
{
    // Here p is the page being left, as the count goes down only at the end; page 0 returns early.
    // Going from 1 to 0 dims the back arrow.
    const int p = categoryPage;
    if (p < 1 || p > 4) {
        categoryPage = 0;
        return;
    }
    playEffect("buttonup.mp3");
    scrollUpSprite->setOpacity(0);
    scrollDownSprite->setOpacity(0);
    sideBar->setOpacity(0);
    if (p == 1) prevPageItem->setOpacity(100);
    nextPageItem->setOpacity(255);
    for (CategoryId id : kPages[p].parkOrder) (this->*kCatalogue[id].remove)();
    pageLayers[p - 1]->runAction(engine::MoveTo::create(0.5f, {0, 0}));
    pageLayers[p]->runAction(engine::MoveTo::create(0.5f, {asideDistance(), 0}));
    --categoryPage;
}

// Steps columnScroll within 0 to 3 and shows that block for the page's open category. A step past
// either end is undone and returns: down from 3 gives 4, then 3 again.
void MakeUpLayer::scrollColumn(bool down)
{
    if (down) {
        ++columnScroll;
        if (columnScroll < 1 || columnScroll > 3) {
            columnScroll = 3;
            return;
        }
        // Page 0 brightens the column whichever category owns it.
        if (categoryPage == 0) {
            scrollUpSprite->setOpacity(255);
            scrollDownSprite->setOpacity(255);
            sideBar->setOpacity(255);
        }
    } else {
        --columnScroll;
        if (columnScroll < 0 || columnScroll > 3) {
            columnScroll = 0;
            return;
        }
    }
    // categoryPage is -1 in the showcase and must not index kPages.
    if (categoryPage < 0 || categoryPage >= kPageCount) return;

    const Page& page = kPages[categoryPage];
    CategoryId id;
    // The left category is asked first, so it wins if both flags are set.
    if (this->*kCatalogue[page.left].open == 1)
        id = page.left;
    else if (this->*kCatalogue[page.right].open == 1)
        id = page.right;
    else
        return;

    const Category& category = kCatalogue[id];
    const int block = columnScroll;
    const ColumnRow& row = category.column[block];
    // The same block can need different arrow opacities depending on the direction it was reached
    // from.
    const ArrowCells& cells = down ? row.afterDown : row.afterUp;
    // No row: the column keeps showing the block it showed.
    if (!row.exists || !cells.occurs) return;

    this->*kCatalogue[category.partner].open = 0;
    // Saved only once the block is known to exist, because onTouchEnded uses it to find the
    // thumbnails on show; columnScroll may have moved further.
    this->*category.scroll = block;
    showBlock(id, block);
    // kKeep is a marker, not an opacity, so it is tested before the narrowing cast. These values
    // come after the page 0 brightening and override it.
    if (cells.up != kKeep) scrollUpSprite->setOpacity(static_cast<std::uint8_t>(cells.up));
    if (cells.down != kKeep) scrollDownSprite->setOpacity(static_cast<std::uint8_t>(cells.down));
    (this->*kCatalogue[category.partner].remove)();
}
