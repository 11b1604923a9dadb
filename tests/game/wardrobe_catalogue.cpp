// The wardrobe tables must agree with each other and with the record: counts, blocks,
// partners, column rows, voice clips and the assets they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <type_traits>

#include "wardrobe/catalogue.h"

using namespace wardrobe;

namespace {

// Length of a std::array member, taken from its type alone, so no layer object is needed. The
// reference is stripped because tuple_size isn't defined for reference types.
template <class Array>
constexpr std::size_t sizeOf()
{
    return std::tuple_size<std::remove_reference_t<Array>>::value;
}

// The record's thumbnail arrays, in catalogue order.
const std::size_t kFieldSizes[kCategoryCount] = {
    sizeOf<decltype(MakeUpLayer::dressThumbs)>(),    sizeOf<decltype(MakeUpLayer::hairThumbs)>(),
    sizeOf<decltype(MakeUpLayer::upThumbs)>(),       sizeOf<decltype(MakeUpLayer::skirtThumbs)>(),
    sizeOf<decltype(MakeUpLayer::tiaraThumbs)>(),    sizeOf<decltype(MakeUpLayer::beltThumbs)>(),
    sizeOf<decltype(MakeUpLayer::necklaceThumbs)>(), sizeOf<decltype(MakeUpLayer::wingThumbs)>(),
    sizeOf<decltype(MakeUpLayer::bagThumbs)>(),      sizeOf<decltype(MakeUpLayer::shoeThumbs)>(),
};

// Thumbnail file stem of each category ("wings" for the wing category).
const char* const kThumbStem[kCategoryCount] = {"dress", "hair",     "up",    "skirt", "tiara",
                                                "belt",  "necklace", "wings", "bag",   "shoe"};
// Whether the first item of the category is "none.png", in the same order as the stems above. The
// five true entries are the five silent items counted further down.
const bool kStartsWithNone[kCategoryCount] = {false, false, false, false, true, true, true, true, true, false};

// The picture must not be null, since a std::string is built from it.
bool isBlank(const char* picture)
{
    return std::string(picture).find("hidden") != std::string::npos;
}

}  // namespace

// Ties three things together for each category: its item count to the size of the record's array,
// each item's block to its position, and each thumbnail's file name to its running number.
TEST(WardrobeCatalogue, ThumbnailsMatchTheRecordAndCountBlocksOfFour)
{
    std::size_t total = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        const Category& category = kCatalogue[c];
        SCOPED_TRACE(category.word);
        EXPECT_EQ(category.count, kFieldSizes[c]);
        total += category.count;
        int numbered = 0;
        for (std::size_t i = 0; i < category.count; ++i) {
            const Item& item = category.items[i];
            // Integer division makes the blocks: items 0 to 3 are block 0, items 4 to 7 block 1,
            // and a last block may be short.
            EXPECT_EQ(item.block, static_cast<int>(i / 4)) << "item " << i + 1;
            std::string expected;
            if (i == 0 && kStartsWithNone[c]) {
                expected = "none.png";
            } else {
                char name[64];
                // The number counts only real garments, not positions. For dresses, index 0 is
                // dress_thumb_001.png; for tiaras, index 0 is none.png and index 1 is
                // tiara_thumb_001.png.
                std::snprintf(name, sizeof name, "%s_thumb_%03d.png", kThumbStem[c], ++numbered);
                expected = name;
            }
            EXPECT_EQ(item.thumbnail, expected) << "item " << i + 1;
        }
    }
    // The same total as the 93 voiced and 5 silent items in the next test; adding an item means
    // changing both.
    EXPECT_EQ(total, 98u);
}

TEST(WardrobeCatalogue, OnlyTheNoneItemsAreSilentAndTheyTakeTheAccessoryOff)
{
    std::set<std::string> clips;
    int voiced = 0, silent = 0;
    for (const Category& category : kCatalogue) {
        for (std::size_t i = 0; i < category.count; ++i) {
            const Item& item = category.items[i];
            const bool none = std::string(item.thumbnail) == "none.png";
            // Holds in both directions: a "none" item with a clip fails, and so does a garment
            // without one.
            EXPECT_EQ(item.voice == nullptr, none) << category.word << " item " << i + 1;
            if (item.voice) {
                ++voiced;
                clips.insert(item.voice);
            } else {
                ++silent;
                // Only the first picture is looked at, here and below, so a garment may still have
                // a blank in a later slot.
                EXPECT_TRUE(isBlank(item.pictures[0])) << category.word;
            }
            // Blank pictures only ever come from "none.png" or an overlay layer.
            if (!none) {
                EXPECT_FALSE(isBlank(item.pictures[0])) << category.word << " item " << i + 1;
            }
        }
    }
    EXPECT_EQ(voiced, 93);
    EXPECT_EQ(silent, 5);
    // Clips are shared: the 93 voiced items use 16 different ones between them.
    EXPECT_EQ(clips.size(), 16u);
}

// Checks the links between pages and categories from both ends, so moving a category to another
// page means changing its page, side and partner along with the page's own entry.
TEST(WardrobeCatalogue, PagesPartnersAndClosingLists)
{
    for (int p = 0; p < kPageCount; ++p) {
        const Page& page = kPages[p];
        SCOPED_TRACE(p);
        const Category& left = kCatalogue[page.left];
        const Category& right = kCatalogue[page.right];
        EXPECT_EQ(left.page, p);
        EXPECT_EQ(right.page, p);
        EXPECT_EQ(left.side, Side::Left);
        EXPECT_EQ(right.side, Side::Right);
        EXPECT_EQ(left.partner, page.right);
        EXPECT_EQ(right.partner, page.left);
        // Compared as sets, so either parking order passes, but both sides of the page must be in
        // it.
        std::set<CategoryId> parked(page.parkOrder.begin(), page.parkOrder.end());
        EXPECT_EQ(parked, (std::set<CategoryId>{page.left, page.right}));
        EXPECT_NE(page.menu, nullptr);
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        const Category& category = kCatalogue[c];
        SCOPED_TRACE(category.word);
        char picture[32];
        // Buttons are numbered from 1 in catalogue order: index 0 is button_001.png and index 9 is
        // button_010.png. Reordering the categories therefore breaks this.
        std::snprintf(picture, sizeof picture, "button_%03d.png", c + 1);
        EXPECT_STREQ(category.buttonPicture, picture);
        // Each category must close at least one other, and the loop below refuses one that lists
        // itself.
        ASSERT_GT(category.closeCount, 0u);
        for (std::size_t i = 0; i < category.closeCount; ++i) {
            const CategoryId closed = category.closes[i];
            EXPECT_NE(closed, c);
            // Only the top and skirt buttons touch the top and skirt flags.
            if (closed == Up || closed == Skirt) {
                EXPECT_EQ(category.page, 1);
            }
        }
    }
}

TEST(WardrobeCatalogue, ColumnRowsExistForEveryBlockAndOnlyThere)
{
    for (const Category& category : kCatalogue) {
        SCOPED_TRACE(category.word);
        for (int b = 0; b < 4; ++b) {
            const ColumnRow& row = category.column[b];
            // A category with two blocks must have rows 0 and 1 and no others.
            EXPECT_EQ(row.exists, b < category.blocks()) << "block " << b;
            // The cells of a row that doesn't exist are left unchecked.
            if (!row.exists) continue;
            // The down arrow lands on 1..3, the up arrow on 0..2.
            EXPECT_EQ(row.afterDown.occurs, b > 0) << "block " << b;
            // The limit is the fixed 3, not the category's own last block: with two blocks, row 1
            // must still have its up-arrow cells.
            EXPECT_EQ(row.afterUp.occurs, b < 3) << "block " << b;
            for (const ArrowCells* cells : {&row.afterDown, &row.afterUp}) {
                if (!cells->occurs) continue;
                for (int value : {cells->up, cells->down})
                    EXPECT_TRUE(value == kKeep || value == 100 || value == 255) << "block " << b;
            }
        }
        // At the top the up arrow dims; at the last block the down arrow dims.
        EXPECT_EQ(category.column[0].afterUp.up, 100);
        EXPECT_EQ(category.column[0].afterUp.down, 255);
        // Indexing with blocks() - 1 relies on the category having at least one block.
        EXPECT_EQ(category.column[category.blocks() - 1].afterDown.down, 100);
    }
}

TEST(WardrobeCatalogue, GarmentPairsAndReleaseOrder)
{
    std::set<CategoryId> seen(kReleaseOrder.begin(), kReleaseOrder.end());
    // The set drops repeats, so this holds only if as many different ids are listed as there are
    // categories.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCategoryCount));
    const auto at = [](CategoryId id) { return std::find(kReleaseOrder.begin(), kReleaseOrder.end(), id); };
    // Compares positions in the array: shoes must be released before the bag.
    EXPECT_LT(at(Shoe), at(Bag));

    // Every pair is filled by exactly one category.
    int filled[kPairCount] = {};
    for (const Category& category : kCatalogue) {
        for (std::size_t k = 0; k < category.pairs.size(); ++k) {
            // Slot k of an item's pictures belongs to slot k of the category's pairs. Where the
            // category has no pair there, each item must hold null, and where it has one, each
            // item must name a picture.
            if (category.pairs[k] == NoPair) {
                for (std::size_t i = 0; i < category.count; ++i) EXPECT_EQ(category.items[i].pictures[k], nullptr);
                continue;
            }
            // Counted once per category, not per item, so the loop further down can demand exactly
            // 1 for each pair.
            ++filled[category.pairs[k]];
            for (std::size_t i = 0; i < category.count; ++i) EXPECT_NE(category.items[i].pictures[k], nullptr);
        }
        // The loop runs by reference, so comparing addresses tells which table row this is; a copy
        // of the row would never match.
        EXPECT_EQ(category.hearts, &category == &kCatalogue[DressTop]);
    }
    for (int p = 0; p < kPairCount; ++p) EXPECT_EQ(filled[p], 1) << kPairs[p].name;
    // Only the two hair copies of the showcase add the visible origin; top and skirt start hidden.
    for (const GarmentPair& pair : kPairs) {
        EXPECT_EQ(pair.showcaseAddsOrigin, &pair == &kPairs[HairPair] || &pair == &kPairs[HairOverlayPair]);
        EXPECT_EQ(pair.opacity, (&pair == &kPairs[UpPair] || &pair == &kPairs[SkirtPair]) ? 0 : 255);
    }
}

TEST(WardrobeCatalogue, EveryNamedAssetExists)
{
    namespace fs = std::filesystem;
    const fs::path root = DRESSUP_ASSETS;
    // A set, so a file named by many items, such as none.png or a shared clip, is looked up once.
    std::set<std::string> names = {kHeartsFile};
    for (const GarmentPair& pair : kPairs) names.insert(pair.picture);
    for (const Category& category : kCatalogue) {
        names.insert(category.buttonPicture);
        for (std::size_t i = 0; i < category.count; ++i) {
            const Item& item = category.items[i];
            names.insert(item.thumbnail);
            // The silent items have no clip, and a null pointer can't be made into a string.
            if (item.voice) names.insert(item.voice);
            for (const char* picture : item.pictures)
                if (picture) {
                    // Null slots are those where the category fills no pair.
                    names.insert(picture);
                }
        }
    }
    // EXPECT carries on after a failure, so one run lists all the missing files.
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(root / name)) << name;
}
