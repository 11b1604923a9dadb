/*
 * Fills the constant tables behind the dressing screen: what each of the ten categories offers,
 * which sprites its pictures belong to, and how its button, thumbnails and column arrows behave.
 * kCatalogue ties the parts together, each row pointing at an item array, a list of categories to
 * close and a column table that live in the unnamed namespace and are reached from outside only
 * through that row. Sprites, flags and handlers are named by pointers to MakeUpLayer members, so
 * the tables hold no screen state and their user must supply the layer. kPairs describes the
 * sprites that the rows refer to by pair, and kPages groups the categories in twos.
 */
#include "wardrobe/catalogue.h"

namespace wardrobe {
namespace {

// Each category keeps its thumbnails in a member of its own. With the member as a template
// argument, every instance has the same plain function type, so kCatalogue can store one pointer
// per row even if the members' array types differ.
template <auto Field>
engine::Sprite** thumbsOf(MakeUpLayer& layer)
{
    // The pointer carries no length; whoever walks it has to know the number of entries from
    // elsewhere.
    return (layer.*Field).data();
}

// Takes the array by reference so that its length is still part of the type; a plain pointer would
// not compile. kDressItems gives 16, and adding a row to an item array updates the count in
// kCatalogue by itself.
template <class T, std::size_t N>
constexpr std::size_t countOf(const T (&)[N])
{
    return N;
}

// Items per category, in catalogue order: thumbnail, block, voice clip, pictures put on.
const Item kDressItems[] = {
    {"dress_thumb_001.png", 0, "female_zuvy_beautiful_ovox.mp3", {"dress_001.png", "dress_hidden.png"}},
    {"dress_thumb_002.png", 0, "female_zuvy_goodpick_ovox.mp3", {"dress_002.png", "dress_2_1.png"}},
    {"dress_thumb_003.png", 0, "female_zuvy_cool_ovox.mp3", {"dress_003.png", "dress_3_1.png"}},
    {"dress_thumb_004.png", 0, "female_zuvy_em_ovox.mp3", {"dress_004.png", "dress_hidden.png"}},
    {"dress_thumb_005.png", 1, "female_zuvy_fantastic_ovox.mp3", {"dress_005.png", "dress_hidden.png"}},
    {"dress_thumb_006.png", 1, "female_zuvy_good_ovox.mp3", {"dress_006.png", "dress_hidden.png"}},
    {"dress_thumb_007.png", 1, "female_zuvy_great_ovox.mp3", {"dress_007.png", "dress_hidden.png"}},
    {"dress_thumb_008.png", 1, "female_zuvy_iloveit_ovox.mp3", {"dress_008.png", "dress_hidden.png"}},
    {"dress_thumb_009.png", 2, "female_zuvy_ilikeit_ovox.mp3", {"dress_009.png", "dress_hidden.png"}},
    {"dress_thumb_010.png", 2, "female_zuvy_alright_ovox.mp3", {"dress_010.png", "dress_hidden.png"}},
    {"dress_thumb_011.png", 2, "female_zuvy_beautiful_ovox.mp3", {"dress_011.png", "dress_hidden.png"}},
    {"dress_thumb_012.png", 2, "female_zuvy_cool_ovox.mp3", {"dress_012.png", "dress_hidden.png"}},
    {"dress_thumb_013.png", 3, "female_zuvy_nice_ovox.mp3", {"dress_013.png", "dress_hidden.png"}},
    {"dress_thumb_014.png", 3, "female_zuvy_notbad_ovox.mp3", {"dress_014.png", "dress_hidden.png"}},
    {"dress_thumb_015.png", 3, "female_zuvy_em_ovox.mp3", {"dress_015.png", "dress_hidden.png"}},
    {"dress_thumb_016.png", 3, "female_zuvy_fine_ovox.mp3", {"dress_016.png", "dress_hidden.png"}},
};

// Four items in block 0 and two in block 1, which is why the hair row uses a two-block column. The
// second picture belongs to the overlay: styles 1, 5 and 6 have one of their own, the others name
// the transparent hair_hidden.png, so that every style states what the overlay shows.
const Item kHairItems[] = {
    {"hair_thumb_001.png", 0, "female_zuvy_great_ovox.mp3", {"hair_001.png", "hair_1_1.png"}},
    {"hair_thumb_002.png", 0, "female_zuvy_em_ovox.mp3", {"hair_002.png", "hair_hidden.png"}},
    {"hair_thumb_003.png", 0, "female_zuvy_alright_ovox.mp3", {"hair_003.png", "hair_hidden.png"}},
    {"hair_thumb_004.png", 0, "female_zuvy_fantastic_ovox.mp3", {"hair_004.png", "hair_hidden.png"}},
    {"hair_thumb_005.png", 1, "female_zuvy_good_ovox.mp3", {"hair_005.png", "hair_5_1.png"}},
    {"hair_thumb_006.png", 1, "female_zuvy_fine_ovox.mp3", {"hair_006.png", "hair_6_1.png"}},
};

// The null second picture matches NoPair in the category's pairs, as a top has a single layer.
// Blocks hold 4, 4 and 3 items, and the block numbers 0 to 2 need the three rows of kThreeBlocks.
const Item kUpItems[] = {
    {"up_thumb_001.png", 0, "female_zuvy_good_ovox.mp3", {"up_001.png", nullptr}},
    {"up_thumb_002.png", 0, "female_zuvy_beautiful_ovox.mp3", {"up_002.png", nullptr}},
    {"up_thumb_003.png", 0, "female_zuvy_great_ovox.mp3", {"up_003.png", nullptr}},
    {"up_thumb_004.png", 0, "female_zuvy_alright_ovox.mp3", {"up_004.png", nullptr}},
    {"up_thumb_005.png", 1, "female_zuvy_cool_ovox.mp3", {"up_005.png", nullptr}},
    {"up_thumb_006.png", 1, "female_zuvy_iloveit_ovox.mp3", {"up_006.png", nullptr}},
    {"up_thumb_007.png", 1, "female_zuvy_alright_ovox.mp3", {"up_007.png", nullptr}},
    {"up_thumb_008.png", 1, "female_zuvy_fantastic_ovox.mp3", {"up_008.png", nullptr}},
    {"up_thumb_009.png", 2, "female_zuvy_cool_ovox.mp3", {"up_009.png", nullptr}},
    {"up_thumb_010.png", 2, "female_zuvy_iloveit_ovox.mp3", {"up_010.png", nullptr}},
    {"up_thumb_011.png", 2, "female_zuvy_alright_ovox.mp3", {"up_011.png", nullptr}},
};

// Blocks of 4, 4 and 2 items. The block number is written out per item and not worked out from its
// position, so inserting an item in the middle means renumbering the ones that get pushed into the
// next block.
const Item kSkirtItems[] = {
    {"skirt_thumb_001.png", 0, "female_zuvy_good_ovox.mp3", {"skirt_001.png", nullptr}},
    {"skirt_thumb_002.png", 0, "female_zuvy_beautiful_ovox.mp3", {"skirt_002.png", nullptr}},
    {"skirt_thumb_003.png", 0, "female_zuvy_great_ovox.mp3", {"skirt_003.png", nullptr}},
    {"skirt_thumb_004.png", 0, "female_zuvy_alright_ovox.mp3", {"skirt_004.png", nullptr}},
    {"skirt_thumb_005.png", 1, "female_zuvy_cool_ovox.mp3", {"skirt_005.png", nullptr}},
    {"skirt_thumb_006.png", 1, "female_zuvy_iloveit_ovox.mp3", {"skirt_006.png", nullptr}},
    {"skirt_thumb_007.png", 1, "female_zuvy_alright_ovox.mp3", {"skirt_007.png", nullptr}},
    {"skirt_thumb_008.png", 1, "female_zuvy_fantastic_ovox.mp3", {"skirt_008.png", nullptr}},
    {"skirt_thumb_009.png", 2, "female_zuvy_cool_ovox.mp3", {"skirt_009.png", nullptr}},
    {"skirt_thumb_010.png", 2, "female_zuvy_iloveit_ovox.mp3", {"skirt_010.png", nullptr}},
};

// The first entry is the choice to wear nothing: it has no voice clip, so the clip pointer may be
// null, and its picture is the transparent one. It takes one of the four places in block 0,
// leaving three tiaras there and four in block 1. It also makes the array index equal to the
// picture number: index 3 is tiara_003.png.
const Item kTiaraItems[] = {
    {"none.png", 0, nullptr, {"tiara_hidden.png", nullptr}},
    {"tiara_thumb_001.png", 0, "female_zuvy_beautiful_ovox.mp3", {"tiara_001.png", nullptr}},
    {"tiara_thumb_002.png", 0, "female_zuvy_great_ovox.mp3", {"tiara_002.png", nullptr}},
    {"tiara_thumb_003.png", 0, "female_zuvy_alright_ovox.mp3", {"tiara_003.png", nullptr}},
    {"tiara_thumb_004.png", 1, "female_zuvy_cool_ovox.mp3", {"tiara_004.png", nullptr}},
    {"tiara_thumb_005.png", 1, "female_zuvy_iloveit_ovox.mp3", {"tiara_005.png", nullptr}},
    {"tiara_thumb_006.png", 1, "female_zuvy_alright_ovox.mp3", {"tiara_006.png", nullptr}},
    {"tiara_thumb_007.png", 1, "female_zuvy_fantastic_ovox.mp3", {"tiara_007.png", nullptr}},
};

// Laid out like the tiaras, with the empty choice first and then seven belts. Its transparent
// picture is the one kPairs gives as the belt's default, so choosing nothing brings back the
// starting picture.
const Item kBeltItems[] = {
    {"none.png", 0, nullptr, {"belt_hidden_2.png", nullptr}},
    {"belt_thumb_001.png", 0, "female_zuvy_alright_ovox.mp3", {"belt_001.png", nullptr}},
    {"belt_thumb_002.png", 0, "female_zuvy_fantastic_ovox.mp3", {"belt_002.png", nullptr}},
    {"belt_thumb_003.png", 0, "female_zuvy_goodpick_ovox.mp3", {"belt_003.png", nullptr}},
    {"belt_thumb_004.png", 1, "female_zuvy_good_ovox.mp3", {"belt_004.png", nullptr}},
    {"belt_thumb_005.png", 1, "female_zuvy_great_ovox.mp3", {"belt_005.png", nullptr}},
    {"belt_thumb_006.png", 1, "female_zuvy_ilikeit_ovox.mp3", {"belt_006.png", nullptr}},
    {"belt_thumb_007.png", 1, "female_zuvy_iloveit_ovox.mp3", {"belt_007.png", nullptr}},
};

// The empty choice names necklace_hidden.png while the default in kPairs is necklace_hidden_2.png.
// Both files are therefore in use, and sizecheck holds them to the same size and to being fully
// transparent. With the empty choice there are four items in block 0 and three in block 1.
const Item kNecklaceItems[] = {
    {"none.png", 0, nullptr, {"necklace_hidden.png", nullptr}},
    {"necklace_thumb_001.png", 0, "female_zuvy_cool_ovox.mp3", {"necklace_001.png", nullptr}},
    {"necklace_thumb_002.png", 0, "female_zuvy_fine_ovox.mp3", {"necklace_002.png", nullptr}},
    {"necklace_thumb_003.png", 0, "female_zuvy_good_ovox.mp3", {"necklace_003.png", nullptr}},
    {"necklace_thumb_004.png", 1, "female_zuvy_goodpick_ovox.mp3", {"necklace_004.png", nullptr}},
    {"necklace_thumb_005.png", 1, "female_zuvy_beautiful_ovox.mp3", {"necklace_005.png", nullptr}},
    {"necklace_thumb_006.png", 1, "female_zuvy_great_ovox.mp3", {"necklace_006.png", nullptr}},
};

// The numbered pictures begin with wings_ but the transparent one with wing_, so its name cannot
// be formed from the same prefix. Eight entries fill two blocks of four.
const Item kWingItems[] = {
    {"none.png", 0, nullptr, {"wing_hidden_2.png", nullptr}},
    {"wings_thumb_001.png", 0, "female_zuvy_good_ovox.mp3", {"wings_001.png", nullptr}},
    {"wings_thumb_002.png", 0, "female_zuvy_great_ovox.mp3", {"wings_002.png", nullptr}},
    {"wings_thumb_003.png", 0, "female_zuvy_trymore_ovox.mp3", {"wings_003.png", nullptr}},
    {"wings_thumb_004.png", 1, "female_zuvy_em_ovox.mp3", {"wings_004.png", nullptr}},
    {"wings_thumb_005.png", 1, "female_zuvy_beautiful_ovox.mp3", {"wings_005.png", nullptr}},
    {"wings_thumb_006.png", 1, "female_zuvy_iloveit_ovox.mp3", {"wings_006.png", nullptr}},
    {"wings_thumb_007.png", 1, "female_zuvy_ilikeit_ovox.mp3", {"wings_007.png", nullptr}},
};

// There is no empty choice here, so the index is one less than the picture number: index 0 is
// shoe_001.png, which is also the default in kPairs. Twelve shoes fill three blocks of four.
const Item kShoeItems[] = {
    {"shoe_thumb_001.png", 0, "female_zuvy_fine_ovox.mp3", {"shoe_001.png", nullptr}},
    {"shoe_thumb_002.png", 0, "female_zuvy_wonderful_ovox.mp3", {"shoe_002.png", nullptr}},
    {"shoe_thumb_003.png", 0, "female_zuvy_goodpick_ovox.mp3", {"shoe_003.png", nullptr}},
    {"shoe_thumb_004.png", 0, "female_zuvy_em_ovox.mp3", {"shoe_004.png", nullptr}},
    {"shoe_thumb_005.png", 1, "female_zuvy_great_ovox.mp3", {"shoe_005.png", nullptr}},
    {"shoe_thumb_006.png", 1, "female_zuvy_nice_ovox.mp3", {"shoe_006.png", nullptr}},
    {"shoe_thumb_007.png", 1, "female_zuvy_beautiful_ovox.mp3", {"shoe_007.png", nullptr}},
    {"shoe_thumb_008.png", 1, "female_zuvy_alright_ovox.mp3", {"shoe_008.png", nullptr}},
    {"shoe_thumb_009.png", 2, "female_zuvy_cool_ovox.mp3", {"shoe_009.png", nullptr}},
    {"shoe_thumb_010.png", 2, "female_zuvy_fantastic_ovox.mp3", {"shoe_010.png", nullptr}},
    {"shoe_thumb_011.png", 2, "female_zuvy_notbad_ovox.mp3", {"shoe_011.png", nullptr}},
    {"shoe_thumb_012.png", 2, "female_zuvy_good_ovox.mp3", {"shoe_012.png", nullptr}},
};

// Twelve entries in three blocks of four, the empty choice included, so block 0 offers three bags.
// Voice clips may repeat across categories and also within one, and so cannot serve to identify an
// item.
const Item kBagItems[] = {
    {"none.png", 0, nullptr, {"bag_hidden.png", nullptr}},
    {"bag_thumb_001.png", 0, "female_zuvy_goodpick_ovox.mp3", {"bag_001.png", nullptr}},
    {"bag_thumb_002.png", 0, "female_zuvy_great_ovox.mp3", {"bag_002.png", nullptr}},
    {"bag_thumb_003.png", 0, "female_zuvy_good_ovox.mp3", {"bag_003.png", nullptr}},
    {"bag_thumb_004.png", 1, "female_zuvy_fantastic_ovox.mp3", {"bag_004.png", nullptr}},
    {"bag_thumb_005.png", 1, "female_zuvy_cool_ovox.mp3", {"bag_005.png", nullptr}},
    {"bag_thumb_006.png", 1, "female_zuvy_fine_ovox.mp3", {"bag_006.png", nullptr}},
    {"bag_thumb_007.png", 1, "female_zuvy_yes_ovox.mp3", {"bag_007.png", nullptr}},
    {"bag_thumb_008.png", 2, "female_zuvy_ilikeit_ovox.mp3", {"bag_008.png", nullptr}},
    {"bag_thumb_009.png", 2, "female_zuvy_great_ovox.mp3", {"bag_009.png", nullptr}},
    {"bag_thumb_010.png", 2, "female_zuvy_beautiful_ovox.mp3", {"bag_010.png", nullptr}},
    {"bag_thumb_011.png", 2, "female_zuvy_iloveit_ovox.mp3", {"bag_011.png", nullptr}},
};

// Open flags that each button sets to 0 besides opening its own category.
const CategoryId kDressCloses[] = {Hair};
// On pages 0 and 1 a category closes just its partner, the other category on the same page.
const CategoryId kHairCloses[] = {DressTop};
// The array has a single entry but is still an array, because countOf in kCatalogue needs its
// length.
const CategoryId kUpCloses[] = {Skirt};
const CategoryId kSkirtCloses[] = {Up};
// From page 2 on the lists reach back to earlier pages: tiara closes both categories of page 0
// besides its partner Belt. Up and Skirt are in none of the lists from here down.
const CategoryId kTiaraCloses[] = {Hair, DressTop, Belt};
// Mirrors the tiara list, with the partner exchanged. No category lists itself, since its own
// button is what opens it.
const CategoryId kBeltCloses[] = {Hair, DressTop, Tiara};
// Both categories of page 0, both of page 2, and the partner Wing: five entries.
const CategoryId kNecklaceCloses[] = {Hair, DressTop, Tiara, Belt, Wing};
// The same reach as for the necklace, with Necklace in place of Wing.
const CategoryId kWingCloses[] = {Hair, DressTop, Tiara, Belt, Necklace};
// Six entries: both categories of pages 0, 2 and 3.
const CategoryId kBagCloses[] = {Wing, Hair, DressTop, Tiara, Belt, Necklace};
// The longest list, with seven entries: all categories but Up, Skirt and Shoe itself.
const CategoryId kShoeCloses[] = {Bag, Wing, Hair, DressTop, Tiara, Belt, Necklace};

// Column rows: opacities of the up / down arrows after the down and after the up arrow.
constexpr ArrowCells kNever{false, kKeep, kKeep};
// Fills the places after a column's last block, because every column table has four rows however
// many blocks it uses. The leading false marks the whole row as absent.
constexpr ColumnRow kNoRow{false, kNever, kNever};
// The up arrow's opacity comes first, then the down arrow's: cells(100, 255) dims up and shows
// down in full. The leading true tells a real entry from kNever, and kKeep in either place leaves
// that arrow as it was.
constexpr ArrowCells cells(int up, int down) { return {true, up, down}; }
// One row belongs to the block just arrived at and holds one set of opacities for each direction
// of arrival. Mixing up the two arguments would compile, since both have the same type.
constexpr ColumnRow row(ArrowCells afterDown, ArrowCells afterUp) { return {true, afterDown, afterUp}; }

// The top block is only ever reached by the up arrow.
constexpr ColumnRow kTop = row(kNever, cells(100, 255));
// Two blocks (hair, necklace, wing): the second is the bottom one both ways.
constexpr std::array<ColumnRow, 4> kTwoBlocks = {kTop, row(cells(255, 100), cells(255, 100)), kNoRow, kNoRow};
// Tiara and belt: coming up onto the bottom block leaves the up arrow alone.
constexpr std::array<ColumnRow, 4> kTwoBlocksKeepUp = {kTop, row(cells(255, 100), cells(kKeep, 100)), kNoRow, kNoRow};
// Row 1 is the middle block, from which both ways are open, so both arrows are at 255; row 2 is
// the bottom one and dims the down arrow. Going down from block 0 gives 255/255 and then 255/100;
// coming back up gives 255/255 and then 100/255 from kTop.
constexpr std::array<ColumnRow, 4> kThreeBlocks = {kTop, row(cells(255, 255), cells(255, 255)),
                                                   row(cells(255, 100), cells(255, 100)), kNoRow};
// dress_top: block 2 going down keeps what the page-0 brightening already set.
constexpr std::array<ColumnRow, 4> kDressColumn = {kTop, row(cells(255, 255), cells(kKeep, 255)),
                                                   row(cells(kKeep, kKeep), cells(kKeep, 255)),
                                                   row(cells(255, 100), kNever)};

}  // namespace

// Each row ties a sprite of the dressing screen to its showcase twin, with the picture both start
// from. Those default pictures are also the first names in sizecheck's garment pairs, so a new
// default has to be changed there too. An overlay has a row of its own after its base and repeats
// the base's two position numbers, 333 and 427 for the dress, 417 and 710 for the hair; change
// them together. Skirt and top are the two rows with 0 where the others have 255.
const std::array<GarmentPair, kPairCount> kPairs = {{
    {"wings", &MakeUpLayer::wingSprite, &MakeUpLayer::showcaseWingSprite, "wing_hidden_2.png", 350, 630, 255, false},
    {"shoes", &MakeUpLayer::shoeSprite, &MakeUpLayer::showcaseShoeSprite, "shoe_001.png", 347, 270, 255, false},
    {"dress", &MakeUpLayer::dressSprite, &MakeUpLayer::showcaseDressSprite, "dress_001.png", 333, 427, 255, false},
    {"dress overlay", &MakeUpLayer::dressOverlaySprite, &MakeUpLayer::showcaseDressOverlaySprite, "dress_hidden.png",
     333, 427, 255, false},
    {"skirt", &MakeUpLayer::skirtSprite, &MakeUpLayer::showcaseSkirtSprite, "skirt_001.png", 393, 437, 0, false},
    {"top", &MakeUpLayer::upSprite, &MakeUpLayer::showcaseUpSprite, "up_001.png", 382, 633, 0, false},
    {"belt", &MakeUpLayer::beltSprite, &MakeUpLayer::showcaseBeltSprite, "belt_hidden_2.png", 402, 430, 255, false},
    {"necklace", &MakeUpLayer::necklaceSprite, &MakeUpLayer::showcaseNecklaceSprite, "necklace_hidden_2.png", 410,
     670, 255, false},
    {"hair", &MakeUpLayer::hairSprite, &MakeUpLayer::showcaseHairSprite, "hair_001.png", 417, 710, 255, true},
    {"hair overlay", &MakeUpLayer::hairOverlaySprite, &MakeUpLayer::showcaseHairOverlaySprite, "hair_1_1.png", 417,
     710, 255, true},
    {"tiara", &MakeUpLayer::tiaraSprite, &MakeUpLayer::showcaseTiaraSprite, "tiara_hidden.png", 350, 825, 255, false},
    {"bag", &MakeUpLayer::bagSprite, &MakeUpLayer::showcaseBagSprite, "bag_hidden.png", 387, 485, 255, false},
}};

// Rows run by page, the left category before the right, and partner always names the other one on
// the page. Designated initialisers must follow the order of the members' declaration. The pairs
// line up with each item's pictures: dress_002.png belongs to DressPair and dress_2_1.png to
// DressOverlayPair. The column must have a row for every block number in the items, so a fifth
// block of dresses would not fit the four rows. Only the first row has a word that differs from
// its field, and only the dress sets hearts. Tops and skirts are Separates, the dress is Dress,
// the other seven leave the outfit unchanged.
const std::array<Category, kCategoryCount> kCatalogue = {{
    {.word = "dress_top", .field = "dress", .page = 0, .side = Side::Left, .buttonPicture = "button_001.png",
     .handler = &MakeUpLayer::Clickeddress_top, .remove = &MakeUpLayer::remove_dress_top, .partner = Hair,
     .button = &MakeUpLayer::dressTopButton, .open = &MakeUpLayer::dressOpen, .scroll = &MakeUpLayer::dressScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::dressThumbs>, .items = kDressItems, .count = countOf(kDressItems),
     .pairs = {DressPair, DressOverlayPair}, .outfit = Outfit::Dress, .hearts = true,
     .closes = kDressCloses, .closeCount = countOf(kDressCloses), .column = kDressColumn},
    {.word = "hair", .field = "hair", .page = 0, .side = Side::Right, .buttonPicture = "button_002.png",
     .handler = &MakeUpLayer::Clickedhair, .remove = &MakeUpLayer::remove_hair, .partner = DressTop,
     .button = &MakeUpLayer::hairButton, .open = &MakeUpLayer::hairOpen, .scroll = &MakeUpLayer::hairScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::hairThumbs>, .items = kHairItems, .count = countOf(kHairItems),
     .pairs = {HairPair, HairOverlayPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kHairCloses, .closeCount = countOf(kHairCloses), .column = kTwoBlocks},
    {.word = "up", .field = "up", .page = 1, .side = Side::Left, .buttonPicture = "button_003.png",
     .handler = &MakeUpLayer::Clickedup, .remove = &MakeUpLayer::remove_up, .partner = Skirt,
     .button = &MakeUpLayer::upButton, .open = &MakeUpLayer::upOpen, .scroll = &MakeUpLayer::upScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::upThumbs>, .items = kUpItems, .count = countOf(kUpItems),
     .pairs = {UpPair, NoPair}, .outfit = Outfit::Separates, .hearts = false,
     .closes = kUpCloses, .closeCount = countOf(kUpCloses), .column = kThreeBlocks},
    {.word = "skirt", .field = "skirt", .page = 1, .side = Side::Right, .buttonPicture = "button_004.png",
     .handler = &MakeUpLayer::Clickedskirt, .remove = &MakeUpLayer::remove_skirt, .partner = Up,
     .button = &MakeUpLayer::skirtButton, .open = &MakeUpLayer::skirtOpen, .scroll = &MakeUpLayer::skirtScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::skirtThumbs>, .items = kSkirtItems, .count = countOf(kSkirtItems),
     .pairs = {SkirtPair, NoPair}, .outfit = Outfit::Separates, .hearts = false,
     .closes = kSkirtCloses, .closeCount = countOf(kSkirtCloses), .column = kThreeBlocks},
    {.word = "tiara", .field = "tiara", .page = 2, .side = Side::Left, .buttonPicture = "button_005.png",
     .handler = &MakeUpLayer::Clickedtiara, .remove = &MakeUpLayer::remove_tiara, .partner = Belt,
     .button = &MakeUpLayer::tiaraButton, .open = &MakeUpLayer::tiaraOpen, .scroll = &MakeUpLayer::tiaraScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::tiaraThumbs>, .items = kTiaraItems, .count = countOf(kTiaraItems),
     .pairs = {TiaraPair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kTiaraCloses, .closeCount = countOf(kTiaraCloses), .column = kTwoBlocksKeepUp},
    {.word = "belt", .field = "belt", .page = 2, .side = Side::Right, .buttonPicture = "button_006.png",
     .handler = &MakeUpLayer::Clickedbelt, .remove = &MakeUpLayer::remove_belt, .partner = Tiara,
     .button = &MakeUpLayer::beltButton, .open = &MakeUpLayer::beltOpen, .scroll = &MakeUpLayer::beltScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::beltThumbs>, .items = kBeltItems, .count = countOf(kBeltItems),
     .pairs = {BeltPair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kBeltCloses, .closeCount = countOf(kBeltCloses), .column = kTwoBlocksKeepUp},
    {.word = "necklace", .field = "necklace", .page = 3, .side = Side::Left, .buttonPicture = "button_007.png",
     .handler = &MakeUpLayer::ClickedNecklace, .remove = &MakeUpLayer::remove_necklace, .partner = Wing,
     .button = &MakeUpLayer::necklaceButton, .open = &MakeUpLayer::necklaceOpen, .scroll = &MakeUpLayer::necklaceScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::necklaceThumbs>, .items = kNecklaceItems, .count = countOf(kNecklaceItems),
     .pairs = {NecklacePair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kNecklaceCloses, .closeCount = countOf(kNecklaceCloses), .column = kTwoBlocks},
    {.word = "wing", .field = "wing", .page = 3, .side = Side::Right, .buttonPicture = "button_008.png",
     .handler = &MakeUpLayer::Clickedwing, .remove = &MakeUpLayer::remove_wing, .partner = Necklace,
     .button = &MakeUpLayer::wingButton, .open = &MakeUpLayer::wingOpen, .scroll = &MakeUpLayer::wingScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::wingThumbs>, .items = kWingItems, .count = countOf(kWingItems),
     .pairs = {WingPair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kWingCloses, .closeCount = countOf(kWingCloses), .column = kTwoBlocks},
    {.word = "bag", .field = "bag", .page = 4, .side = Side::Left, .buttonPicture = "button_009.png",
     .handler = &MakeUpLayer::Clickedbag, .remove = &MakeUpLayer::remove_bag, .partner = Shoe,
     .button = &MakeUpLayer::bagButton, .open = &MakeUpLayer::bagOpen, .scroll = &MakeUpLayer::bagScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::bagThumbs>, .items = kBagItems, .count = countOf(kBagItems),
     .pairs = {BagPair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kBagCloses, .closeCount = countOf(kBagCloses), .column = kThreeBlocks},
    {.word = "shoe", .field = "shoe", .page = 4, .side = Side::Right, .buttonPicture = "button_010.png",
     .handler = &MakeUpLayer::Clickedshoe, .remove = &MakeUpLayer::remove_shoe, .partner = Bag,
     .button = &MakeUpLayer::shoeButton, .open = &MakeUpLayer::shoeOpen, .scroll = &MakeUpLayer::shoeScroll,
     .thumbs = &thumbsOf<&MakeUpLayer::shoeThumbs>, .items = kShoeItems, .count = countOf(kShoeItems),
     .pairs = {ShoePair, NoPair}, .outfit = Outfit::Unchanged, .hearts = false,
     .closes = kShoeCloses, .closeCount = countOf(kShoeCloses), .column = kThreeBlocks},
}};

// The index here is the page number given in the catalogue rows, so the two tables have to change
// together. The first two entries are the left and right category. The list at the end holds the
// same two again, in an order of its own: on page 2 it has Belt before Tiara, while on the other
// pages it follows left and right.
const std::array<Page, kPageCount> kPages = {{
    {DressTop, Hair, &MakeUpLayer::dressHairMenu, {DressTop, Hair}},
    {Up, Skirt, &MakeUpLayer::upSkirtMenu, {Up, Skirt}},
    {Tiara, Belt, &MakeUpLayer::tiaraBeltMenu, {Belt, Tiara}},
    {Necklace, Wing, &MakeUpLayer::necklaceWingMenu, {Necklace, Wing}},
    {Bag, Shoe, &MakeUpLayer::bagShoeMenu, {Bag, Shoe}},
}};

// Lists each of the ten categories exactly once; one left out would be passed over by any walk
// through this array. It follows the catalogue's order except at the end, where Shoe comes before
// Bag, so it cannot be replaced by a plain loop over kCatalogue without changing the order.
const std::array<CategoryId, kCategoryCount> kReleaseOrder = {DressTop, Hair, Up,  Skirt, Tiara,
                                                              Belt,     Necklace, Wing, Shoe,  Bag};

}  // namespace wardrobe
