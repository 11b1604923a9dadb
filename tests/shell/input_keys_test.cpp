// Which keys and controller buttons reach the game and which move the focus ring, as
// the window and the browser get them from SDL (both shells read input through
// SdlInput): only the back keys become the game's keys (each opens the exit box);
// arrows, Enter and Space go to the ring; everything else goes nowhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/sdl/sdl_input.h"

namespace {

using engine::KeyCode;
using engine::NavKey;

struct Seen {
    std::vector<std::pair<KeyCode, bool>> keys;
    std::vector<std::pair<NavKey, bool>> navs;
};

void listen(engine::SdlInput& input, Seen& seen)
{
    input.onKey = [&seen](KeyCode code, bool pressed) { seen.keys.emplace_back(code, pressed); };
    input.onNavigate = [&seen](NavKey key, bool pressed) { seen.navs.emplace_back(key, pressed); };
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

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
        engine::SdlInput input;
        Seen seen;
        listen(input, seen);
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYDOWN, row.sym, row.mod), nullptr, {768, 1024}));
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYDOWN, row.sym, row.mod, 1), nullptr, {768, 1024}));  // repeat
        EXPECT_TRUE(input.handle(keyEvent(SDL_KEYUP, row.sym, row.mod), nullptr, {768, 1024}));
        using K = std::vector<std::pair<KeyCode, bool>>;
        using N = std::vector<std::pair<NavKey, bool>>;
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
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "no mapping for the virtual pad";

    Seen seen;
    {
        engine::SdlInput input;
        listen(input, seen);
        auto pump = [&input] {
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) input.handle(e, nullptr, {768, 1024});
        };
        pump();  // the "device added" event: SdlInput opens the pad
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr) << "SdlInput did not open the controller";
        const SDL_GameControllerButton presses[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
                                                    SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK};
        for (SDL_GameControllerButton b : presses) {
            SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
            pump();
            SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
            pump();
        }
    }
    SDL_JoystickDetachVirtual(index);
    SDL_Quit();

    using N = std::vector<std::pair<NavKey, bool>>;
    EXPECT_EQ(seen.navs, (N{{NavKey::Right, true}, {NavKey::Right, false}, {NavKey::Down, true}, {NavKey::Down, false},
                            {NavKey::Left, true}, {NavKey::Left, false}, {NavKey::Up, true}, {NavKey::Up, false},
                            {NavKey::Select, true}, {NavKey::Select, false}}));
    using K = std::vector<std::pair<KeyCode, bool>>;
    EXPECT_EQ(seen.keys, (K{{KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::Back, true}, {KeyCode::Back, false}}));
}

}  // namespace
