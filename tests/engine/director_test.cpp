/*
 * Checks the director's frame loop: how scenes are run, replaced and ended, how the flip and the
 * fade draw and block input, and which frames draw at all. A test builds scenes, asks for a change
 * and steps time with frames(), because a replace or an end takes hold in the next frame and not
 * in the call. It then reads the director's state, the trace lines, or the quads a
 * RecordingRenderer collected. Objects looked at after their scene is gone are retained first.
 * Loops over cases purge the director and call SetUp again, so that no case inherits the scenes of
 * the one before.
 */
#include "support.h"

using namespace engine;
using DirectorTest = enginetest::EngineTest;

// Screen layers as the game names them.
class HelloWorld : public Layer {
public:
    // This is the name the director's trace lines show, as in "run HelloWorld".
    [[nodiscard]] std::string screenName() const override { return "HelloWorld"; }
    static HelloWorld* create()
    {
        auto* l = new HelloWorld();
        l->init();
        // Hands the reference from new to the pool. The caller owns nothing and has to add the
        // layer to a parent, or retain it, before the pool drains.
        return autoreleased(l);
    }
};
class Selection : public Layer {
public:
    [[nodiscard]] std::string screenName() const override { return "Selection"; }
    static Selection* create()
    {
        auto* l = new Selection();
        l->init();
        return autoreleased(l);
    }
};

namespace {
// Builds a scene around one layer of type L and can pass that layer out. The pointer is borrowed
// from the scene, so a test that needs the layer for longer retains it.
template <class L>
Scene* screen(L** layer = nullptr)
{
    Scene* s = Scene::create();
    s->addChild(Node::create());  // not a layer: skipped when naming the screen
    L* l = L::create();
    s->addChild(l);
    if (layer) *layer = l;
    return s;
}
}  // namespace

TEST_F(DirectorTest, TraceLinesOfTheFrameLoop)
{
    director()->setDisplayStats(false);
    director()->setAnimationInterval(1.0 / 60.0);
    director()->runWithScene(screen<HelloWorld>());
    // One frame takes the trace's number from 0 to 1, which is why the lines of the calls below
    // start with 1.
    director()->mainLoop(1.0f / 60);
    director()->replaceScene(TransitionFlipX::create(1.0f, screen<Selection>()));
    // Comes before a frame has run and supersedes the flip, yet both are in the trace: a line is
    // written when a replace is asked for, not when it happens.
    director()->replaceScene(TransitionFade::create(0.5f, screen<HelloWorld>()));
    director()->stopAnimation();
    director()->startAnimation();
    director()->end();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0 director stats off", "0 director interval 0.016666666666666666", "0 director run HelloWorld",
                         "1 director replace Selection flipx 1", "1 director replace HelloWorld fade 0.5",
                         "1 director pause", "1 director resume", "1 director end"}));
    // end() only asks; the loop finishes in the next frame.
    EXPECT_FALSE(director()->hasEnded());
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->runningScene(), nullptr);
    EXPECT_EQ(Trace::frame(), 2u);
}

TEST_F(DirectorTest, ReplaceTakesEffectNextFrameAndReleasesTheOldScene)
{
    Scene* first = screen<HelloWorld>();
    director()->runWithScene(first);
    frames(1);
    // Keeps the scene alive so it can be examined after the director has let go of it.
    first->retain();
    Scene* second = screen<Selection>();
    director()->replaceScene(second);
    // The call leaves the running scene in place, so whatever runs between the call and the next
    // frame still finds the old scene.
    EXPECT_EQ(director()->runningScene(), first);
    frames(1);
    EXPECT_EQ(director()->runningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->referenceCount(), 1u);  // only ours left
    first->release();
}

TEST_F(DirectorTest, TransitionRunsTheIncomingSceneAndBlocksInput)
{
    Selection* incomingLayer = nullptr;
    HelloWorld* outgoingLayer = nullptr;
    director()->runWithScene(screen<HelloWorld>(&outgoingLayer));
    int touches = 0, keys = 0, ended = 0;
    auto* t = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and only a listener that claimed it is told of its end.
    // Without the claim, ended would stay 0 below whether or not input was blocked.
    t->onTouchBegan = [&](Touch*, Event*) { ++touches; return true; };
    t->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    director()->eventDispatcher()->addEventListenerWithSceneGraphPriority(t, outgoingLayer);
    director()->eventDispatcher()->addEventListenerWithSceneGraphPriority(k, outgoingLayer);

    director()->handleTouch(TouchPhase::Began, 0, {10, 10});  // claimed: touches == 1
    Scene* incoming = screen<Selection>(&incomingLayer);
    // Half a second, so the move is over while the 1 s flip is still going on.
    incomingLayer->runAction(MoveTo::create(0.5f, {100, 0}));
    director()->replaceScene(TransitionFlipX::create(1.0f, incoming));
    // This frame puts the transition in place and also advances it by a first step.
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_TRUE(outgoingLayer->isRunning());  // still drawn until the end
    // A touch held since before the flip does not end on the screen that is going.
    director()->handleTouch(TouchPhase::Ended, 0, {10, 10});
    director()->handleTouch(TouchPhase::Began, 0, {10, 10});
    director()->handleKey(KeyCode::Back, true);
    // The 1 is the touch from before the flip; neither the new touch nor the key got through.
    EXPECT_EQ(touches + keys, 1);
    EXPECT_EQ(ended, 0);
    // With the frame above this makes 30 steps of 1/60 s, or 0.5 s: the move is complete and the
    // flip is at its middle.
    frames(29);
    EXPECT_EQ(incomingLayer->position(), Vec2(100, 0));  // its actions ran during the flip

    enginetest::RecordingRenderer r;
    // r is a local, so the director has to be given nullptr again before r goes away.
    director()->setRenderer(&r);
    // Brings the flip to 60 steps, its full second, so it ends in the last of these frames.
    frames(30);
    director()->setRenderer(nullptr);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->runningScene(), incoming);
    EXPECT_EQ(director()->runningScene()->screenName(), "Selection");
}

TEST_F(DirectorTest, NewestReplaceDuringATransitionWinsAndNothingDangles)
{
    // Variant 0 interrupts the flip with a plain scene, variant 1 with another transition.
    for (int variant = 0; variant < 2; ++variant) {
        director()->runWithScene(screen<HelloWorld>());
        frames(1);
        Scene* a = director()->runningScene();
        // The test holds one reference each to a, b and c, so a count of 1 later means that
        // nothing else holds the scene.
        a->retain();
        Scene* b = screen<Selection>();
        b->retain();
        director()->replaceScene(TransitionFlipX::create(1.0f, b));
        // 10 of the flip's 60 frames, so the next replace arrives in the middle of it.
        frames(10);
        ASSERT_TRUE(director()->isInTransition());
        Scene* c = screen<HelloWorld>();
        c->retain();
        director()->replaceScene(variant == 0 ? static_cast<Scene*>(c) : TransitionFade::create(0.5f, c));
        frames(1);
        EXPECT_FALSE(a->isRunning());
        EXPECT_EQ(a->referenceCount(), 1u);
        EXPECT_TRUE(c->isRunning());
        // In variant 1 the fade starts from b, which may go on running until the fade is over, so
        // b is checked there only after the frames below.
        if (variant == 0) {
            EXPECT_FALSE(b->isRunning());
        }
        // More than the 30 frames the 0.5 s fade takes.
        frames(40);
        EXPECT_EQ(director()->runningScene(), c);
        EXPECT_FALSE(b->isRunning());
        EXPECT_EQ(b->referenceCount(), 1u);
        a->release();
        b->release();
        c->release();
        director()->purge();
        SetUp();
    }
}

TEST_F(DirectorTest, StoppedLoopCountsFramesOnly)
{
    director()->runWithScene(screen<HelloWorld>());
    Node* n = Node::create();
    director()->runningScene()->addChild(n);
    n->runAction(MoveTo::create(0.1f, {50, 0}));
    enginetest::RecordingRenderer r;
    director()->setRenderer(&r);
    director()->stopAnimation();
    // The move needs 6 frames, so 10 would have finished it if actions ran while the loop is
    // stopped.
    frames(10);
    director()->setRenderer(nullptr);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    EXPECT_EQ(director()->frameCount(), 10u);
    director()->startAnimation();
    // Six frames are the move's whole 0.1 s. It starts only now, and the time spent stopped is not
    // made up.
    frames(6);
    EXPECT_EQ(n->position(), Vec2(50, 0));
}

TEST_F(DirectorTest, StartApplicationRunsTheEntryThenAttributesThenLaunch)
{
    struct App : Application {
        bool onLaunch() override
        {
            log("launched");
            return true;
        }
        void initGLContextAttrs() override { GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
        void onBackground() override { log("bg"); }
    };
    // Static, so the entry lambda can set it without capturing anything.
    static App* app = nullptr;
    EXPECT_TRUE(startApplication([](void*, void*) { app = new App(); }, nullptr, nullptr));
    enterBackground();
    enterForeground();
    // The trace line comes before the application's own handler, as "app background" stands ahead
    // of "log bg". App does not override onForeground, so that line has nothing after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 app glattrs 8 8 8 8 24 8", "0 app launch", "0 log launched",
                                               "0 app background", "0 log bg", "0 app foreground"}));
    delete app;
    EXPECT_EQ(Application::instance(), nullptr);
    // Without an entry the start is refused and reports false.
    EXPECT_FALSE(startApplication(nullptr, nullptr, nullptr));
}

TEST_F(DirectorTest, TransitionsDrawTheOutgoingThenTheIncomingScene)
{
    decoder.sizes = {{"out.png", {768, 1024}}, {"in.png", {768, 1024}}};
    auto withPicture = [](const char* file) {
        Scene* s = screen<HelloWorld>();
        Sprite* p = Sprite::create(file);
        // The middle of 768 x 1024, so a picture of that size covers the view exactly.
        p->setPosition(384, 512);
        s->addChild(p);
        return s;
    };
    struct Case {
        bool fade;
        int frame;                 // of 60 (1 s)
        const char* picture;
        // The flip narrows the picture by the cosine of its angle. Frame 15 is halfway through the
        // first half, which is 45 degrees, and 768 * 0.7071 is about 543. Frame 45 is the mirror
        // image, with the incoming picture half opened.
        float width;               // drawn width of the picture
        // The cover rises from 0 to 255 in the first half and falls back in the second. At frame
        // 15 it is halfway up, 127.5, which becomes 128; at frame 30 it is full and the picture
        // beneath has changed to the incoming one.
        int black;                 // alpha of the fade's black cover, -1: none
    } cases[] = {
        {false, 15, "out.png", 768 * 0.70710678f, -1},
        {false, 45, "in.png", 768 * 0.70710678f, -1},
        {true, 15, "out.png", 768, 128},
        {true, 30, "in.png", 768, 255},
        {true, 45, "in.png", 768, 128},
    };
    for (const Case& c : cases) {
        director()->runWithScene(withPicture("out.png"));
        frames(1);
        Scene* in = withPicture("in.png");
        director()->replaceScene(c.fade ? static_cast<Scene*>(TransitionFade::create(1.0f, in))
                                        : TransitionFlipX::create(1.0f, in));
        // The frame that carries out the replace counts as the first step, so 15 frames mean 15
        // steps, or 0.25 s.
        frames(c.frame);
        enginetest::RecordingRenderer r;
        director()->drawScene(r);
        // The fade's cover is a quad of its own, drawn after the picture and therefore on top of
        // it.
        ASSERT_EQ(r.quads.size(), c.black < 0 ? 1u : 2u) << c.frame;
        EXPECT_EQ(r.quads[0].texture, c.picture) << c.frame;
        EXPECT_NEAR(r.quads[0].v[1].x - r.quads[0].v[0].x, c.width, 0.5) << c.frame;
        EXPECT_NEAR((r.quads[0].v[0].x + r.quads[0].v[1].x) / 2, 384, 0.5);  // about the centre
        if (c.black >= 0) {
            // An empty name is a quad without a texture, a plain coloured area.
            EXPECT_EQ(r.quads[1].texture, "");
            EXPECT_NEAR(r.quads[1].v[0].a, c.black, 1) << c.frame;
        }
        director()->purge();
        SetUp();
    }
}

// However a transition ends (played out, cut short by the director's end, or purged),
// only the scene it shows is left running, and the scene it left has no actions left.
TEST_F(DirectorTest, EveryEndOfATransitionLeavesNothingOfTheOldSceneRunning)
{
    const struct {
        const char* how;
        // Counted from 10 frames into a fade of 30, so 40 more outlast it. For the director's end
        // the one frame added in the loop is enough.
        int framesAfter;
        bool end;
        bool incomingRuns;
    } cases[] = {
        {"played out", 40, false, true},
        {"director end halfway", 0, true, false},
    };
    for (const auto& c : cases) {
        HelloWorld* outLayer = nullptr;
        Selection* inLayer = nullptr;
        director()->runWithScene(screen<HelloWorld>(&outLayer));
        frames(1);
        Scene* out = director()->runningScene();
        out->retain();
        // Never finishes by itself, so finding no running actions later can only come from the
        // cleanup.
        outLayer->runAction(RepeatForever::create(MoveTo::create(0.1f, {5, 5})));
        Scene* in = screen<Selection>(&inLayer);
        in->retain();
        director()->replaceScene(TransitionFade::create(0.5f, in));
        frames(10);
        ASSERT_TRUE(director()->isInTransition()) << c.how;
        if (c.end) director()->end();
        frames(c.framesAfter + 1);
        EXPECT_FALSE(out->isRunning()) << c.how;
        EXPECT_FALSE(outLayer->isRunning()) << c.how;
        EXPECT_EQ(outLayer->numberOfRunningActions(), 0u) << c.how;
        EXPECT_EQ(in->isRunning(), c.incomingRuns) << c.how;
        EXPECT_EQ(inLayer->isRunning(), c.incomingRuns) << c.how;
        // The one reference is the test's own; neither the transition nor the director has kept
        // the scene.
        EXPECT_EQ(out->referenceCount(), 1u) << c.how;
        out->release();
        in->release();
        director()->purge();
        SetUp();
    }
}

// Frames whose deltas sum to a hair under the duration still end it on time.
TEST_F(DirectorTest, ATransitionEndsInTheFrameItsTimeIsUp)
{
    const struct {
        float dt;
        // A step that does not divide the second ends with the frame that passes it: 0.3 s gives
        // 0.9 after three frames, so the fourth ends it.
        int frames;  // advances to the end of a 1 s transition
    } cases[] = {{1.0f / 60, 60}, {1.0f / 3, 3}, {0.01f, 100}, {0.25f, 4}, {0.3f, 4}, {1.0f / 61, 61}, {1.0f / 41, 41}};
    for (const auto& c : cases) {
        director()->runWithScene(screen<HelloWorld>());
        frames(1);
        director()->replaceScene(TransitionFlipX::create(1.0f, screen<Selection>()));
        frames(c.frames - 1, c.dt);  // the first advance is in the replace's frame
        // One frame before the end the transition must still be on, so too generous a tolerance
        // would fail here.
        EXPECT_TRUE(director()->isInTransition()) << c.dt;
        frames(1, c.dt);
        EXPECT_FALSE(director()->isInTransition()) << c.dt;
        EXPECT_EQ(director()->runningScene()->screenName(), "Selection") << c.dt;
        director()->purge();
        SetUp();
    }
}

// The fade's black cover spans the whole view and darkens to full black at the middle.
TEST_F(DirectorTest, TheFadesCoverSpansTheViewAndRoundsItsAlpha)
{
    // A view of other proportions than 768 x 1024, so a cover of fixed size would not meet the
    // corners checked below.
    director()->setOpenGLView(new GLView("test", {600, 1000}, {}));
    // The director holds its own reference to the view, so the one from new is given back at once.
    director()->openGLView()->release();
    const struct {
        int quarter;  // of a 1 s fade, in 0.25 s frames
        // One quarter in, the cover is halfway to black: 255 * 0.5 = 127.5, rounded up to 128 and
        // not cut to 127.
        int alpha;
    } cases[] = {{1, 128}, {2, 255}, {3, 128}};
    for (const auto& c : cases) {
        director()->runWithScene(screen<HelloWorld>());
        frames(1);
        director()->replaceScene(TransitionFade::create(1.0f, screen<Selection>()));
        frames(c.quarter, 0.25f);
        enginetest::RecordingRenderer r;
        director()->drawScene(r);
        // The layers draw nothing themselves, so the only quad is the cover.
        ASSERT_EQ(r.quads.size(), 1u) << c.quarter;
        const enginetest::Quad& q = r.quads[0];
        const Size view = director()->visibleSize();
        const Vec2 o = director()->visibleOrigin();
        const Vec2 corners[4] = {{o.x, o.y}, {o.x + view.width, o.y}, {o.x + view.width, o.y + view.height},
                                 {o.x, o.y + view.height}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(q.v[i].x, corners[i].x) << c.quarter << " corner " << i;
            EXPECT_FLOAT_EQ(q.v[i].y, corners[i].y) << c.quarter << " corner " << i;
            EXPECT_EQ(q.v[i].a, c.alpha) << c.quarter;
            EXPECT_EQ(q.v[i].r + q.v[i].g + q.v[i].b, 0);
        }
        director()->purge();
        SetUp();
        // SetUp has just run for the next case, so the 600 x 1000 view is installed again after
        // it.
        director()->setOpenGLView(new GLView("test", {600, 1000}, {}));
        director()->openGLView()->release();
    }
}

// Asking for the scene already running changes nothing; running a second scene is a
// replace; ending drops a scene still waiting to run.
TEST_F(DirectorTest, ReplacingWithItselfRunningASecondOrEndingWithOneWaiting)
{
    HelloWorld* layer = nullptr;
    Scene* first = screen<HelloWorld>(&layer);
    first->retain();  // looked at after it is replaced
    director()->runWithScene(first);
    int touches = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // Counts the touch and returns false, the value after the comma, so the touch is not claimed.
    l->onTouchBegan = [&](Touch*, Event*) { return ++touches, false; };
    director()->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    layer->runAction(MoveTo::create(1.0f, {100, 0}));
    frames(1, 0.25f);
    director()->replaceScene(first);
    frames(1, 0.25f);
    EXPECT_EQ(director()->runningScene(), first);
    EXPECT_TRUE(layer->isRunning());
    // 25 after the first quarter second and 50 after the second. Had the replace cleaned the scene
    // up, the move would have stopped at 25.
    EXPECT_NEAR(layer->position().x, 50, 1e-3);
    director()->handleTouch(TouchPhase::Began, 0, {10, 10});
    // A single count shows that the listener is still registered, and not twice.
    EXPECT_EQ(touches, 1);

    Selection* waitingLayer = nullptr;
    Scene* second = screen<Selection>(&waitingLayer);
    // With a scene already running this waits for the next frame, just like a replace.
    director()->runWithScene(second);
    EXPECT_EQ(director()->runningScene(), first);
    frames(1);
    EXPECT_EQ(director()->runningScene(), second);
    EXPECT_FALSE(first->isRunning());
    first->release();

    Selection* neverLayer = nullptr;
    Scene* never = screen<Selection>(&neverLayer);
    // The scene will be dropped without ever running, and the layer would go with it.
    neverLayer->retain();
    neverLayer->runAction(MoveTo::create(1.0f, {10, 0}));
    director()->replaceScene(never);
    // No frame lies between the replace and the end, so the scene is still waiting when the loop
    // finishes. Its action must go all the same.
    director()->end();
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_FALSE(neverLayer->isRunning());
    EXPECT_EQ(neverLayer->numberOfRunningActions(), 0u);
    neverLayer->release();
}

// Of two replaces before a frame the later wins; the earlier, which never ran, lets go
// of what it had started.
TEST_F(DirectorTest, AReplaceSupersededBeforeItRanIsCleanedUp)
{
    director()->runWithScene(screen<HelloWorld>());
    frames(1);
    Selection* supersededLayer = nullptr;
    Scene* superseded = screen<Selection>(&supersededLayer);
    supersededLayer->retain();
    // Started on a layer that never runs, so no exit from a running state can stop it; the
    // superseded scene needs a cleanup of its own.
    supersededLayer->runAction(MoveTo::create(1.0f, {10, 0}));
    Scene* later = screen<HelloWorld>();
    director()->replaceScene(superseded);
    director()->replaceScene(later);
    frames(1);
    EXPECT_EQ(director()->runningScene(), later);
    EXPECT_FALSE(supersededLayer->isRunning());
    EXPECT_EQ(supersededLayer->numberOfRunningActions(), 0u);
    supersededLayer->release();
}

TEST_F(DirectorTest, StatsLinesAndTheStoppedLoopDrawsNothing)
{
    director()->setDisplayStats(true);
    director()->setDisplayStats(false);
    EXPECT_EQ(channel("director"), (std::vector<std::string>{"stats on", "stats off"}));
    EXPECT_FALSE(director()->isDisplayStats());

    director()->runWithScene(screen<HelloWorld>());
    enginetest::RecordingRenderer r;
    director()->setRenderer(&r);
    frames(1);
    EXPECT_TRUE(director()->drewLastFrame());
    frames(1);
    EXPECT_FALSE(director()->drewLastFrame());  // nothing changed
    // Forces a draw even though nothing in the scene has changed since the last one.
    director()->requestRedraw();
    frames(1);
    EXPECT_TRUE(director()->drewLastFrame());
    // A redraw is pending when the loop stops, so it is the stop, and not a lack of changes, that
    // keeps the next frame from drawing.
    director()->requestRedraw();
    director()->stopAnimation();
    frames(1);
    EXPECT_FALSE(director()->drewLastFrame());
    // The first frame and the one after the first requested redraw; the unchanged frame and the
    // stopped one do not count.
    EXPECT_EQ(director()->framesDrawn(), 2u);
    director()->setRenderer(nullptr);
}
