/*
 * Reads a runner script, one command to a line, into a list of ScriptCommand, and holds the number
 * and key-name conversions the recorder relies on when writing such a script. Each line loses
 * everything from '#' on and is split into words; the first word picks a branch that checks the
 * argument count, then the values, and fills in the command. The first problem ends the parse with
 * an error naming the line, and commands read before it stay in the caller's list.
 */
#include "platform/desktop/script.h"

#include <cmath>
#include <istream>
#include <sstream>

#include "engine/core/bounded_text.h"

namespace shell {

namespace {

// More frames than this in one command is surely a typo (about 46 hours of play).
constexpr std::uint64_t kMaxFrames = 10000000;

bool parseCount(const std::string& text, std::uint64_t& out)
{
    return engine::parseDigits(text, 9, out) && out <= kMaxFrames;
}

// Any run of white space separates words, so there are no empty ones, and the carriage return of a
// CRLF line disappears as well.
std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

bool parseNumber(const std::string& text, float& out)
{
    double value = 0;
    // The limit is checked on the double, before narrowing, and `out` is left alone on failure.
    // Values within it are still rounded to a float: 16777217 becomes 16777216.
    if (!engine::parseDecimal(text, value) || std::fabs(value) > 1e9) return false;
    out = float(value);
    return true;
}

// Has to accept each name that keyName returns, or a recorded key could not be replayed. `code` is
// unchanged when the name is unknown.
bool keyFromName(const std::string& name, engine::KeyCode& code)
{
    using engine::KeyCode;
    if (name == "back") code = KeyCode::Back;
    else if (name == "escape") code = KeyCode::Escape;
    else if (name == "backspace") code = KeyCode::Backspace;
    else if (name == "menu") code = KeyCode::Menu;
    else if (name == "space") code = KeyCode::Space;
    else if (name == "enter") code = KeyCode::Enter;
    else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        code = KeyCode(int(KeyCode::A) + (name[0] - 'a'));
    else return false;
    return true;
}

// The reverse of keyFromName, or null for a key that scripts cannot name. The strings are static,
// so the caller does not free them.
const char* keyName(engine::KeyCode code)
{
    using engine::KeyCode;
    static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    switch (code) {
    case KeyCode::None: return nullptr;
    case KeyCode::Back: return "back";
    case KeyCode::Escape: return "escape";
    case KeyCode::Backspace: return "backspace";
    case KeyCode::Menu: return "menu";
    case KeyCode::Space: return "space";
    case KeyCode::Enter: return "enter";
    default: {
        const int i = int(code) - int(KeyCode::A);
        // The default case receives every remaining code, not just letters, so the index needs
        // checking at both ends.
        return i >= 0 && i < 26 ? letters[i] : nullptr;
    }
    }
}

bool parseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error, std::string* args)
{
    using Kind = ScriptCommand::Kind;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Has to happen before the cut at '#' below, which would erase the arguments. For "# args:
        // --start title" the caller gets " --start title", leading blank included.
        if (line == 1 && args) {
            // "# args: ..." with any blanks around the '#'.
            const auto start = text.find_first_not_of(" \t");
            if (start != std::string::npos && text[start] == '#') {
                const auto body = text.find_first_not_of(" \t", start + 1);
                if (body != std::string::npos && text.compare(body, 5, "args:") == 0) *args = text.substr(body + 5);
            }
        }
        // The cut is made wherever the '#' stands: "dump a#b.json" names the file "a". With the
        // split at blanks, this means a file name can contain neither.
        const auto hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        const std::vector<std::string> w = words(text);
        // Blank and comment lines have already been counted, so error messages match the line
        // numbers of the file.
        if (w.empty()) continue;

        // Returns false so that a branch can set the error and leave the parse in one statement.
        auto fail = [&](const std::string& problem) {
            error = "script:" + std::to_string(line) + ": " + problem;
            return false;
        };
        auto expectArgs = [&](std::size_t n, const char* form) {
            // The command word itself is not counted: "down 10 20" has three words and matches n =
            // 2.
            if (w.size() - 1 == n) return true;
            error = "script:" + std::to_string(line) + ": expected '" + form + "'";
            return false;
        };

        ScriptCommand c;
        c.line = line;
        const std::string& name = w[0];
        if (name == "frames") {
            if (!expectArgs(1, "frames N")) return false;
            c.kind = Kind::Frames;
            if (!parseCount(w[1], c.count))
                return fail("frames: expected a count from 0 to " + std::to_string(kMaxFrames) + ", got " + engine::quoteValue(w[1]));
        } else if (name == "down" || name == "move" || name == "up" || name == "cancel" || name == "tap") {
            if (!expectArgs(2, (name + " X Y").c_str())) return false;
            c.kind = name == "tap" ? Kind::Tap : Kind::Touch;
            // A tap also ends up with Cancelled, the last choice, so check `kind` before reading
            // `phase`.
            c.phase = name == "down"   ? engine::TouchPhase::Began
                      : name == "move" ? engine::TouchPhase::Moved
                      : name == "up"   ? engine::TouchPhase::Ended
                                       : engine::TouchPhase::Cancelled;
            if (!parseNumber(w[1], c.x)) return fail(name + ": bad X " + engine::quoteValue(w[1]));
            if (!parseNumber(w[2], c.y)) return fail(name + ": bad Y " + engine::quoteValue(w[2]));
        } else if (name == "key" || name == "keydown" || name == "keyup") {
            if (!expectArgs(1, (name + " NAME").c_str())) return false;
            c.kind = name == "key" ? Kind::Key : name == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            if (!keyFromName(w[1], c.key))
                return fail(name + ": unknown key " + engine::quoteValue(w[1]) + " (back, escape, menu, a..z, space, enter)");
        } else if (name == "background" || name == "foreground" || name == "state") {
            if (!expectArgs(0, name.c_str())) return false;
            c.kind = name == "background" ? Kind::Background : name == "foreground" ? Kind::Foreground : Kind::State;
        } else if (name == "nav") {
            if (!expectArgs(1, "nav up|down|left|right|select")) return false;
            c.kind = Kind::Nav;
            const std::string& d = w[1];
            if (d == "up") c.nav = engine::NavKey::Up;
            else if (d == "down") c.nav = engine::NavKey::Down;
            else if (d == "left") c.nav = engine::NavKey::Left;
            else if (d == "right") c.nav = engine::NavKey::Right;
            else if (d == "select") c.nav = engine::NavKey::Select;
            else return fail("nav: expected up, down, left, right or select, got " + engine::quoteValue(d));
        } else if (name == "photo") {
            if (!expectArgs(1, "photo FILE")) return false;
            c.kind = Kind::Photo;
            c.file = w[1];
            if (c.file == "-") return fail("photo: needs a file name");
        } else if (name == "screenshot" || name == "dump") {
            if (!expectArgs(1, (name + " FILE").c_str())) return false;
            c.kind = name == "dump" ? Kind::Dump : Kind::Screenshot;
            c.file = w[1];
            // Of the commands that take a file, only dump accepts "-".
            if (c.kind == Kind::Screenshot && c.file == "-") return fail("screenshot: needs a file name");
        } else {
            return fail("unknown command " + engine::quoteValue(name));
        }
        // Reached only after all checks of the branch have passed, so a half-filled command does
        // not enter the list.
        commands.push_back(std::move(c));
    }
    // getline stops the same way at the end of the input and on a read error; bad() tells them
    // apart. The line being read was not counted, so a failure after 4 lines is reported as
    // "script:5".
    if (in.bad()) {
        error = "script:" + std::to_string(line + 1) + ": read error";
        return false;
    }
    return true;
}

}  // namespace shell
