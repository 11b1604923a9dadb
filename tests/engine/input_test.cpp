#include <tuple>

#include "support.h"

using namespace engine;

namespace {
// A layer with its own claim-everything listener (as a screen has) and a log of what it saw.
class InputTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        decoder.sizes = {{"btn.png", {100, 50}}, {"btn_on.png", {100, 50}}};
        layer = runLayer();
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](Touch* t, Event*) { seen.push_back("layer began " + xy(t)); return true; };
        l->onTouchEnded = [this](Touch* t, Event*) { seen.push_back("layer ended " + xy(t)); };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    }
    static std::string xy(Touch* t)
    {
        return std::to_string(int(t->location().x)) + "," + std::to_string(int(t->location().y));
    }
    MenuItemImage* item(const std::string& name, Vec2 pos)
    {
        auto* i = MenuItemImage::create("btn.png", "btn_on.png", [this, name](Ref*) { seen.push_back(name); });
        i->setPosition(pos);
        return i;
    }
    // View coordinates: y grows downwards from the top of the 1024-point view.
    void touch(TouchPhase phase, float x, float engineY) { director()->handleTouch(phase, 0, {x, 1024 - engineY}); }
    void tap(float x, float y)
    {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    Layer* layer = nullptr;
    std::vector<std::string> seen;
};
}  // namespace

TEST_F(InputTest, MenuInFrontClaimsOnlyItsEnabledItemsEdgesIncluded)
{
    MenuItemImage* a = item("a", {200, 200});  // box 150..250 x 175..225
    MenuItemImage* off = item("off", {200, 400});
    off->setEnabled(false);
    layer->addChild(Menu::create({a, off}));

    struct Case {
        Vec2 p;
        const char* expected;
    } cases[] = {
        {{200, 200}, "a"},          {{150, 175}, "a"},           {{250, 225}, "a"},
        {{251, 200}, "layer began 251,200"}, {{200, 400}, "layer began 200,400"},
    };
    for (const Case& c : cases) {
        seen.clear();
        tap(c.p.x, c.p.y);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST_F(InputTest, ListenersAreTriedFrontFirstByDrawingOrder)
{
    // The layer's own listener sits behind its children; a menu added later, or with a
    // higher z, is in front of an earlier one.
    MenuItemImage* back = item("back", {200, 200});
    MenuItemImage* front = item("front", {200, 200});
    Menu* m1 = Menu::create({back});
    Menu* m2 = Menu::create({front});
    layer->addChild(m1, 1);
    layer->addChild(m2, 0);
    tap(200, 200);
    EXPECT_EQ(seen, std::vector<std::string>{"back"});
    seen.clear();
    m2->setLocalZOrder(2);
    tap(200, 200);
    EXPECT_EQ(seen, std::vector<std::string>{"front"});
}

TEST_F(InputTest, HiddenDisabledOrSquashedMenusDoNotClaim)
{
    struct Case {
        const char* what;
        void (*apply)(Node* parent, Menu* menu);
    } cases[] = {
        {"menu scale 0", [](Node*, Menu* m) { m->setScale(0); }},
        {"parent scale 0", [](Node* p, Menu*) { p->setScale(0); }},
        {"parent hidden", [](Node* p, Menu*) { p->setVisible(false); }},
        {"menu disabled", [](Node*, Menu* m) { m->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        Node* dialog = Node::create();
        dialog->setAnchorPoint({0, 0});
        Menu* menu = Menu::create({item("dialog", {200, 200})});
        dialog->addChild(menu);
        layer->addChild(dialog);
        c.apply(dialog, menu);
        seen.clear();
        tap(200, 200);
        ASSERT_FALSE(seen.empty()) << c.what;
        EXPECT_EQ(seen.front(), "layer began 200,200") << c.what;
        dialog->removeFromParent();
    }
}

TEST_F(InputTest, ActivatesOnlyWhenTheTouchEndsOnTheItemSelectedAtBegin)
{
    MenuItemImage* a = item("a", {200, 200});
    MenuItemImage* b = item("b", {400, 200});
    layer->addChild(Menu::create({a, b}));

    touch(TouchPhase::Began, 200, 200);
    EXPECT_TRUE(a->isSelected());
    touch(TouchPhase::Ended, 400, 200);  // ended elsewhere: nothing, and the layer never sees it
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(a->isSelected());

    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Moved, 600, 600);
    EXPECT_FALSE(a->isSelected());
    touch(TouchPhase::Moved, 210, 190);
    EXPECT_TRUE(a->isSelected());
    touch(TouchPhase::Ended, 210, 190);
    EXPECT_EQ(seen, std::vector<std::string>{"a"});

    seen.clear();
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Cancelled, 200, 200);
    touch(TouchPhase::Ended, 200, 200);  // no claim left
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(a->isSelected());
}

TEST_F(InputTest, SelectedPictureIsDrawnWhilePressed)
{
    MenuItemImage* a = item("a", {200, 200});
    layer->addChild(Menu::create({a}));
    enginetest::RecordingRenderer r;
    touch(TouchPhase::Began, 200, 200);
    director()->drawScene(r);
    EXPECT_EQ(r.textures(), std::vector<std::string>{"btn_on.png"});
    touch(TouchPhase::Ended, 200, 200);
    a->setOpacity(40);
    director()->drawScene(r);
    ASSERT_EQ(r.textures(), std::vector<std::string>{"btn.png"});
    EXPECT_EQ(r.quads[0].v[0].a, 40);
    a->setNormalImage("btn_on.png");  // the new picture follows the item's opacity too
    director()->drawScene(r);
    ASSERT_EQ(r.textures(), std::vector<std::string>{"btn_on.png"});
    EXPECT_EQ(r.quads[0].v[0].a, 40);
    a->setOpacity(0);  // and at 0 nothing is sent
    director()->drawScene(r);
    EXPECT_TRUE(r.quads.empty());
    EXPECT_EQ(a->textureName(), "btn_on.png");
}

TEST_F(InputTest, ClaimedTouchEndGoesToTheClaimerEvenIfTheMenuWentAway)
{
    auto* behind = EventListenerTouchOneByOne::create();
    int behindEnds = 0;
    behind->onTouchBegan = [](Touch*, Event*) { return true; };
    behind->onTouchEnded = [&](Touch*, Event*) { ++behindEnds; };
    Node* n = Node::create();
    layer->addChild(n, -1);  // behind the layer
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(behind, n);

    touch(TouchPhase::Began, 10, 10);  // the layer claims and swallows
    touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"layer began 10,10", "layer ended 10,10"}));
    EXPECT_EQ(behindEnds, 0);

    // A claimer that does not swallow lets the touch on: both claimers get the end.
    seen.clear();
    auto* watcher = EventListenerTouchOneByOne::create();
    int watcherEnds = 0;
    watcher->onTouchBegan = [](Touch*, Event*) { return true; };
    watcher->onTouchEnded = [&](Touch*, Event*) { ++watcherEnds; };
    Node* front = Node::create();
    layer->addChild(front, 9);
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(watcher, front);
    touch(TouchPhase::Began, 10, 10);
    touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(watcherEnds, 1);
    EXPECT_EQ(seen.size(), 2u);
    front->removeFromParent();

    // A listener removed from inside its own callback, and its node destroyed, is safe.
    seen.clear();
    Menu* menu = Menu::create({item("a", {200, 200})});
    layer->addChild(menu);
    touch(TouchPhase::Began, 200, 200);
    menu->removeFromParent();
    AutoreleasePool::instance().drain();
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputTest, ListenerChangesInsideCallbacksAreSafe)
{
    auto* self = EventListenerTouchOneByOne::create();
    Node* n = Node::create();
    layer->addChild(n, 1);
    int calls = 0;
    self->onTouchBegan = [&, self](Touch*, Event*) {
        ++calls;
        layer->eventDispatcher()->removeEventListener(self);
        auto* added = EventListenerTouchOneByOne::create();
        added->onTouchBegan = [&](Touch*, Event*) { ++calls; return false; };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(added, n);
        return false;
    };
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(self, n);
    touch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(calls, 1);  // the new listener waits for the next touch; the layer still gets this one
    EXPECT_EQ(seen.size(), 1u);
    touch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(calls, 2);
}

TEST_F(InputTest, KeysReachEveryRunningKeyboardListenerFrontFirst)
{
    std::vector<std::string> keys;
    auto listen = [&](Node* node, const std::string& name) {
        auto* k = EventListenerKeyboard::create();
        k->onKeyReleased = [&keys, name](KeyCode code, Event*) {
            if (code == KeyCode::Back) keys.push_back(name);
        };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(k, node);
    };
    Node* child = Node::create();
    layer->addChild(child);
    listen(layer, "layer");
    listen(child, "child");
    Node* detached = Node::create();
    detached->retain();
    listen(detached, "detached");  // not running: skipped
    director()->handleKey(KeyCode::Back, true);
    director()->handleKey(KeyCode::Back, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"child", "layer"}));
    detached->release();
}

// Paused (the game in the background) the screen takes no touches and no keys; resumed,
// it takes them again.
TEST_F(InputTest, APausedLoopTakesNoTouchesAndNoKeys)
{
    std::vector<KeyCode> keys;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode code, Event*) { keys.push_back(code); };
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(k, layer);
    director()->stopAnimation();
    tap(200, 200);
    director()->handleKey(KeyCode::Back, false);
    EXPECT_EQ(seen, std::vector<std::string>{});
    EXPECT_EQ(keys, std::vector<KeyCode>{});
    director()->startAnimation();
    tap(200, 200);
    director()->handleKey(KeyCode::Back, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"layer began 200,200", "layer ended 200,200"}));
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});
}

// A listener that stops the event keeps it from every listener after it, at a touch's
// begin, at its end and for a key; without the stop they all see it.
TEST_F(InputTest, StoppingAnEventKeepsItFromTheListenersBehind)
{
    const struct {
        const char* when;  // "began", "ended" or "key"
        bool stop;
        std::vector<std::string> expected;
    } cases[] = {
        {"began", true, {"front began"}},
        {"began", false, {"front began", "middle began", "layer began 10,10", "layer ended 10,10"}},
        {"ended", true, {"front began", "middle began", "layer began 10,10", "front ended"}},
        {"ended", false,
         {"front began", "middle began", "layer began 10,10", "front ended", "middle ended", "layer ended 10,10"}},
        {"key", true, {"front key"}},
        {"key", false, {"front key", "middle key"}},
    };
    for (const auto& c : cases) {
        const std::string when = c.when;
        Node* front = Node::create();
        Node* middle = Node::create();
        layer->addChild(front, 2);
        layer->addChild(middle, 1);
        auto* f = EventListenerTouchOneByOne::create();
        f->onTouchBegan = [&, when, stop = c.stop](Touch*, Event* e) {
            seen.push_back("front began");
            if (when == "began" && stop) e->stopPropagation();
            return when == "ended";  // claims only to see the end
        };
        f->onTouchEnded = [&, stop = c.stop](Touch*, Event* e) {
            seen.push_back("front ended");
            if (stop) e->stopPropagation();
        };
        auto* m = EventListenerTouchOneByOne::create();
        m->onTouchBegan = [&, when](Touch*, Event*) {
            seen.push_back("middle began");
            return when == "ended";
        };
        m->onTouchEnded = [&](Touch*, Event*) { seen.push_back("middle ended"); };
        auto* fk = EventListenerKeyboard::create();
        fk->onKeyPressed = [&, stop = c.stop](KeyCode, Event* e) {
            seen.push_back("front key");
            if (stop) e->stopPropagation();
        };
        auto* mk = EventListenerKeyboard::create();
        mk->onKeyPressed = [&](KeyCode, Event*) { seen.push_back("middle key"); };
        EventDispatcher* d = layer->eventDispatcher();
        d->addEventListenerWithSceneGraphPriority(f, front);
        d->addEventListenerWithSceneGraphPriority(m, middle);
        d->addEventListenerWithSceneGraphPriority(fk, front);
        d->addEventListenerWithSceneGraphPriority(mk, middle);
        seen.clear();
        if (when == "key")
            director()->handleKey(KeyCode::Space, true);
        else
            tap(10, 10);
        EXPECT_EQ(seen, c.expected) << when << " stop " << c.stop;
        front->removeFromParent();
        middle->removeFromParent();
    }
}

// A listener added twice is still one listener.
TEST_F(InputTest, AListenerAddedTwiceHearsEachEventOnce)
{
    Node* n = Node::create();
    layer->addChild(n, 1);
    int began = 0, keys = 0;
    auto* t = EventListenerTouchOneByOne::create();
    t->onTouchBegan = [&](Touch*, Event*) { return ++began, false; };
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    EventDispatcher* d = layer->eventDispatcher();
    d->addEventListenerWithSceneGraphPriority(t, n);
    d->addEventListenerWithSceneGraphPriority(t, n);
    d->addEventListenerWithSceneGraphPriority(t, layer);  // already registered: ignored
    d->addEventListenerWithSceneGraphPriority(k, n);
    d->addEventListenerWithSceneGraphPriority(k, n);
    tap(10, 10);
    director()->handleKey(KeyCode::A, true);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(t->node(), n);
    d->removeEventListener(t);
    EXPECT_EQ(t->node(), nullptr);
    tap(10, 10);
    EXPECT_EQ(began, 1);
}

// A touch whose end never came: a new touch with the same id begins afresh, and its end
// goes to whoever claimed the new touch (nobody here), not to the old claimer.
using InputClaims = enginetest::EngineTest;

TEST_F(InputClaims, ANewBeginWithTheSameIdDropsTheOldClaim)
{
    Layer* layer = runLayer();
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { return t->location().x < 100; };  // the left strip only
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended " + std::to_string(int(t->location().x))); };
    l->onTouchCancelled = [&](Touch*, Event*) { seen.push_back("cancelled"); };
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    director()->handleTouch(TouchPhase::Began, 3, {50, 10});
    director()->handleTouch(TouchPhase::Began, 3, {500, 10});  // the first one's end was lost
    director()->handleTouch(TouchPhase::Ended, 3, {500, 10});
    EXPECT_EQ(seen, std::vector<std::string>{});
    // Ids are separate: one touch's end does not end another.
    director()->handleTouch(TouchPhase::Began, 1, {20, 10});
    director()->handleTouch(TouchPhase::Began, 2, {30, 10});
    director()->handleTouch(TouchPhase::Ended, 2, {31, 10});
    director()->handleTouch(TouchPhase::Cancelled, 1, {21, 10});
    director()->handleTouch(TouchPhase::Ended, 1, {21, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"ended 31", "cancelled"}));
}

// Of two items under the finger the front one (added later) is taken, unless it cannot
// be: hidden, disabled or squashed to nothing; then the one behind it is.
TEST_F(InputTest, TheFrontItemThatCanBeTakenWins)
{
    const struct {
        const char* what;
        void (*apply)(MenuItemImage* front);
        const char* expected;
    } cases[] = {
        {"both usable", [](MenuItemImage*) {}, "front"},
        {"front hidden", [](MenuItemImage* f) { f->setVisible(false); }, "back"},
        {"front disabled", [](MenuItemImage* f) { f->setEnabled(false); }, "back"},
        {"front scale 0", [](MenuItemImage* f) { f->setScale(0); }, "back"},
        {"front scale 0 wide", [](MenuItemImage* f) { f->setScale(0, 1); }, "back"},
        {"front moved off", [](MenuItemImage* f) { f->setPosition(600, 600); }, "back"},
    };
    for (const auto& c : cases) {
        MenuItemImage* back = item("back", {200, 200});
        MenuItemImage* front = item("front", {200, 200});
        Menu* menu = Menu::create({back, front});
        layer->addChild(menu);
        c.apply(front);
        seen.clear();
        tap(200, 200);  // the front item's position: even a squashed one's box holds it
        EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << c.what;
        menu->removeFromParent();
    }
}

// A pressed item lets go when its press can no longer end on it: the menu leaves, or a
// new touch begins before the old one's end arrived.
TEST_F(InputTest, APressedItemLetsGoWhenItsMenuLeavesOrANewTouchBegins)
{
    MenuItemImage* a = item("a", {200, 200});
    MenuItemImage* b = item("b", {400, 200});
    Menu* menu = Menu::create({a, b});
    layer->addChild(menu);
    touch(TouchPhase::Began, 200, 200);
    ASSERT_TRUE(a->isSelected());
    touch(TouchPhase::Began, 400, 200);  // the first end was lost
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(TouchPhase::Ended, 400, 200);
    EXPECT_EQ(seen, std::vector<std::string>{"b"});

    menu->retain();
    touch(TouchPhase::Began, 200, 200);
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    layer->addChild(menu);
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    EXPECT_EQ(r.textures(), (std::vector<std::string>{"btn.png", "btn.png"}));
    menu->release();
}

// Pressed, an item shows its selected picture at the item's opacity, or its normal one
// when it has none; a disabled item does nothing even when activated directly (the
// focus ring's Select).
TEST_F(InputTest, PressedPictureOpacityAndDisabledActivation)
{
    MenuItemImage* a = item("a", {200, 200});
    auto* plain = MenuItemImage::create("btn.png", "", [this](Ref* sender) {
        seen.push_back(sender ? "plain" : "plain without sender");
    });
    plain->setPosition(400, 200);
    layer->addChild(Menu::create({a, plain}));
    a->setOpacity(60);
    enginetest::RecordingRenderer r;
    touch(TouchPhase::Began, 200, 200);
    director()->drawScene(r);
    ASSERT_EQ(r.textures(), (std::vector<std::string>{"btn_on.png", "btn.png"}));
    EXPECT_EQ(r.quads[0].v[0].a, 60);
    touch(TouchPhase::Ended, 200, 200);
    touch(TouchPhase::Began, 400, 200);
    director()->drawScene(r);
    EXPECT_EQ(r.textures(), (std::vector<std::string>{"btn.png", "btn.png"}));
    touch(TouchPhase::Ended, 400, 200);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "plain"}));

    seen.clear();
    a->setEnabled(false);
    a->activate();
    plain->activate();
    EXPECT_EQ(seen, std::vector<std::string>{"plain"});
}

// Listeners of one node are tried in the order they were added.
TEST_F(InputTest, ListenersOfOneNodeKeepTheirOrder)
{
    Node* n = Node::create();
    layer->addChild(n, 1);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&order, i](Touch*, Event*) { return order.push_back(i), false; };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        auto* k = EventListenerKeyboard::create();
        k->onKeyPressed = [&order, i](KeyCode, Event*) { order.push_back(10 + i); };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    }
    tap(10, 10);
    director()->handleKey(KeyCode::Escape, true);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13}));
}

// A touch carries the point as the device gave it (top-left, y down) and in engine
// coordinates (bottom-left, y up), and its id.
TEST_F(InputTest, ATouchCarriesBothPointsAndItsId)
{
    Node* n = Node::create();
    layer->addChild(n, 1);
    std::vector<std::string> got;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got.push_back(std::to_string(t->id()) + " " + std::to_string(int(t->locationInView().x)) + "," +
                      std::to_string(int(t->locationInView().y)) + " " + std::to_string(int(t->location().x)) + "," +
                      std::to_string(int(t->location().y)));
        return false;
    };
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    for (const auto& [id, x, y] : {std::tuple{0, 10, 20}, {4, 0, 0}, {1, 768, 1024}, {2, 300, 1000}})
        director()->handleTouch(TouchPhase::Began, id, {float(x), float(y)});
    EXPECT_EQ(got, (std::vector<std::string>{"0 10,20 10,1004", "4 0,0 0,1024", "1 768,1024 768,0", "2 300,1000 300,24"}));
}
