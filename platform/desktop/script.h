#pragma once
// The runner's script: one command a line, '#' starts a comment, blank lines ignored.
// The whole script is read and checked before the first command runs, so a typo on
// line 40 does not leave half a run behind.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/input/events.h"

namespace shell {

struct ScriptCommand {
    enum class Kind { Frames, Touch, Tap, Key, KeyDown, KeyUp, Background, Foreground, Screenshot, Dump, State, Nav, Photo };
    Kind kind = Kind::Frames;
    int line = 0;
    std::uint64_t count = 0;                        // frames
    engine::TouchPhase phase = engine::TouchPhase::Began;  // touch
    float x = 0, y = 0;                             // touch, tap (view coordinates)
    engine::KeyCode key = engine::KeyCode::None;    // key, keydown, keyup
    engine::NavKey nav = engine::NavKey::Select;    // nav
    std::string file;                               // screenshot, dump ("-" = trace), photo
};

// False on the first bad line, with "script:<line>: <problem>" in `error`. A first line
// "# args: ..." is a comment too; its text after "args:" goes to `args` when given.
bool parseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error,
                 std::string* args = nullptr);

// A finite decimal number, nothing else ("12", "-3.5", "1e3"; not "1x", "inf", "0x10").
bool parseNumber(const std::string& text, float& out);

// "back", "escape", "menu", "a".."z", "space", "enter" (and "backspace").
bool keyFromName(const std::string& name, engine::KeyCode& code);
// The script's name for a key (keyFromName's inverse); null for None.
const char* keyName(engine::KeyCode code);

}  // namespace shell
