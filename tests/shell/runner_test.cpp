// The runner's script parser, the dump's world boxes and in-process headless runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/engine.h"
#include "platform/desktop/dump.h"
#include "platform/desktop/recorder.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"

namespace {

using shell::ScriptCommand;

TEST(Script, ParsesEveryCommand)
{
    std::istringstream in(
        "# comment\n\nframes 3\ndown 1 2.5\nmove -3 1e2 # trailing comment\nup 0 0\ncancel 4 4\ntap 10 20\n"
        "key back\nkey z\nbackground\nforeground\nscreenshot a.png\ndump -\nstate\n");
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(shell::parseScript(in, c, error)) << error;
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(c[0].count, 3u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(c[1].y, 2.5f);
    // The move line also shows that numbers may carry a sign and an exponent, 1e2 being 100, and
    // that a comment after the last word is not taken for an extra word.
    EXPECT_FLOAT_EQ(c[2].x, -3.0f);
    EXPECT_FLOAT_EQ(c[2].y, 100.0f);
    EXPECT_EQ(c[4].phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(c[6].key, engine::KeyCode::Back);
    EXPECT_EQ(c[7].key, engine::KeyCode::Z);
    EXPECT_EQ(c[10].file, "a.png");
    EXPECT_EQ(c[11].file, "-");
    EXPECT_EQ(c[12].kind, ScriptCommand::Kind::State);
}

// Each command's words land in the fields the runner acts on: one row a line.
TEST(Script, EachCommandReadsItsOwnWords)
{
    using Kind = ScriptCommand::Kind;
    using engine::KeyCode;
    using engine::NavKey;
    // Each row also pins the fields its command does not use: key None, nav Select and an empty
    // file name. The name "-x.png" is accepted because only a bare "-" is refused for a
    // screenshot, not every name that starts with a dash.
    const struct {
        const char* line;
        Kind kind;
        KeyCode key;
        NavKey nav;
        const char* file;
    } rows[] = {
        {"key backspace", Kind::Key, KeyCode::Backspace, NavKey::Select, ""},
        {"key escape", Kind::Key, KeyCode::Escape, NavKey::Select, ""},
        {"keydown menu", Kind::KeyDown, KeyCode::Menu, NavKey::Select, ""},
        {"keyup space", Kind::KeyUp, KeyCode::Space, NavKey::Select, ""},
        {"key enter", Kind::Key, KeyCode::Enter, NavKey::Select, ""},
        {"key a", Kind::Key, KeyCode::A, NavKey::Select, ""},
        {"keyup m", Kind::KeyUp, KeyCode::M, NavKey::Select, ""},
        {"nav up", Kind::Nav, KeyCode::None, NavKey::Up, ""},
        {"nav down", Kind::Nav, KeyCode::None, NavKey::Down, ""},
        {"nav left", Kind::Nav, KeyCode::None, NavKey::Left, ""},
        {"nav right", Kind::Nav, KeyCode::None, NavKey::Right, ""},
        {"nav select", Kind::Nav, KeyCode::None, NavKey::Select, ""},
        {"photo out.png", Kind::Photo, KeyCode::None, NavKey::Select, "out.png"},
        {"dump d.json", Kind::Dump, KeyCode::None, NavKey::Select, "d.json"},
        {"screenshot -x.png", Kind::Screenshot, KeyCode::None, NavKey::Select, "-x.png"},
        {"background", Kind::Background, KeyCode::None, NavKey::Select, ""},
        {"foreground", Kind::Foreground, KeyCode::None, NavKey::Select, ""},
    };
    for (const auto& r : rows) {
        // Blanks before the command and after its last word must change nothing, so each row is
        // parsed with both.
        std::istringstream in(std::string("  ") + r.line + "  \n");
        std::vector<ScriptCommand> c;
        std::string error;
        ASSERT_TRUE(shell::parseScript(in, c, error)) << r.line << ": " << error;
        ASSERT_EQ(c.size(), 1u) << r.line;
        EXPECT_EQ(c[0].kind, r.kind) << r.line;
        EXPECT_EQ(c[0].key, r.key) << r.line;
        EXPECT_EQ(c[0].nav, r.nav) << r.line;
        EXPECT_EQ(c[0].file, r.file) << r.line;
    }
    // Frames go to ten million, from zero.
    for (const char* n : {"0", "10000000"}) {
        std::istringstream in(std::string("frames ") + n + "\n");
        std::vector<ScriptCommand> c;
        std::string error;
        ASSERT_TRUE(shell::parseScript(in, c, error)) << n << ": " << error;
        EXPECT_EQ(c[0].count, std::stoull(n));
    }
    // The "# args:" line counts on the first line only, blanks around its '#' allowed.
    const struct {
        const char* script;
        const char* args;
    } argLines[] = {
        {"# args: --model 2\nframes 1\n", " --model 2"},
        {" \t#\targs:--size 1x1\n", "--size 1x1"},
        {"frames 1\n# args: --model 2\n", "unset"},
        {"# arg: --model 2\n", "unset"},
        {"# comment # args: --model 2\n", "unset"},
    };
    for (const auto& a : argLines) {
        std::istringstream in(a.script);
        std::vector<ScriptCommand> c;
        // The output starts as "unset" so that a line which is not an args line can be told from
        // one with empty text. What follows the colon is handed over as it stands: the first row
        // keeps its leading blank, the second has none.
        std::string error, args = "unset";
        ASSERT_TRUE(shell::parseScript(in, c, error, &args)) << a.script << ": " << error;
        EXPECT_EQ(args, a.args) << a.script;
    }
}

TEST(Script, RejectsBadLinesWithTheirNumber)
{
    const std::string digits(26000, '7');
    // The limit of 40 counts the characters of the value as it was typed. For "0." followed by
    // sevens the quote is therefore "0." and 38 sevens, which is what first40.substr(2) adds in
    // that case.
    const std::string first40(40, '7');
    // The number after "script:" counts blank lines too, so a bad third line after two empty ones
    // is reported as 3. Control bytes are quoted as question marks; the literal for two of them is
    // split because two question marks and a quote in a row would form a trigraph. Comments are
    // cut before a value is quoted, so "frames x # not" complains about x alone.
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"frames 1\ntapp 1 1\n", "script:2: unknown command 'tapp'"},
        // Long values: parsed without recursion, quoted in 40 characters.
        {"tap " + digits + " 5\n", "script:1: tap: bad X '" + first40 + "'..."},
        {"down 5 0." + digits + "\n", "script:1: down: bad Y '0." + first40.substr(2) + "'..."},
        {"frames " + digits + "\n", "script:1: frames: expected a count from 0 to 10000000, got '" + first40 + "'..."},
        {digits + "\n", "script:1: unknown command '" + first40 + "'..."},
        {"key \x01\x02\n", "script:1: key: unknown key '?" "?' (back, escape, menu, a..z, space, enter)"},
        {"frames 1x\n", "script:1: frames: expected a count from 0 to 10000000, got '1x'"},
        {"frames -2\n", "script:1: frames: expected a count from 0 to 10000000, got '-2'"},
        {"\n\ntap 1\n", "script:3: expected 'tap X Y'"},
        {"down 1 nan\n", "script:1: down: bad Y 'nan'"},
        // Coordinates go to 1e9 either way; one beyond is refused.
        {"tap 1e10 5\n", "script:1: tap: bad X '1e10'"},
        {"up 5 -1000000001\n", "script:1: up: bad Y '-1000000001'"},
        {"key F\n", "script:1: key: unknown key 'F' (back, escape, menu, a..z, space, enter)"},
        {"state now\n", "script:1: expected 'state'"},
        {"frames 10000001\n", "script:1: frames: expected a count from 0 to 10000000, got '10000001'"},
        {"frames +5\n", "script:1: frames: expected a count from 0 to 10000000, got '+5'"},
        {"photo -\n", "script:1: photo: needs a file name"},
        {"photo\n", "script:1: expected 'photo FILE'"},
        {"screenshot -\n", "script:1: screenshot: needs a file name"},
        {"dump a b\n", "script:1: expected 'dump FILE'"},
        {"nav sideways\n", "script:1: nav: expected up, down, left, right or select, got 'sideways'"},
        {"nav\n", "script:1: expected 'nav up|down|left|right|select'"},
        {"keydown\n", "script:1: expected 'keydown NAME'"},
        {"keyup escape now\n", "script:1: expected 'keyup NAME'"},
        {"key aa\n", "script:1: key: unknown key 'aa' (back, escape, menu, a..z, space, enter)"},
        {"cancel 1 2 3\n", "script:1: expected 'cancel X Y'"},
        {"move 1e9 1000000001\n", "script:1: move: bad Y '1000000001'"},
        {"down -1e10 0\n", "script:1: down: bad X '-1e10'"},
        {"foreground 1\n", "script:1: expected 'foreground'"},
        {"frames 1 # ok\n  frames x # not\n", "script:2: frames: expected a count from 0 to 10000000, got 'x'"},
    };
    // The checks do not stop the test, so one run shows every message that differs. The exact text
    // is compared, which means a change to a command's wording, its range or its list of keys has
    // to be made in the table as well.
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(shell::parseScript(in, commands, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
    // Both ends of the range are valid themselves. A float cannot tell 1000000001 from 1e9, so the
    // refusals in the table hold only if the range is checked before the value is narrowed to
    // float.
    std::istringstream edges("tap 1e9 -1e9\n");
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(shell::parseScript(edges, commands, error)) << error;
}

TEST(Dump, WorldBoxesGoThroughEveryAncestor)
{
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* parent = engine::Node::create();
    parent->setAnchorPoint({0, 0});
    parent->setContentSize({10, 10});
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* child = engine::Node::create();
    child->setContentSize({4, 4});
    child->setPosition(5, 5);  // centred: box 3..7 in the parent
    parent->addChild(child);
    root->addChild(parent);
    const std::string json = shell::dumpNode(*root);
    // The child's box is 3 to 7 in the parent's space. The parent doubles it and moves it by 100,
    // 50, so x runs from 100 + 2 * 3 = 106 to 100 + 2 * 7 = 114 and y from 56 to 64.
    EXPECT_NE(json.find("\"box\": [3, 3, 7, 7], \"world\": [106, 56, 114, 64]"), std::string::npos) << json;
    // With its anchor at 0, 0 the parent's box starts at its position and ends at 100 + 2 * 10 =
    // 120 and 50 + 2 * 10 = 70. The root neither moves nor scales, so box and world agree here.
    EXPECT_NE(json.find("\"box\": [100, 50, 120, 70], \"world\": [100, 50, 120, 70]"), std::string::npos) << json;
    EXPECT_EQ(json.find("enabled"), std::string::npos) << "only menu items say whether they are enabled";
    engine::AutoreleasePool::instance().drain();
}

// A node whose names hold JSON's special characters, with every field set away from its default.
struct OddNode : engine::Node {
    // The quote and the backslash must each get a backslash in the dump, while the control byte
    // becomes a four-digit hex escape. The newline in the texture name takes the hex form too, not
    // the short one.
    [[nodiscard]] const char* typeName() const override { return "Odd\"\\\x01"; }
    [[nodiscard]] std::string textureName() const override { return "t\n.png"; }
};

TEST(Dump, EveryFieldWithItsValueAndNamesEscaped)
{
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* odd = engine::createInitialised<OddNode>();
    odd->setContentSize({2, 4});
    // JSON has no way to write NaN, so the dump must print null in its place to remain readable;
    // the finite y beside it keeps its value.
    odd->setPosition(std::nanf(""), 2.5f);
    odd->setScale(-1, 3);
    odd->setRotation(90);
    odd->setOpacity(128);
    odd->setTag(7);
    // The z order is given here, with the child, and has to come back as -3 in the child's own
    // object.
    root->addChild(odd, -3);
    const std::string json = shell::dumpNode(*root);
    EXPECT_NE(json.find("{\"type\": \"Odd\\\"\\\\\\u0001\", \"texture\": \"t\\u000a.png\", \"pos\": [null, 2.5], "
                        "\"scale\": [-1, 3], \"rotation\": 90, \"opacity\": 128, \"z\": -3, \"tag\": 7, \"box\": "),
              std::string::npos)
        << json;
    // rfind with position 0 matches only at the very start, so this requires the root to be the
    // first object of the dump. Its untouched fields give the defaults: no texture, scale 1,
    // opacity 255 and tag -1.
    EXPECT_EQ(json.rfind("{\"type\": \"Node\", \"texture\": null, \"pos\": [0, 0], \"scale\": [1, 1], \"rotation\": 0, "
                         "\"opacity\": 255, \"z\": 0, \"tag\": -1, ", 0),
              0u)
        << json;
    // The closing run is the child's empty list and its object, then the root's list and object,
    // so the child must be the last thing inside the root.
    EXPECT_NE(json.find("\"actions\": 0, \"children\": []}]}"), std::string::npos) << json;
    engine::AutoreleasePool::instance().drain();
}

// Returns the whole text of a file. A file that cannot be opened gives an empty string, the same
// as an empty file, so a caller that compares two results must also check that there was something
// to compare.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Headless, RunsInProcessTheSameWayTwice)
{
    shell::RunnerOptions options;
    options.headless = true;
    const char* script = "frames 10\ntap 100 100\nkey escape\nframes 3\nstate\ndump -\n";
    std::string traces[2];
    // The two traces go to different paths and yet must be equal byte for byte, so neither the
    // path nor anything left over from the first run may show up in them.
    for (int i = 0; i < 2; ++i) {
        options.tracePath = ::testing::TempDir() + "run" + std::to_string(i) + ".trace";
        std::istringstream in(script);
        std::ostringstream err;
        // The result works like an exit code in these tests: 0 for a script that ran, 1 for a
        // command that failed while running, 2 for a script refused by the parser.
        ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        traces[i] = readFile(options.tracePath);
        std::remove(options.tracePath.c_str());
        // The run's engine is gone with its decoder, audio, host table and application:
        // the test's own engine is current again and nothing of the run reached it.
        const engine::Engine& c = engine::Engine::current();
        EXPECT_EQ(c.services.traceSink, nullptr);
        EXPECT_EQ(c.services.decoder, nullptr);
        EXPECT_EQ(c.services.audio, nullptr);
        EXPECT_EQ(c.services.host, nullptr);
        EXPECT_EQ(c.application, nullptr);
        EXPECT_FALSE(c.services.viewFactory);
        EXPECT_EQ(c.pool.size(), 0u);
        EXPECT_EQ(c.run.running.get(), nullptr);
    }
    EXPECT_NE(traces[0].find("0 app launch\n"), std::string::npos);
    EXPECT_NE(traces[0].find(" state HelloWorld"), std::string::npos);
    EXPECT_EQ(traces[0], traces[1]) << "a second run in the same process starts afresh";
}

// Two sessions one after another in one process give what two processes give, byte
// for byte (trace, dump, screenshot), with the assets intact and with broken ones (a
// missing particle file, a picture that is not one): what a run reports once must be
// reported again by the next.
TEST(Headless, SessionsInOneProcessMatchSeparateProcesses)
{
    namespace fs = std::filesystem;
    const fs::path work = fs::path(::testing::TempDir()) / "sessions";
    // Leftovers from an earlier run have to go: create_symlink throws when the name exists
    // already, and an old trace or screenshot could pass for a new one.
    fs::remove_all(work);
    const fs::path broken = work / "broken-assets";
    fs::create_directories(broken);
    for (const auto& entry : fs::directory_iterator(DRESSUP_ASSETS)) {
        const std::string name = entry.path().filename().string();
        // The plist is left out for good, the picture only to be written afresh below. If it were
        // linked like the others, that write would follow the link and overwrite the real asset.
        if (name == "Pink_Hearts.plist" || name == "dress_002.png") continue;
        // This needs DRESSUP_ASSETS to be an absolute path: a relative link target would be looked
        // up from the link's own folder, and the runs below change the current folder besides.
        fs::create_symlink(entry.path(), broken / name);
    }
    std::ofstream(broken / "dress_002.png") << "not a picture";
    // The dresses' column, dresses 1 to 4 put on (hearts, voices), a screenshot and a dump.
    const std::string script = "frames 2\ntap 230 894\nframes 2\ntap 715 344\nframes 30\ntap 715 464\nframes 30\n"
                               "tap 715 584\nframes 30\ntap 715 704\nframes 60\nscreenshot shot.png\ndump -\n";
    // The separate processes read the script from this file, the sessions in this process from the
    // string. The temporary stream closes at the end of the statement, so the text is complete on
    // disk before a runner opens it.
    std::ofstream(work / "run.script") << script;

    for (const fs::path& assets : {fs::path(DRESSUP_ASSETS), broken}) {
        // In shots the first index is 0 for the sessions in this process and 1 for the separate
        // processes; the second is the number of the run, as in the other two arrays.
        std::string inProcess[2], processes[2], shots[2][2];
        for (int i = 0; i < 2; ++i) {
            const fs::path dir = work / ("in" + std::to_string(i));
            fs::create_directories(dir);
            // The script saves its screenshot under the relative name shot.png, so each session
            // needs a current folder of its own or the second picture would replace the first. The
            // separate processes get the same through the cd in their command.
            fs::current_path(dir);
            shell::RunnerOptions options;
            options.headless = true;
            options.start = "dressup";
            options.assets = assets.string();
            options.tracePath = (dir / "trace").string();
            std::istringstream in(script);
            std::ostringstream err;
            ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
            inProcess[i] = readFile(options.tracePath);
            shots[0][i] = readFile((dir / "shot.png").string());
        }
        for (int i = 0; i < 2; ++i) {
            const fs::path dir = work / ("process" + std::to_string(i));
            fs::create_directories(dir);
            // A cross build's runner runs under its emulator.
            const char* emulator = std::getenv("DRESSUP_EMULATOR");
            // The quotes keep paths with blanks in one piece for the shell. The emulator is left
            // unquoted, so a value that holds arguments is split into words, and without one the
            // runner is started directly. The trace name is relative and lands in the folder the
            // command changed to.
            const std::string command = "cd '" + dir.string() + "' && " + (emulator ? emulator : "") + " '" + DRESSUP_RUNNER +
                                        "' --headless --start dressup --assets '" + assets.string() + "' --script '" +
                                        (work / "run.script").string() + "' --trace trace";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            processes[i] = readFile((dir / "trace").string());
            shots[1][i] = readFile((dir / "shot.png").string());
        }
        const bool isBroken = assets == broken;
        EXPECT_EQ(inProcess[0], processes[0]) << "first session, broken assets: " << isBroken;
        // The process on the right has run only this one session, while the left side already has
        // one behind it. State that outlives a session, such as a memory of faults already
        // reported, would make the two differ.
        EXPECT_EQ(inProcess[1], processes[1]) << "second session, broken assets: " << isBroken;
        // If two fresh processes disagreed, the runs would not be repeatable at all, and a
        // mismatch above would say nothing about leftover state.
        EXPECT_EQ(processes[0], processes[1]);
        EXPECT_EQ(shots[0][0], shots[1][0]);
        EXPECT_EQ(shots[0][1], shots[1][1]);
        // Two missing screenshots would read as two empty strings and compare equal, so at least
        // one of them must hold bytes.
        EXPECT_FALSE(shots[0][0].empty());
        if (isBroken) {
            // The faults were there to be reported, and the second session reported them too.
            for (const char* fault : {"Pink_Hearts.plist", "dress_002.png"})
                EXPECT_NE(inProcess[1].find(fault), std::string::npos) << fault;
        }
    }
    fs::current_path(work);
}

// The frames each command takes, read off the frame number of a "state" line after it;
// and a game that ends itself ends the script there.
TEST(Headless, EachCommandTakesItsFramesAndAnEndedGameStopsTheScript)
{
    // The number in the expected line is the sum of the frames before it. Plain touch, key and
    // background commands take none, and frames run in the background still count: 2 there and 1
    // after it make 3. In the last row the 2 comes from the select alone, which costs the same as
    // a tap, since "nav down" takes no frame.
    const struct {
        const char* script;
        const char* last;  // the trace's state line
    } rows[] = {
        {"frames 3\nstate\n", "3 state HelloWorld"},
        {"frames 0\nstate\n", "0 state HelloWorld"},
        {"key z\nstate\n", "1 state HelloWorld"},  // pressed, one frame, released
        {"keydown z\nkeyup z\nstate\n", "0 state HelloWorld"},
        {"tap 5 5\nstate\n", "2 state HelloWorld"},  // down, one frame, up, one frame
        {"down 5 5\nmove 6 6\nup 6 6\ncancel 1 1\nstate\n", "0 state HelloWorld"},
        {"background\nframes 2\nforeground\nframes 1\nstate\n", "3 state HelloWorld"},
        {"nav select\nstate\n", "0 state HelloWorld"},  // nothing focused: no tap
        {"nav down\nnav select\nstate\n", "2 state Selection"},  // the ring on Play, a tap there
    };
    shell::RunnerOptions options;
    options.headless = true;
    options.tracePath = ::testing::TempDir() + "frames.trace";
    for (const auto& r : rows) {
        std::istringstream in(r.script);
        std::ostringstream err;
        ASSERT_EQ(shell::runHeadless(options, in, err), 0) << r.script << err.str();
        const std::string trace = readFile(options.tracePath);
        const auto at = trace.find(" state ");
        ASSERT_NE(at, std::string::npos) << r.script;
        // When the state line is the first of the trace, rfind finds no newline and returns npos;
        // adding 1 wraps that to 0, the start of the text.
        const auto begin = trace.rfind('\n', at) + 1;
        // The frame, the channel and the screen: its state words are the game's.
        const std::string line = trace.substr(begin, trace.find('\n', at) - begin);
        // at - begin is where " state " starts in the line and 7 is its length, so the search
        // begins at the screen's name and stops at the blank after it. For "3 state HelloWorld
        // ..." it starts at 8, finds the blank at 18 and keeps 18 characters. With no blank after
        // the name the whole line is kept.
        EXPECT_EQ(line.substr(0, line.find(' ', at - begin + 7)), r.last) << r.script;
        // Only the row that begins with "nav select" has nothing focused. The row that moves the
        // ring first does tap, so it must not be held to this check.
        if (std::string(r.script).rfind("nav select", 0) == 0) {
            EXPECT_EQ(trace.find("onTouchBegan"), std::string::npos) << "a select with nothing focused taps nowhere";
        }
    }
    // The back key on the title, then Exit: the game ends, and nothing after it runs.
    std::istringstream in("frames 2\nkey back\nframes 2\ntap 477 579\nframes 5\nstate\ndump -\nframes 3\n");
    std::ostringstream err;
    // A game that ends itself is still a success: the run returns 0 although the later state and
    // dump commands were never carried out.
    ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    const std::string trace = readFile(options.tracePath);
    EXPECT_NE(trace.find(" director end\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find(" state "), std::string::npos) << trace;
    EXPECT_EQ(trace.find(" dump "), std::string::npos) << trace;
    std::remove(options.tracePath.c_str());
}

TEST(Headless, BadScriptRunsNothing)
{
    shell::RunnerOptions options;
    options.headless = true;
    options.tracePath = ::testing::TempDir() + "bad.trace";
    // A trace left by an earlier run would look like one written for the refused script.
    std::remove(options.tracePath.c_str());
    std::istringstream in("frames 5\nframes five\n");
    std::ostringstream err;
    // The first line is valid, yet it must leave no trace either: the whole script has to be
    // parsed before the trace file is created.
    EXPECT_EQ(shell::runHeadless(options, in, err), 2);
    EXPECT_EQ(err.str(), "script:2: frames: expected a count from 0 to 10000000, got 'five'\n");
    EXPECT_FALSE(std::ifstream(options.tracePath).good()) << "no trace for a script that was refused";
}

TEST(Headless, UnwritableScreenshotIsAFailure)
{
    shell::RunnerOptions options;
    options.headless = true;
    // Only the result and the message matter here, so the trace is thrown away.
    options.tracePath = "/dev/null";
    std::istringstream in("frames 1\nscreenshot /nonexistent-folder/x.png\nframes 1\n");
    std::ostringstream err;
    // A script that parsed but failed while running gives 1, not the 2 of a refused one. The
    // message carries the failing command's own line in the script, 2, and the system's reason for
    // the error.
    EXPECT_EQ(shell::runHeadless(options, in, err), 1);
    EXPECT_EQ(err.str(), "script:2: cannot write screenshot '/nonexistent-folder/x.png': No such file or directory\n");
}

// Outputs written over longer files from an earlier run hold this run's bytes only.
TEST(Headless, OutputsReplaceWhatWasThere)
{
    shell::RunnerOptions options;
    options.headless = true;
    options.tracePath = ::testing::TempDir() + "over.trace";
    const std::string dump = ::testing::TempDir() + "over.dump.json";
    // If an output were opened without being cut to zero length, the x's beyond its own end would
    // survive. Four in a row serve as the mark of old content in the checks below.
    for (const std::string& path : {options.tracePath, dump})
        std::ofstream(path) << std::string(200000, 'x') << '\n';
    std::istringstream in("frames 2\ndump " + dump + "\n");
    std::ostringstream err;
    ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    auto read = [](const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    };
    const std::string trace = read(options.tracePath), json = read(dump);
    EXPECT_EQ(trace.find("xxxx"), std::string::npos);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.rfind("0 ", 0), 0u) << trace.substr(0, 40);  // the launch's lines come first
    // The old content ended in a newline too, so this check means something only together with the
    // search for x's above: the new trace has to finish its own last line.
    EXPECT_EQ(trace.back(), '\n');
    EXPECT_EQ(json.find("xxxx"), std::string::npos);
    EXPECT_EQ(json.rfind("{\"frame\": 2,", 0), 0u) << json.substr(0, 40);
    // The whole dump must be one line of JSON closed by one newline.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
}

// SDL's offscreen driver opens a "window" nobody sees: taken only when the user names it.
TEST(Window, RefusesADriverThatShowsNothing)
{
    const char* named = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the pointer from getenv need not stay valid once the variable is
    // removed; after that, named is only tested for null.
    const std::string saved = named ? named : "";
    // A variable that is set takes precedence over an ordinary SDL_SetHint, and it would count as
    // the user naming the driver, the very case in which an offscreen window is allowed.
    unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    shell::RunnerOptions options;
    std::ostringstream err;
    EXPECT_EQ(shell::runWindow(options, err), 1);
    EXPECT_EQ(err.str(), "dressup: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless\n");
    // Hints belong to the whole process, so the driver's is cleared before another test can start
    // video with it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (named) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST(Arguments, ParsesAndRejects)
{
    const char* good[] = {"dressup", "--headless", "--size", "1080x1920", "--origin", "0,-20.5", "--script", "-",
                          "--start", "dressup", "--model", "2", "--host-lacks", "showAd,hideAd"};
    shell::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(shell::parseArguments(int(std::size(good)), good, o, error)) << error;
    EXPECT_EQ(o.size, engine::Size(1080, 1920));
    EXPECT_EQ(o.origin, engine::Vec2(0, -20.5f));
    EXPECT_EQ(o.start, "dressup");
    EXPECT_EQ(o.model, 2);
    EXPECT_TRUE(o.modelGiven);
    // The list is split at its commas into a set, so neither the order nor a repeated name matters
    // to the comparison.
    EXPECT_EQ(o.hostLacks, (std::set<std::string>{"showAd", "hideAd"}));

    const char* noScript[] = {"dressup", "--headless"};
    shell::RunnerOptions o2;
    EXPECT_FALSE(shell::parseArguments(2, noScript, o2, error));
    EXPECT_EQ(error, "--headless needs --script FILE|-");
}

// Long and odd values: refused in one short line (40 characters of the value quoted).
TEST(Arguments, LongValuesAreQuotedShort)
{
    // A number of 26000 digits fits no numeric type, so each option must refuse it instead of
    // wrapping, clamping or reading it as infinity.
    const std::string digits(26000, '9');
    // The quote covers the value as a whole, not just its bad part. For "0," followed by nines
    // that leaves room for 38 of them, as the second case spells out.
    const std::string q = "'" + std::string(40, '9') + "'...";
    const struct {
        std::string option, value, error;
    } cases[] = {
        {"--origin", digits + ",0", "--origin: expected X,Y (finite numbers), got " + q},
        {"--origin", "0," + digits, "--origin: expected X,Y (finite numbers), got '0," + std::string(38, '9') + "'..."},
        {"--size", digits + "x10", "--size: expected WxH in points (e.g. 1080x1920), got " + q},
        {"--size", "016x10", "--size: expected WxH in points (e.g. 1080x1920), got '016x10'"},
        {"--size", "16385x10", "--size: expected WxH in points (e.g. 1080x1920), got '16385x10'"},
        {"--model", digits, "--model: expected 1, 2 or 3, got " + q},
        {"--model", "--5", "--model: expected 1, 2 or 3, got '--5'"},
        {"--model", "-7", "--model: expected 1, 2 or 3, got '-7'"},
        {"--start", digits, "--start: expected title, selection or dressup, got " + q},
        {digits, "", "unknown option " + q},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"dressup", "--headless", "--script", "-", c.option.c_str(), c.value.c_str()};
        shell::RunnerOptions o;
        std::string error;
        // An empty value marks the case where the option itself is unknown. Passing a count of 5
        // hides the sixth word from the parser, so the message must come from the option and not
        // from the empty string after it.
        EXPECT_FALSE(shell::parseArguments(c.value.empty() ? 5 : 6, argv, o, error)) << c.option;
        EXPECT_EQ(error, c.error);
    }
    const char* edge[] = {"dressup", "--headless", "--script", "-", "--model", "3", "--size", "16384x1"};
    shell::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(shell::parseArguments(8, edge, o, error)) << error;
    EXPECT_EQ(o.model, 3);
    EXPECT_EQ(o.size, engine::Size(16384, 1));
}

// Every bounded option at both edges of its range and one step beyond each.
TEST(Arguments, BoundedOptionsTakeBothEdgesAndRefuseOneBeyond)
{
    // A --grab list is refused as a whole when one item is empty, so both "5," and "5,,6" fail
    // although the 5 is a valid frame number.
    const struct {
        const char* option;
        const char* value;
        bool accepted;
    } cases[] = {
        {"--decode-workers", "0", true},   {"--decode-workers", "64", true},
        {"--decode-workers", "-1", false}, {"--decode-workers", "65", false},
        {"--size", "1x1", true},           {"--size", "16384x16384", true},
        {"--size", "0x1", false},          {"--size", "1x0", false},
        {"--size", "16385x1", false},      {"--size", "1x16385", false},
        {"--grab", "1", true},             {"--grab", "999999999", true},
        {"--grab", "0", false},            {"--grab", "1000000000", false},
        {"--grab", "5,", false},           {"--grab", "5,,6", false},
    };
    for (const auto& c : cases) {
        // --grab is for window mode: its cases run without --headless.
        const bool window = std::string(c.option) == "--grab";
        const char* headless[] = {"dressup", "--headless", "--script", "-", c.option, c.value};
        const char* windowed[] = {"dressup", c.option, c.value};
        shell::RunnerOptions o;
        std::string error;
        const bool parsed = window ? shell::parseArguments(3, windowed, o, error)
                                   : shell::parseArguments(6, headless, o, error);
        EXPECT_EQ(parsed, c.accepted) << c.option << " " << c.value << ": " << error;
        if (!c.accepted) {
            // Only the start of the message and the quoted value are fixed here, so that one check
            // fits every option; the other tests compare whole messages.
            EXPECT_EQ(error.rfind(std::string(c.option) + ": expected ", 0), 0u) << error;
            EXPECT_NE(error.find(std::string("'") + c.value + "'"), std::string::npos) << error;
        }
    }
}

TEST(Arguments, GnuValueFormAndModes)
{
    const char* good[] = {"dressup", "--size=1080x1920", "--start=dressup", "--model", "3", "--fullscreen",
                          "--record=a=b.script"};
    shell::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(shell::parseArguments(int(std::size(good)), good, o, error)) << error;
    EXPECT_EQ(o.size, engine::Size(1080, 1920));
    EXPECT_EQ(o.start, "dressup");
    EXPECT_EQ(o.model, 3);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.recordPath, "a=b.script");  // only the first '=' separates
    // Names are recorded without their values and in the same way for both forms, so
    // "--size=1080x1920" and "--model 3" leave just "--size" and "--model".
    EXPECT_EQ(o.given, (std::set<std::string>{"--size", "--start", "--model", "--fullscreen", "--record"}));

    // "--size=" does give a value, an empty one, so it fails the option's own check; a value
    // option that stands last with no '=' is reported as missing its value instead.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } bad[] = {
        {{"--fullscreen=yes"}, "--fullscreen: takes no value"},
        {{"--size="}, "--size: expected WxH in points (e.g. 1080x1920), got ''"},
        {{"--origin=1,2"}, "--origin needs --headless"},
        {{"--headless", "--script=-", "--record", "x"}, "--record is for window mode, not with --headless"},
        {{"--=x"}, "unknown option '--'"},
    };
    for (const auto& c : bad) {
        // The parser takes the words as main receives them, so the program's name has to stand
        // first; without it the first option would sit in that place.
        std::vector<const char*> argv{"dressup"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        shell::RunnerOptions r;
        EXPECT_FALSE(shell::parseArguments(int(argv.size()), argv.data(), r, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Each option's mode: a window option with --headless and a headless one without it are refused
// by name; empty file names and odd lists are refused with the option's own words.
TEST(Arguments, EveryOptionKeepsItsModeAndItsValueRules)
{
    // --size, --start, --trace, --frame-times and --verbose appear in both long accepted lines, as
    // they belong to either mode. The origin 1e9 passes there while 1e10 is refused, the same
    // limit as for script coordinates. In lists and sizes a leading zero is an error, as in "01"
    // and "10x010".
    const struct {
        std::vector<const char*> args;
        const char* error;  // "" = accepted
    } cases[] = {
        {{"--headless", "--script", "-", "--fullscreen"}, "--fullscreen is for window mode, not with --headless"},
        {{"--headless", "--script", "-", "--stats"}, "--stats is for window mode, not with --headless"},
        {{"--headless", "--script", "-", "--always-draw"}, "--always-draw is for window mode, not with --headless"},
        {{"--headless", "--script", "-", "--grab", "5"}, "--grab is for window mode, not with --headless"},
        {{"--script", "-"}, "--script needs --headless"},
        {{"--realtime"}, "--realtime needs --headless"},
        {{"--headless", "--script", "-", "--size", "10x10", "--start", "selection", "--trace", "t",
          "--frame-times", "f", "--decode-workers", "3", "--verbose", "--realtime", "--origin", "-5,1e9"}, ""},
        {{"--size", "10x10", "--start", "title", "--model", "1", "--fullscreen", "--stats", "--always-draw",
          "--grab", "3,1,3", "--record", "r", "--trace", "t", "--frame-times", "f", "--verbose"}, ""},
        {{"--headless", "--script", ""}, "--script: empty file name"},
        {{"--trace="}, "--trace: empty file name"},
        {{"--assets", ""}, "--assets: empty folder name"},
        {{"--record", ""}, "--record: empty file name"},
        {{"--frame-times="}, "--frame-times: empty file name"},
        {{"--host-lacks", ""}, "--host-lacks: expected NAME[,NAME...], got ''"},
        {{"--host-lacks", ",showAd"}, "--host-lacks: unknown host method '' (known: "},
        {{"--grab", "01"}, "--grab: expected frame numbers N[,N...] from 1 to 999999999, got '01'"},
        {{"--grab", ""}, "--grab: expected frame numbers N[,N...] from 1 to 999999999, got ''"},
        {{"--headless", "--script", "-", "--origin", "1e10,0"}, "--origin: expected X,Y (finite numbers), got '1e10,0'"},
        {{"--headless", "--script", "-", "--origin", "1,2,3"}, "--origin: expected X,Y (finite numbers), got '1,2,3'"},
        {{"--headless", "--script", "-", "--origin", ",1"}, "--origin: expected X,Y (finite numbers), got ',1'"},
        {{"--size", "10x"}, "--size: expected WxH in points (e.g. 1080x1920), got '10x'"},
        {{"--size", "x10"}, "--size: expected WxH in points (e.g. 1080x1920), got 'x10'"},
        {{"--size", "10x010"}, "--size: expected WxH in points (e.g. 1080x1920), got '10x010'"},
        {{"--size", "10X10"}, "--size: expected WxH in points (e.g. 1080x1920), got '10X10'"},
        {{"--start", "Title"}, "--start: expected title, selection or dressup, got 'Title'"},
        {{"--decode-workers", "100"}, "--decode-workers: expected a number of threads from 0 to 64, got '100'"},
        {{"--decode-workers", ""}, "--decode-workers: expected a number of threads from 0 to 64, got ''"},
        {{"--model"}, "--model: missing value"},
        {{"-x"}, "unknown option '-x'"},
        // --help and --version answer before any mode rule.
        {{"--headless", "--version"}, ""},
        {{"--stats", "--headless", "-h"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"dressup"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        shell::RunnerOptions o;
        std::string error;
        const bool ok = shell::parseArguments(int(argv.size()), argv.data(), o, error);
        const std::string wanted = c.error;
        EXPECT_EQ(ok, wanted.empty()) << c.args.back() << ": " << error;
        // This message goes on to list the known host methods. Only its beginning is compared, so
        // the table need not change when that list does.
        if (wanted.rfind("--host-lacks: unknown", 0) == 0) {
            EXPECT_EQ(error.rfind(wanted, 0), 0u) << error;
        } else if (!wanted.empty()) {
            EXPECT_EQ(error, wanted);
        }
    }

    // What the accepted lines set, and what is left at its default.
    const char* window[] = {"dressup", "--grab", "3,1,3", "--always-draw", "--stats", "--verbose"};
    shell::RunnerOptions w;
    std::string error;
    ASSERT_TRUE(shell::parseArguments(int(std::size(window)), window, w, error)) << error;
    // Order and repeats vanish in the set: 3,1,3 leaves the frames 1 and 3.
    EXPECT_EQ(w.grabFrames, (std::set<std::uint64_t>{1, 3}));
    EXPECT_TRUE(w.alwaysDraw && w.stats && w.verbose);
    EXPECT_FALSE(w.headless || w.fullscreen || w.realtime || w.help || w.version || w.sizeGiven || w.modelGiven);
    EXPECT_EQ(w.size, engine::Size(768, 1024));
    EXPECT_EQ(w.start, "title");
    EXPECT_EQ(w.model, 1);
    // The command line accepts only 0 to 64, so -1 cannot be asked for and tells "not given" from
    // a request for no workers, which is 0.
    EXPECT_EQ(w.decodeWorkers, -1);
    const char* headless[] = {"dressup", "--headless", "--script=s", "--realtime", "--decode-workers=0",
                              "--origin=-5,1e9", "--frame-times", "f", "--trace", "t", "--assets", "a", "--model", "1"};
    shell::RunnerOptions h;
    ASSERT_TRUE(shell::parseArguments(int(std::size(headless)), headless, h, error)) << error;
    // --model 1 repeats the default, so the value alone could not show that it was named;
    // modelGiven does. The size was not named, hence sizeGiven stays false.
    EXPECT_TRUE(h.headless && h.realtime && h.modelGiven);
    EXPECT_FALSE(h.sizeGiven);
    EXPECT_EQ(h.decodeWorkers, 0);
    EXPECT_EQ(h.origin, engine::Vec2(-5, 1e9f));
    EXPECT_EQ(h.scriptPath, "s");
    EXPECT_EQ(h.frameTimesPath, "f");
    EXPECT_EQ(h.tracePath, "t");
    EXPECT_EQ(h.assets, "a");
    for (const char* flag : {"--help", "-h", "--version"}) {
        const char* argv[] = {"dressup", flag};
        shell::RunnerOptions o;
        // These flags stand alone and are accepted without a script or any other option.
        ASSERT_TRUE(shell::parseArguments(2, argv, o, error)) << flag;
        EXPECT_EQ(o.help, std::string(flag) != "--version") << flag;
        EXPECT_EQ(o.version, std::string(flag) == "--version") << flag;
    }
}

// Only the device and start options may come from a script's first line; the rest are the
// caller's, and each is refused by name.
TEST(Arguments, ScriptLineTakesOnlyTheDeviceAndStart)
{
    for (const char* line : {"--headless", "--script -", "--trace t", "--assets a", "--fullscreen", "--stats",
                             "--always-draw", "--record r", "--grab 1", "--realtime", "--frame-times f",
                             "--decode-workers 1", "--verbose", "--version", "--help"}) {
        shell::RunnerOptions o;
        std::string error;
        EXPECT_FALSE(shell::applyScriptArguments(line, o, error)) << line;
        // The expected name runs to the first blank, or to the end of the line for a flag:
        // "--script -" must be refused as "--script", without its value.
        const std::string name(line, std::string(line).find(' ') == std::string::npos ? std::strlen(line)
                                                                                         : std::string(line).find(' '));
        EXPECT_EQ(error, "args: " + name + " cannot be set by a script") << line;
    }
    shell::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(shell::applyScriptArguments("--size 10x20 --origin 3,-4 --start selection --model 3 --host-lacks hideAd",
                                            o, error))
        << error;
    EXPECT_EQ(o.size, engine::Size(10, 20));
    EXPECT_EQ(o.origin, engine::Vec2(3, -4));
    EXPECT_EQ(o.start, "selection");
    EXPECT_EQ(o.model, 3);
    EXPECT_EQ(o.hostLacks, std::set<std::string>{"hideAd"});
    // The command line's model and start win; a bad value on the line is an error all the same.
    const char* argv[] = {"dressup", "--headless", "--script", "-", "--model", "2", "--start", "dressup"};
    shell::RunnerOptions given;
    ASSERT_TRUE(shell::parseArguments(int(std::size(argv)), argv, given, error)) << error;
    ASSERT_TRUE(shell::applyScriptArguments("--model 3 --start title --origin 1,1", given, error)) << error;
    EXPECT_EQ(given.model, 2);
    EXPECT_EQ(given.start, "dressup");
    // Only options the command line did name are protected. The origin was not among them, so the
    // same script line still sets it while its model and start are passed over.
    EXPECT_EQ(given.origin, engine::Vec2(1, 1));
    EXPECT_FALSE(shell::applyScriptArguments("--model 9", given, error));
    EXPECT_EQ(error, "args: --model: expected 1, 2 or 3, got '9'");
    // The refused line leaves the earlier model in place.
    EXPECT_EQ(given.model, 2);
}

TEST(Arguments, HelpNamesEveryOption)
{
    const std::string help = shell::usageText();
    for (const char* name : {"--headless", "--size", "--origin", "--script", "--trace", "--assets", "--start",
                             "--model", "--host-lacks", "--fullscreen", "--stats", "--record", "--grab", "--version", "--help"}) {
        // Two blanks before the name and one after it match an entry of the option list; a longer
        // option that merely begins with the same letters does not count.
        EXPECT_NE(help.find(std::string("  ") + name + " "), std::string::npos) << name;
        // ... and what --help lists is accepted.
        shell::RunnerOptions o;
        std::string error;
        const char* argv[] = {"dressup", name, "1"};
        // The result is ignored on purpose: the value 1 suits --model but not --start, for
        // instance. The check only rules out that the parser calls a listed name unknown.
        shell::parseArguments(3, argv, o, error);
        EXPECT_EQ(error.find(std::string("unknown option '") + name), std::string::npos) << name << ": " << error;
    }
}

TEST(Arguments, ScriptLineFillsWhatTheCommandLineLeftOut)
{
    const char* argv[] = {"dressup", "--headless", "--script", "-", "--size", "720x1280"};
    shell::RunnerOptions o;
    std::string error;
    ASSERT_TRUE(shell::parseArguments(int(std::size(argv)), argv, o, error)) << error;
    // The text begins with a blank, just as parseScript hands over what follows "# args:", and it
    // mixes the two ways of giving a value; both must be understood here as on the command line.
    ASSERT_TRUE(shell::applyScriptArguments(" --size 1080x1920 --start=dressup --model 2 --host-lacks showAd", o, error))
        << error;
    EXPECT_EQ(o.size, engine::Size(720, 1280));  // the command line wins
    EXPECT_EQ(o.start, "dressup");
    EXPECT_EQ(o.model, 2);
    EXPECT_EQ(o.hostLacks, std::set<std::string>{"showAd"});
    EXPECT_FALSE(shell::applyScriptArguments("--assets /tmp", o, error));
    EXPECT_EQ(error, "args: --assets cannot be set by a script");
}

TEST(Recorder, ArgsLineAndNumbersReadBack)
{
    shell::RunnerOptions o;
    o.size = {600, 800};
    // With model 1 and no missing host methods the line names neither, while the size and the
    // start are written, the start even though it is the default.
    EXPECT_EQ(shell::SessionRecorder::argsLine(o), "# args: --size 600x800 --start title");
    o.start = "dressup";
    o.model = 3;
    o.hostLacks = {"showAd", "hideAd"};
    const std::string line = shell::SessionRecorder::argsLine(o);
    // hostLacks is a std::set, so the names come out sorted, hideAd before showAd, whatever order
    // they were put in. That keeps the recorded line the same for the same options.
    EXPECT_EQ(line, "# args: --size 600x800 --start dressup --model 3 --host-lacks hideAd,showAd");

    // What the recorder writes, the runner reads back to the same options and floats.
    shell::RunnerOptions back;
    std::string error;
    // The args line has to come first in the script, since parseScript ignores one further down.
    // The options it is read into were filled by no command line, so everything the line names is
    // taken over.
    std::istringstream script(line + "\nframes 1\n");
    std::vector<ScriptCommand> c;
    std::string args;
    ASSERT_TRUE(shell::parseScript(script, c, error, &args)) << error;
    ASSERT_TRUE(shell::applyScriptArguments(args, back, error)) << error;
    EXPECT_EQ(back.size, o.size);
    EXPECT_EQ(back.start, o.start);
    EXPECT_EQ(back.model, o.model);
    EXPECT_EQ(back.hostLacks, o.hostLacks);
    // Values such as 1/3 have no short decimal form, so exactNumber must print enough digits for
    // parseNumber to return the very same float; nine significant digits are enough for any. The
    // comparison below is therefore exact, with no tolerance.
    for (float v : {0.0f, 1.0f / 3.0f, 427.99997f, -0.1f, 1e-7f, 16383.999f}) {
        // None of the tried values is -1, so a result that was never written would be noticed.
        float read = -1;
        ASSERT_TRUE(shell::parseNumber(shell::exactNumber(v), read)) << shell::exactNumber(v);
        EXPECT_EQ(read, v) << shell::exactNumber(v);
    }
    // The loop walks the enum by its integer values, so the codes from Back to Z must follow each
    // other without a gap, and each needs a name that leads back to the same code. A key added
    // between them has to be given its name at the same time.
    for (int k = int(engine::KeyCode::Back); k <= int(engine::KeyCode::Z); ++k) {
        engine::KeyCode code;
        ASSERT_TRUE(shell::keyFromName(shell::keyName(engine::KeyCode(k)), code)) << k;
        EXPECT_EQ(int(code), k);
    }
}

}  // namespace
