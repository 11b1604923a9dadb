/*
 * Turns the command line, one environment variable and a script's own arguments into
 * RunnerOptions. optionTable() holds each option's form, mode and check; parseOne() reads one
 * argument against it, and parseArguments() and applyScriptArguments() loop over that, each with
 * its own filter. The command line must be parsed first, since it records in `given` the options a
 * script may no longer set. Checks that involve several options wait until the whole line is read,
 * so the order of options does not matter.
 */
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/host_methods.h"
#include "engine/core/bounded_text.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"

#ifndef DRESSUP_DEFAULT_ASSETS
// This and the macros below are fallbacks for a build that does not define them itself.
#define DRESSUP_DEFAULT_ASSETS "assets"
#endif
#ifndef DRESSUP_PROJECT_NAME
#define DRESSUP_PROJECT_NAME "dressup"
#endif
#ifndef DRESSUP_PROJECT_VERSION
#define DRESSUP_PROJECT_VERSION "0"
#endif
#ifndef DRESSUP_GAME_NAME
#define DRESSUP_GAME_NAME "Princess Wardrobe"
#endif

namespace shell {

const char* defaultAssetRoot()
{
    return DRESSUP_DEFAULT_ASSETS;
}

const char* gameName()
{
    return DRESSUP_GAME_NAME;
}

std::string versionText()
{
    return std::string(DRESSUP_PROJECT_NAME) + " " + DRESSUP_PROJECT_VERSION + "\n";
}

namespace {

// One side of WxH: 1 to 16384, no leading zero.
bool parseSide(const std::string& text, std::uint64_t& side)
{
    // A leading zero is refused, which also rules out 0 and so sets the lower bound of 1. Five
    // digits reach 99999, so 16384 is tested apart.
    return !text.empty() && text[0] != '0' && engine::parseDigits(text, 5, side) && side <= 16384;
}

bool parseSize(const std::string& text, engine::Size& size)
{
    const auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    // Split at the first x: 1080x1920 gives 1080 and 1920. Both sides are checked before `size` is
    // written, so it keeps its old value on failure.
    if (x == std::string::npos || !parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    size = {float(w), float(h)};
    return true;
}

bool parseOrigin(const std::string& text, engine::Vec2& origin)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    float x = 0, y = 0;
    if (!parseNumber(text.substr(0, comma), x) || !parseNumber(text.substr(comma + 1), y)) return false;
    origin = {x, y};
    return true;
}

const char* hostLacksHelp()
{
    // The option table keeps a bare pointer to this text, so the string is static and lives to the
    // program's end.
    static const std::string help = "leave these host methods out (" + hostMethodNames() + ")";
    return help.c_str();
}

// Adds to `names` without clearing it, so the option may be repeated and the lists add up. On an
// unknown name, those read before it stay in the set.
bool parseHostLacks(const std::string& text, std::set<std::string>& names, std::string& error)
{
    std::stringstream in(text);
    std::string name;
    bool any = false;
    while (std::getline(in, name, ',')) {
        if (!findHostMethod(name)) {
            error = "--host-lacks: unknown host method " + engine::quoteValue(name) + " (known: " + hostMethodNames() +
                    ")";
            return false;
        }
        names.insert(name);
        any = true;
    }
    // getline() gives no last empty item for a list that ends in a comma, so the comma is looked
    // for in the text itself. An empty text leaves `any` false, and back() is then not called on
    // it.
    if (!any || text.back() == ',') {
        error = "--host-lacks: expected NAME[,NAME...], got " + engine::quoteValue(text);
        return false;
    }
    return true;
}

// N[,N...]: frame numbers from 1 to 999999999.
bool parseFrames(const std::string& text, std::set<std::uint64_t>& frames)
{
    std::stringstream in(text);
    std::string one;
    // Collected apart, so `frames` is untouched on failure. A repeat counts once, "3,10,3" giving
    // 3 and 10, and a second list replaces the first.
    std::set<std::uint64_t> out;
    while (std::getline(in, one, ',')) {
        std::uint64_t n = 0;
        if (one.empty() || one[0] == '0' || !engine::parseDigits(one, 9, n)) return false;
        out.insert(n);
    }
    if (out.empty() || text.back() == ',') return false;
    frames = std::move(out);
    return true;
}

bool nonEmpty(const char* option, const std::string& v, std::string& out, std::string& error, const char* what)
{
    if (v.empty()) {
        error = std::string(option) + ": empty " + what;
        return false;
    }
    out = v;
    return true;
}

// The values index the `modes` texts in usageText(), so the order must be the same in both places.
enum Mode { Both, Window, Headless };

// One entry per option: the parser, --help and the script's "# args:" line all read it.
struct Option {
    const char* name;
    const char* value;  // the value's form in --help; null for a flag
    Mode mode;
    bool inScript;      // may be set by a script's "# args:" line
    const char* help;
    // Checks the value and stores it; false with `error` set when it is refused. A flag gets an
    // empty value. Each message starts with the option's name, which parseArguments() relies on
    // for --decode-workers.
    bool (*apply)(const std::string& value, RunnerOptions& o, std::string& error);
};

const std::vector<Option>& optionTable()
{
    // Built once and never changed, so pointers to its entries stay valid; findOption() and the
    // set of seen options depend on that. In the flags' functions the assignment itself is the
    // result: it sets the field and returns true.
    static const std::vector<Option> table = {
        {"--headless", nullptr, Headless, false, "no window, no sound device: run the script, write the trace",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.headless = true; }},
        {"--size", "WxH", Both, true, "the visible size in points the game sees (default 768x1024)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             // sizeGiven tells a chosen size from the default, even when the two are equal.
             if (parseSize(v, o.size)) return o.sizeGiven = true;
             error = "--size: expected WxH in points (e.g. 1080x1920), got " + engine::quoteValue(v);
             return false;
         }},
        {"--origin", "X,Y", Headless, true, "the visible origin the engine reports (default 0,0)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             if (parseOrigin(v, o.origin)) return true;
             error = "--origin: expected X,Y (finite numbers), got " + engine::quoteValue(v);
             return false;
         }},
        {"--script", "FILE|-", Headless, false, "the runner script to play (- for standard input)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return nonEmpty("--script", v, o.scriptPath, error, "file name");
         }},
        {"--trace", "FILE|-", Both, false, "write the trace there (- for standard output)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return nonEmpty("--trace", v, o.tracePath, error, "file name");
         }},
        {"--assets", "DIR", Both, false, "the asset folder (default: the installed one)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return nonEmpty("--assets", v, o.assets, error, "folder name");
         }},
        {"--start", "title|selection|dressup", Both, true, "the first screen (default title)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             if (v == "title" || v == "selection" || v == "dressup") {
                 o.start = v;
                 return true;
             }
             error = "--start: expected title, selection or dressup, got " + engine::quoteValue(v);
             return false;
         }},
        {"--model", "N", Both, true, "the chosen model for --start dressup (1, 2 or 3; default 1)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             // There are three models; any other number would show a dress with no one in it.
             if (v == "1" || v == "2" || v == "3") {
                 o.model = v[0] - '0';
                 return o.modelGiven = true;
             }
             error = "--model: expected 1, 2 or 3, got " + engine::quoteValue(v);
             return false;
         }},
        {"--host-lacks", "NAME[,NAME...]", Both, true,
         hostLacksHelp(),
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return parseHostLacks(v, o.hostLacks, error);
         }},
        {"--fullscreen", nullptr, Window, false, "start full screen (F11 or Alt+Enter toggles)",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.fullscreen = true; }},
        {"--stats", nullptr, Window, false, "show the frames per second in the title bar",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.stats = true; }},
        {"--always-draw", nullptr, Window, false,
         "draw every frame, even when nothing changed (to measure what skipping them saves)",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.alwaysDraw = true; }},
        {"--record", "FILE", Window, false,
         "write the session as a runner script, its last scene as FILE.dump.json",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return nonEmpty("--record", v, o.recordPath, error, "file name");
         }},
        {"--grab", "N[,N...]", Window, false,
         "write frames N (1 to 999999999) as the window shows them to grab_N.png here (a check "
         "against the runner's screenshots)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             if (parseFrames(v, o.grabFrames)) return true;
             error = "--grab: expected frame numbers N[,N...] from 1 to 999999999, got " + engine::quoteValue(v);
             return false;
         }},
        {"--realtime", nullptr, Headless, false, "start frames 1/60 s apart in wall time, as the window does",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.realtime = true; }},
        {"--frame-times", "FILE", Both, false, "one '<frame> <cpu_us> <wall_us>[ skip]' line per frame there",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             return nonEmpty("--frame-times", v, o.frameTimesPath, error, "file name");
         }},
        {"--decode-workers", "N", Both, false,
         "picture decode threads, 0 to 64 (default: the cores less one; 0: when asked for)",
         [](const std::string& v, RunnerOptions& o, std::string& error) {
             std::uint64_t n = 0;
             // Two digits allow up to 99, so the bound of 64 is tested as well.
             if (engine::parseDigits(v, 2, n) && n <= 64) {
                 o.decodeWorkers = int(n);
                 return true;
             }
             error = "--decode-workers: expected a number of threads from 0 to 64, got " + engine::quoteValue(v);
             return false;
         }},
        {"--verbose", nullptr, Both, false,
         "the whole log on the terminal (window default: warnings only, the rest in "
         "$XDG_STATE_HOME/dressup/dressup.log)",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.verbose = true; }},
        {"--version", nullptr, Both, false, "print the name and version, then exit",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.version = true; }},
        {"--help", nullptr, Both, false, "print this help, then exit",
         [](const std::string&, RunnerOptions& o, std::string&) { return o.help = true; }},
    };
    return table;
}

const Option* findOption(const std::string& name)
{
    for (const Option& option : optionTable())
        if (name == option.name) return &option;
    return nullptr;
}

// One argument at argv[i] (and its value at argv[i + 1] unless it has "=value").
// `accept` filters the table (the script's line takes only some options).
template <typename Accept>
bool parseOne(const std::vector<std::string>& args, std::size_t& i, RunnerOptions& options, std::string& error,
              Accept accept)
{
    std::string arg = args[i];
    if (arg == "-h") arg = "--help";
    std::string value;
    const auto eq = arg.find('=');
    // Only arguments that start with -- are split, at the first =: "--size=768x1024" becomes
    // "--size" and "768x1024", and "--trace=a=b" keeps "a=b" as its value.
    const bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
    if (inlineValue) {
        value = arg.substr(eq + 1);
        arg.erase(eq);
    }
    const Option* option = findOption(arg);
    if (!option) {
        error = "unknown option " + engine::quoteValue(arg);
        return false;
    }
    // Asked before the value is looked at; a filter that refuses must set `error` itself.
    if (!accept(*option)) return false;
    if (!option->value && inlineValue) {
        error = arg + ": takes no value";
        return false;
    }
    if (option->value && !inlineValue) {
        if (i + 1 >= args.size()) {
            error = arg + ": missing value";
            return false;
        }
        // Moves `i` onto the value, so the caller's own step goes past it. The value is taken as
        // it stands, which lets a lone - name a standard stream.
        value = args[++i];
    }
    return option->apply(value, options, error);
}

}  // namespace

std::string usageText()
{
    std::string out =
        "usage: dressup [OPTION...]                            play in a window\n"
        "       dressup --headless --script FILE|- [OPTION...] run a script, write the trace\n"
        "Options (--opt VALUE or --opt=VALUE):\n";
    static const char* const modes[] = {"", "  (window)", "  (headless)"};
    for (const Option& option : optionTable()) {
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // The help text starts after 32 characters. "  --size WxH" has 12 and gets 20 spaces; "
        // --start title|selection|dressup" has 33, so its help goes on the next line.
        if (left.size() < 32) left.resize(32, ' ');
        else left += "\n" + std::string(32, ' ');
        out += left + option.help + modes[option.mode] + "\n";
    }
    out += "In the window: F11 or Alt+Enter toggles full screen; Escape, Backspace or the back key asks to exit.\n";
    return out;
}

bool parseArguments(int argc, const char* const* argv, RunnerOptions& options, std::string& error)
{
    // argv[0] is skipped. With argc 0 both ends are argv + 1, and the list is empty.
    const std::vector<std::string> args(argv + 1, argv + std::max(argc, 1));
    std::set<const Option*> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This filter refuses nothing and notes each option twice: in `seen` for the mode checks
        // below, in `given` for applyScriptArguments() later.
        const bool ok = parseOne(args, i, options, error, [&](const Option& o) {
            seen.insert(&o);
            options.given.insert(o.name);
            return true;
        });
        if (!ok) return false;
    }
    // Returns before the checks below, so --help works beside options that would not fit together.
    if (options.help || options.version) return true;
    // The environment's setting, where the option is not given, is held to the option's rules.
    if (const char* workers = std::getenv("DRESSUP_DECODE_WORKERS"); workers && *workers && !options.given.count("--decode-workers")) {
        if (!findOption("--decode-workers")->apply(workers, options, error)) {
            // The message begins with the option's name; the variable's name takes its place, so
            // the user sees which setting was wrong.
            error.replace(0, std::strlen("--decode-workers"), "DRESSUP_DECODE_WORKERS");
            return false;
        }
    }
    if (options.headless && options.scriptPath.empty()) {
        error = "--headless needs --script FILE|-";
        return false;
    }
    for (const Option* o : seen) {
        // --headless has this mode too but passes, since reading it has set the flag.
        if (o->mode == Headless && !options.headless) {
            error = std::string(o->name) + " needs --headless";
            return false;
        }
        if (o->mode == Window && options.headless) {
            error = std::string(o->name) + " is for window mode, not with --headless";
            return false;
        }
    }
    return true;
}

bool applyScriptArguments(const std::string& text, RunnerOptions& options, std::string& error)
{
    std::istringstream in(text);
    std::vector<std::string> args;
    // Split at white space, with no quoting, so a value cannot hold a space.
    for (std::string w; in >> w;) args.push_back(w);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Checked on a scratch copy first; set only where the command line did not.
        const std::size_t first = i;
        const Option* which = nullptr;
        RunnerOptions scratch;
        // An option the command line overrides is checked all the same, so a bad value in the
        // script is an error either way. parseOne() moves `i` onto a separate value, which is why
        // `first` keeps the start.
        const bool ok = parseOne(args, i, scratch, error, [&](const Option& o) {
            which = &o;
            if (o.inScript) return true;
            error = std::string(o.name) + " cannot be set by a script";
            return false;
        });
        if (!ok) {
            error = "args: " + error;
            return false;
        }
        // `given` holds the command line's options: with --size in both places the script's is
        // dropped, and two --host-lacks lists are not joined. Options repeated within the script
        // are applied in turn.
        if (options.given.count(which->name)) continue;
        std::size_t j = first;
        // The same words have just passed on the scratch copy, so the result needs no second test.
        // `j` starts over at the option and leaves `i` to the loop.
        parseOne(args, j, options, error, [](const Option&) { return true; });
    }
    return true;
}

}  // namespace shell
