#pragma once
// The wardrobe as data: ten categories with their buttons, fields, thumbnails, items,
// column rows and the garment pairs they dress. The handlers of MakeUpLayer walk these
// tables instead of spelling out every category.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/engine.h"
#include "wardrobe/make_up_layer.h"

namespace wardrobe {

// Catalogue order (the order of the record's fields and of the build).
enum CategoryId : int { DressTop, Hair, Up, Skirt, Tiara, Belt, Necklace, Wing, Bag, Shoe, kCategoryCount };

// Garment pairs in stacking order, back to front (the model goes in after the wings).
enum PairId : int {
    WingPair,
    ShoePair,
    DressPair,
    DressOverlayPair,
    SkirtPair,
    UpPair,
    BeltPair,
    NecklacePair,
    HairPair,
    HairOverlayPair,
    TiaraPair,
    BagPair,
    kPairCount,
    NoPair = -1,
};

enum class Side { Left, Right };
// What putting an item on does to the dress / top-and-skirt switch.
enum class Outfit { Unchanged, Dress, Separates };

using SpriteField = engine::Sprite* MakeUpLayer::*;
using ItemField = engine::MenuItemImage* MakeUpLayer::*;
using IntField = std::int32_t MakeUpLayer::*;
using Handler = void (MakeUpLayer::*)(engine::Ref*);
using Remover = void (MakeUpLayer::*)();
using ThumbsOf = engine::Sprite** (*)(MakeUpLayer&);

// One sprite on each copy of the model, at one design point.
struct GarmentPair {
    const char* name;
    SpriteField dressing;
    SpriteField showcase;
    const char* picture;  // at build
    float x, y;           // design point
    std::uint8_t opacity; // at build
    bool showcaseAddsOrigin;  // only the two hair copies of the showcase
};

struct Item {
    const char* thumbnail;
    int block;
    const char* voice;           // nullptr: no clip
    const char* pictures[2];     // one per pair the category fills (second may be nullptr)
};

// Opacity cells of a column row: a value, or leave the arrow as it is.
constexpr int kKeep = -1;
struct ArrowCells {
    bool occurs;  // false: the arrow never lands on this block
    int up;       // scrollUpSprite, or kKeep
    int down;     // scrollDownSprite, or kKeep
};

// What a column arrow does when it lands on one block of a category.
struct ColumnRow {
    bool exists;  // false: the arrow only steps columnScroll, the column stays as it was
    ArrowCells afterDown;
    ArrowCells afterUp;
};

struct Category {
    const char* word;           // the category word: "dress_top", "hair", ...
    const char* field;          // prefix of its record fields: "dress" for dressOpen, ...
    int page;
    Side side;
    const char* buttonPicture;
    Handler handler;
    Remover remove;             // its own remove_<category>
    CategoryId partner;
    ItemField button;
    IntField open;
    IntField scroll;
    ThumbsOf thumbs;
    const Item* items;          // thumbnails in catalogue order
    std::size_t count;
    std::array<PairId, 2> pairs;  // the pairs its items fill (second may be NoPair)
    Outfit outfit;
    bool hearts;
    const CategoryId* closes;   // open flags its button sets to 0
    std::size_t closeCount;
    std::array<ColumnRow, 4> column;  // by block

    // Blocks of four thumbnails; the last may be short.
    [[nodiscard]] constexpr int blocks() const { return static_cast<int>((count + 3) / 4); }
};

struct Page {
    CategoryId left, right;     // the column arrows try the left one first
    engine::Menu* MakeUpLayer::*menu;
    std::array<CategoryId, 2> parkOrder;  // what the page arrows park when it goes
};

extern const std::array<GarmentPair, kPairCount> kPairs;
extern const std::array<Category, kCategoryCount> kCatalogue;
extern const std::array<Page, 5> kPages;
// A release tests the categories in this order (shoe before bag).
extern const std::array<CategoryId, kCategoryCount> kReleaseOrder;

constexpr int kPageCount = 5;
constexpr float kCellX = 715.0f;
constexpr std::array<float, 4> kCellY = {680.0f, 560.0f, 440.0f, 320.0f};
// Thumbnails outside the column wait here, in points (not scaled).
constexpr float kParkX = 10000.0f, kParkY = 10000.0f;
constexpr const char* kHeartsFile = "Pink_Hearts.plist";
constexpr float kHeartsX = 411.0f, kHeartsY = 605.0f;

}  // namespace wardrobe
