// Which keys and controller buttons reach the game and which move the focus ring, as
// the window and the browser get them from SDL (both shells read input through
// SdlInput): only the back keys become the game's keys (each opens the exit box);
// arrows, Enter and Space go to the ring; everything else goes nowhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/sdl/sdl_input.h"

namespace {

using engine::KeyCode;
using engine::NavKey;

// What the callbacks reported, in order of arrival; the bool is true for a press and false for a
// release. Keys and ring moves are kept apart, so the order between the two lists is not recorded.
struct Seen {
    std::vector<std::pair<KeyCode, bool>> keys;
    std::vector<std::pair<NavKey, bool>> navs;
};

// Both callbacks hold a reference to `seen`, so it has to outlive `input` or at least the last
// event handled.
void listen(engine::SdlInput& input, Seen& seen)
{
    input.onKey = [&seen](KeyCode code, bool pressed) { seen.keys.emplace_back(code, pressed); };
    input.onNavigate = [&seen](NavKey key, bool pressed) { seen.navs.emplace_back(key, pressed); };
}

// Fills in the type, key, modifiers and repeat flag and sets no scancode or pressed state, so a
// press is told from a release by `type` alone.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// A row fills in `game` or `nav`, never both; with both empty the key must reach neither callback.
struct KeyRow {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<KeyCode> game;  // reaches the game as this key (press and release)
    std::optional<NavKey> nav;    // or moves / presses the ring
};

TEST(InputKeys, OnlyTheBackKeysReachTheGame)
{
    const KeyRow rows[] = {
        {"Escape", SDLK_ESCAPE, KMOD_NONE, KeyCode::Escape, {}},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, KeyCode::Backspace, {}},
        {"Android / browser back", SDLK_AC_BACK, KMOD_NONE, KeyCode::Back, {}},
        {"Up", SDLK_UP, KMOD_NONE, {}, NavKey::Up},
        {"Down", SDLK_DOWN, KMOD_NONE, {}, NavKey::Down},
        {"Left", SDLK_LEFT, KMOD_NONE, {}, NavKey::Left},
        {"Right", SDLK_RIGHT, KMOD_NONE, {}, NavKey::Right},
        {"keypad 8, no Num Lock", SDLK_KP_8, KMOD_NONE, {}, NavKey::Up},
        {"keypad 8, Num Lock", SDLK_KP_8, KMOD_NUM, {}, {}},
        {"Enter", SDLK_RETURN, KMOD_NONE, {}, NavKey::Select},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, {}, NavKey::Select},
        {"Space", SDLK_SPACE, KMOD_NONE, {}, NavKey::Select},
        {"Alt+Enter (the window's)", SDLK_RETURN, KMOD_LALT, {}, {}},
        {"a", SDLK_a, KMOD_NONE, {}, {}},
        {"s", SDLK_s, KMOD_NONE, {}, {}},
        {"Ctrl+S (the photo's)", SDLK_s, KMOD_LCTRL, {}, {}},
        {"z", SDLK_z, KMOD_NONE, {}, {}},
        {"Menu", SDLK_MENU, KMOD_NONE, {}, {}},
        {"Tab", SDLK_TAB, KMOD_NONE, {}, {}},
        {"F11 (the window's)", SDLK_F11, KMOD_NONE, {}, {}},
        {"F12 (the photo's)", SDLK_F12, KMOD_NONE, {}, {}},
        {"1", SDLK_1, KMOD_NONE, {}, {}},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A new SdlInput for each row, so a key held or remembered in one row cannot affect the
        // next.
        engine::SdlInput input;
        Seen seen;
        listen(input, seen);
        // Key events have no position to map, so no window is passed. The result must be true even
        // for keys that go nowhere, such as Tab.
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYDOWN, row.sym, row.mod), nullptr, {768, 1024}));
        // The same key with the repeat flag set. The expected lists below hold a single press, so
        // a held key that reported its repeats would fail here.
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYDOWN, row.sym, row.mod, 1), nullptr, {768, 1024}));  // repeat
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYUP, row.sym, row.mod), nullptr, {768, 1024}));
        using K = std::vector<std::pair<KeyCode, bool>>;
        using N = std::vector<std::pair<NavKey, bool>>;
        // Escape, for example, expects (Escape, true), (Escape, false) and no ring moves, while
        // "a" expects two empty lists.
        const K keys = row.game ? K{{*row.game, true}, {*row.game, false}} : K{};
        const N navs = row.nav ? N{{*row.nav, true}, {*row.nav, false}} : N{};
        EXPECT_EQ(seen.keys, keys);
        EXPECT_EQ(seen.navs, navs);
    }
}

// A controller made by SDL's virtual joystick, opened by SdlInput as it is plugged in:
// the D-pad and A go to the ring, B and Back are the back key, others nothing.
TEST(InputKeys, ControllerThroughAVirtualJoystick)
{
    // SDL can drop joystick presses while no window of the program has the focus, so the hint is
    // set before the joystick code starts.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // One bit for each button, all set: a count of 3 would give binary 111. The axis mask is built
    // the same way. With every button present, the pad's button numbers match SDL's controller
    // button numbers, which the presses below rely on.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    // Gives the device index, negative on failure. An index is not an instance ID, hence the
    // conversion further down.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "no mapping for the virtual pad";

    // Declared outside the block so that the reports can still be compared after SdlInput is gone.
    Seen seen;
    {
        // The inner block ends the life of SdlInput before the joystick is detached and SDL shuts
        // down.
        engine::SdlInput input;
        listen(input, seen);
        auto pump = [&input] {
            // A virtual button's new state is only stored when set; the update turns it into
            // events, which the loop then hands to SdlInput until the queue is empty.
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) input.handle(e, nullptr, {768, 1024});
        };
        pump();  // the "device added" event: SdlInput opens the pad
        // SDL finds a joystick by instance ID only if it is already open, and the test never opens
        // it, so a non-null pointer shows that SdlInput did. The pointer is borrowed and not
        // closed here.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr) << "SdlInput did not open the controller";
        // X is the button that must do nothing: it sits among the others and has no entry in
        // either expected list.
        const SDL_GameControllerButton presses[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
                                                    SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK};
        for (SDL_GameControllerButton b : presses) {
            SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
            // Pumped between press and release: set one after the other without an update, the
            // stored state would end as released and the press would be lost.
            pump();
            SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
            pump();
        }
    }
    SDL_JoystickDetachVirtual(index);
    SDL_Quit();

    using N = std::vector<std::pair<NavKey, bool>>;
    // Five buttons, a press and a release each, make ten entries in the order pressed.
    EXPECT_EQ(seen.navs, (N{{NavKey::Right, true}, {NavKey::Right, false}, {NavKey::Down, true}, {NavKey::Down, false},
                            {NavKey::Left, true}, {NavKey::Left, false}, {NavKey::Up, true}, {NavKey::Up, false},
                            {NavKey::Select, true}, {NavKey::Select, false}}));
    using K = std::vector<std::pair<KeyCode, bool>>;
    // Two identical pairs: the first from B, the second from the Back button.
    EXPECT_EQ(seen.keys, (K{{KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::Back, true}, {KeyCode::Back, false}}));
}

}  // namespace

// A click maps to the view through the window's bars, whichever side they are on: the
// picture's corners are the view's corners, its centre the view's centre.
TEST(InputPointer, ClicksMapThroughTheBarsOnEitherSide)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The picture is the 768x1024 view scaled to fit and centred. In 1000x1024 the scale is 1 and
    // each side bar is (1000 - 768) / 2 = 116. In 384x1000 the width limits the scale to 0.5, so
    // the picture is 512 high with bars of (1000 - 512) / 2 = 244.
    const struct {
        int w, h;          // window
        int left, top;     // the picture's top-left corner in it
        int pw, ph;        // the picture's size
    } windows[] = {
        {768, 1024, 0, 0, 768, 1024},    // no bars
        {1000, 1024, 116, 0, 768, 1024},  // bars left and right
        {384, 1000, 0, 244, 384, 512},    // bars above and below, half scale
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.w) + "x" + std::to_string(w.h));
        SDL_Window* window = SDL_CreateWindow("bars", 0, 0, w.w, w.h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        engine::SdlInput input;
        std::vector<engine::Vec2> seen;
        input.onTouch = [&](engine::TouchPhase, const engine::Vec2& p) { seen.push_back(p); };
        // Top-left corner, centre and bottom-right corner. The last lies one pixel past the
        // picture, so that it maps to exactly 768,1024.
        for (const auto& [x, y] : {std::pair{w.left, w.top}, std::pair{w.left + w.pw / 2, w.top + w.ph / 2},
                                   std::pair{w.left + w.pw, w.top + w.ph}}) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            // Press and release at the same point. The release reuses the event with only its type
            // changed, and each of the two has to report one position.
            input.handle(e, window, {768, 1024});
            e.type = SDL_MOUSEBUTTONUP;
            input.handle(e, window, {768, 1024});
        }
        // Each point appears twice, for the press and the release. In the 384x1000 window the
        // centre is at 192,500, which gives 192 / 0.5 = 384 and (500 - 244) / 0.5 = 512.
        const std::vector<engine::Vec2> expected = {{0, 0}, {0, 0}, {384, 512}, {384, 512}, {768, 1024}, {768, 1024}};
        // Stops the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << i;
            EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << i;
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The game has one finger: the mouse while its left button is held, or the first finger
// down until it lifts. Mouse events SDL makes from touches, other buttons, hovering,
// other fingers and ends without a begin go nowhere.
TEST(InputPointer, TheMouseAndTheFirstFingerAreTheOneTouch)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pointer", 0, 0, 768, 1024, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Motion and button events keep their position in different members of the SDL_Event union, so
    // the type decides which is filled. `button` is ignored for motion.
    auto mouse = [](Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    };
    // Takes x and y as fractions of the window, the way SDL reports fingers, not as pixels.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // The window is the size of the view, so mouse pixels come through unchanged and a finger at
    // 0.5, 0.25 lands at 0.5 * 768 = 384 and 0.25 * 1024 = 256. In the two-finger row, finger 2 is
    // ignored until finger 1 lifts; its next press then begins a touch at 0.75 * 768 = 576.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> touches;
    } rows[] = {
        {"a left click with a drag",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 30, 40), mouse(SDL_MOUSEBUTTONUP, 50, 60)},
         {"began 10,20", "moved 30,40", "ended 50,60"}},
        {"hovering", {mouse(SDL_MOUSEMOTION, 30, 40)}, {}},
        {"right and middle buttons",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_MIDDLE), mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_MIDDLE)},
         {}},
        {"a right button while the left is held",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEBUTTONUP, 11, 21, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONUP, 12, 22)},
         {"began 10,20", "ended 12,22"}},
        {"a second press before the release", {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEBUTTONDOWN, 15, 25)},
         {"began 10,20"}},
        {"a release without a press", {mouse(SDL_MOUSEBUTTONUP, 10, 20)}, {}},
        {"mouse events made from a touch",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEMOTION, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"a finger, in 0..1 of the window",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f),
          finger(SDL_FINGERUP, 7, 1.0f, 1.0f)},
         {"began 384,256", "moved 192,768", "ended 768,1024"}},
        {"a second finger while the first is down",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), finger(SDL_FINGERUP, 2, 0.2f, 0.2f),
          finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f), finger(SDL_FINGERUP, 1, 0.25f, 0.5f),
          finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f)},
         {"began 384,512", "moved 192,512", "ended 192,512", "began 576,512"}},
        {"a finger that lifts without going down", {finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::SdlInput input;
        std::vector<std::string> seen;
        input.onTouch = [&](engine::TouchPhase phase, const engine::Vec2& p) {
            const char* name = phase == engine::TouchPhase::Began   ? "began "
                               : phase == engine::TouchPhase::Moved ? "moved "
                               : phase == engine::TouchPhase::Ended ? "ended "
                                                                    : "cancelled ";
            // Rounded to whole pixels before comparing, so small float errors in the mapping do
            // not change the text.
            seen.push_back(name + std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))));
        };
        // Events that produce no touch must still return true, as hovering does.
        for (const SDL_Event& e : row.events) EXPECT_TRUE(input.handle(e, window, {768, 1024}));
        EXPECT_EQ(seen, row.touches);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With Num Lock on, the keypad's arrows are digits and leave the ring alone.
TEST(InputKeys, KeypadArrowsFollowNumLock)
{
    const struct {
        SDL_Keycode sym;
        NavKey nav;
    } rows[] = {{SDLK_KP_8, NavKey::Up}, {SDLK_KP_2, NavKey::Down}, {SDLK_KP_4, NavKey::Left}, {SDLK_KP_6, NavKey::Right}};
    for (const auto& row : rows) {
        // Shift held together with Num Lock is tried too: the keypad key must still be left alone.
        for (const Uint16 mod : {Uint16(KMOD_NONE), Uint16(KMOD_NUM), Uint16(KMOD_NUM | KMOD_LSHIFT)}) {
            // Starts as Select, which no row expects, so a call that returned true without setting
            // the key would be caught.
            NavKey nav = NavKey::Select;
            const bool taken = engine::navKeyFromSdl(row.sym, mod, nav);
            EXPECT_EQ(taken, mod == KMOD_NONE) << row.sym << " mod " << mod;
            if (taken) {
                EXPECT_EQ(nav, row.nav) << row.sym;
            }
        }
    }
    // The arrow keys themselves move the ring whatever Num Lock says.
    for (const SDL_Keycode sym : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) {
        // Left unset because only the return value is checked here.
        NavKey nav;
        EXPECT_TRUE(engine::navKeyFromSdl(sym, KMOD_NUM, nav)) << sym;
    }
}
