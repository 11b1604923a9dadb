// Where the desktop shell writes and reads: outputs refused before a run, files written
// whole, the asset folder, the log file's place and the frame-times lines.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

#include "platform/desktop/asset_lookup.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/log_file.h"
#include "platform/desktop/output_file.h"
#include "platform/desktop/output_paths.h"
#include "platform/desktop/recorder.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"

namespace {

namespace fs = std::filesystem;

// Runs the desktop shell's output code against real files and checks results, exact messages and
// the bytes left on disk. Most tests build a folder of their own, drive one shell type or function
// through good and failing paths, then read the files back. Several borrow process-wide state,
// such as standard output, environment variables, the file size limit or SDL's log function, so
// the order of saving, changing and putting back matters. Script text goes through the shell's own
// parser, both to feed the path checks and to show that a recorded session can be read again.
std::string readAll(const std::string& path)
{
    // Binary mode keeps every byte as written. A file that cannot be opened reads as an empty
    // string, so a missing output shows up as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder under the test's temporary directory.
std::string freshFolder(const std::string& name)
{
    // The name must differ between tests, since whatever is already in the folder is deleted.
    // Removing a folder that is not there is no error, so the first run works too.
    const fs::path dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A parse error is reported but does not stop the test, because a function that returns a value
// cannot use the ASSERT macros. The caller then goes on with whatever commands were filled in.
std::vector<shell::ScriptCommand> script(const std::string& text)
{
    std::istringstream in(text);
    std::vector<shell::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(shell::parseScript(in, commands, error)) << error;
    return commands;
}

TEST(OutputPaths, EachOutputNeedsAFileOfItsOwnAndNeverTheScript)
{
    const std::string dir = freshFolder("output_paths");
    const std::string play = dir + "/play.script";
    // The unnamed stream is destroyed at the end of the statement, so the text is on disk before
    // any check looks at the file.
    std::ofstream(play) << "frames 1\n";
    // The test never creates this file, so the clashes on it must be found for a path that does
    // not exist yet.
    const std::string other = dir + "/out.txt";
    // Each row is one run: its option paths, its script text and the exact message expected. Of
    // two outputs that clash, the message blames the later one and names the earlier. Line numbers
    // count blank lines too, so a screenshot after two empty lines is reported as script:3.
    const struct {
        const char* what;
        bool headless;
        std::string trace, times, record, commands;
        std::string error;  // "" = accepted
    } cases[] = {
        {"all apart", true, other, dir + "/times", "", "screenshot " + dir + "/a.png\ndump " + dir + "/d.json\n", ""},
        {"trace is the script", true, play, "", "", "", "--trace: '" + play + "' is the script being run; it would be overwritten"},
        {"frame times is the script", true, "", play, "", "", "--frame-times: '" + play + "' is the script being run; it would be overwritten"},
        {"a dump is the script", true, "", "", "", "frames 1\ndump " + play + "\n",
         "script:2: dump: '" + play + "' is the script being run; it would be overwritten"},
        {"a photo is the script", true, "", "", "", "photo " + play + "\n",
         "script:1: photo: '" + play + "' is the script being run; it would be overwritten"},
        {"trace and frame times", true, other, other, "", "",
         "--frame-times: '" + other + "' is also the file of --trace; each output needs a file of its own"},
        {"a screenshot on the trace", true, other, "", "", "\n\nscreenshot " + other + "\n",
         "script:3: screenshot: '" + other + "' is also the file of --trace; each output needs a file of its own"},
        {"a file not there yet, named two ways", true, dir + "/new.txt", dir + "/./sub/../new.txt", "", "",
         "--frame-times: '" + dir + "/./sub/../new.txt' is also the file of --trace; each output needs a file of its own"},
        {"one screenshot written twice", true, other, "", "", "screenshot " + dir + "/a.png\nscreenshot " + dir + "/a.png\n", ""},
        {"a dump and a screenshot on one file", true, "", "", "", "dump " + dir + "/x\nscreenshot " + dir + "/x\n", ""},
        {"standard output and /dev/null shared", true, "-", "/dev/null", "", "dump -\ndump -\nscreenshot /dev/null\n", ""},
        // In a window there is no script file: its path may be anything.
        {"the window's record beside the trace", false, other, "", dir + "/rec.script", "", ""},
        {"the window's record on the trace", false, other, "", other, "",
         "--record: '" + other + "' is also the file of --trace; each output needs a file of its own"},
        {"the record's dump on the frame times", false, "", dir + "/rec.script.dump.json", dir + "/rec.script", "",
         "--record's dump: '" + dir + "/rec.script.dump.json' is also the file of --frame-times; each output needs a file of its own"},
        {"a window run with the script's name", false, play, "", "", "", ""},
    };
    for (const auto& c : cases) {
        shell::RunnerOptions o;
        o.headless = c.headless;
        // A window run gets an empty script path, which is why the last row may put its trace on
        // the script's name and still be accepted.
        o.scriptPath = c.headless ? play : "";
        o.tracePath = c.trace;
        o.frameTimesPath = c.times;
        o.recordPath = c.record;
        // Starts empty for each row, so the comparison below also shows that an accepted run
        // leaves no message behind.
        std::string error;
        const bool ok = shell::checkOutputPaths(o, shell::scriptOutputs(script(c.commands)), error);
        EXPECT_EQ(ok, c.error.empty()) << c.what << ": " << error;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // A hard link is the same file under another name.
    fs::create_hard_link(play, dir + "/hard.script");
    // The two names differ as text and neither is a symbolic link, so resolving the paths would
    // not match them; only the identity of the file itself does. The message still shows the trace
    // path as it was given.
    shell::RunnerOptions o;
    o.headless = true;
    o.scriptPath = dir + "/hard.script";
    o.tracePath = play;
    std::string error;
    EXPECT_FALSE(shell::checkOutputPaths(o, {}, error));
    EXPECT_EQ(error, "--trace: '" + play + "' is the script being run; it would be overwritten");
    // The check may only look: had it opened the trace for writing, the script would be empty by
    // now.
    EXPECT_EQ(readAll(play), "frames 1\n");
}

TEST(OutputPaths, ScriptOutputsNameTheirLineAndLeaveOutTheTrace)
{
    const auto outputs = shell::scriptOutputs(script("frames 1\nscreenshot a.png\ndump -\ndump b.json\nphoto c.png\nstate\n"));
    // Fatal on a wrong count, because the lines below index the first three entries.
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_EQ(outputs[0].what, "script:2: screenshot");
    EXPECT_EQ(outputs[0].path, "a.png");
    EXPECT_EQ(outputs[1].what, "script:4: dump");
    EXPECT_EQ(outputs[1].path, "b.json");
    EXPECT_EQ(outputs[2].what, "script:5: photo");
    EXPECT_EQ(outputs[2].path, "c.png");
}

TEST(OutputFile, ReplacesTheOldFileAndKeepsWhatStandardOutputHeld)
{
    const std::string dir = freshFolder("output_file");
    const std::string path = dir + "/out.txt";
    // Longer than the eight bytes written next, so a file that was not emptied first would show a
    // leftover tail.
    std::ofstream(path) << "an old and much longer file\n";
    {
        shell::OutputFile out;
        ASSERT_TRUE(out.open(path));
        EXPECT_TRUE(out.isOpen());
        EXPECT_TRUE(out.write("one\n"));
        // An empty piece counts as a success and adds nothing, unlike the write after the close,
        // which is refused.
        EXPECT_TRUE(out.write(""));
        EXPECT_TRUE(out.write("two\n"));
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.isOpen());
        EXPECT_TRUE(out.close());  // a second close is harmless
        EXPECT_FALSE(out.write("late\n"));
    }
    // Also shows that the refused late piece did not reach the file.
    EXPECT_EQ(readAll(path), "one\ntwo\n");

    // A missing folder: refused at the open, with the system's reason.
    shell::OutputFile missing;
    EXPECT_FALSE(missing.open(dir + "/no/such/out.txt"));
    EXPECT_TRUE(missing.failed());
    EXPECT_EQ(missing.problem(), "cannot write '" + dir + "/no/such/out.txt': No such file or directory");
    std::string problem;
    EXPECT_FALSE(shell::writeWholeFile(dir + "/no/x.png", "png", problem));
    EXPECT_EQ(problem, "cannot write '" + dir + "/no/x.png': No such file or directory");
    // Five bytes over the eight already there: the old content has to go, not just be written
    // over.
    EXPECT_TRUE(shell::writeWholeFile(path, "whole", problem)) << problem;
    EXPECT_EQ(readAll(path), "whole");

    // A full device: the write fails, says so, and every later one fails too.
    shell::OutputFile full;
    // This Linux device opens normally and refuses every write for lack of space, so the failure
    // can only come from the writing.
    ASSERT_TRUE(full.open("/dev/full"));
    // The failure is reported by the write itself, not held back in a buffer until the close.
    EXPECT_FALSE(full.write("x\n"));
    EXPECT_TRUE(full.failed());
    EXPECT_FALSE(full.write("y\n"));
    EXPECT_FALSE(full.close());
    // The refused second write and the failed close leave the first reason in place.
    EXPECT_EQ(full.problem(), "cannot write '/dev/full': No space left on device");

    // Standard output appended to (>>): what was there stays, the run's lines follow.
    const std::string appended = dir + "/appended.txt";
    std::ofstream(appended) << "before\n";
    // Text still buffered in stdout would otherwise be flushed into the test's file once the
    // descriptor is swapped.
    fflush(stdout);
    // Keeps a second descriptor on the real standard output, the only way back to it after the
    // swap.
    const int saved = ::dup(STDOUT_FILENO);
    // Append mode is what a shell's >> gives: each write lands at the end of the file.
    const int fd = ::open(appended.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    {
        shell::OutputFile out;
        // The path "-" stands for standard output, which by now is the appended file.
        ASSERT_TRUE(out.open("-"));
        EXPECT_TRUE(out.write("run\n"));
        EXPECT_TRUE(out.close());
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // Opening "-" must not empty what the descriptor points to, or the first line would be gone.
    EXPECT_EQ(readAll(appended), "before\nrun\n");
}

// A file that stops growing mid-piece (a size limit here, a full disk for a player): the
// piece that got part way in is cut off again, and the file stays failed even once there is room.
TEST(OutputFile, APieceThatDoesNotFitIsCutOffAndTheFileStaysFailed)
{
    const std::string path = freshFolder("output_file_limit") + "/lines.txt";
    shell::OutputFile out;
    ASSERT_TRUE(out.open(path));
    // Puts four bytes in the file, the length it has to return to after the failed piece.
    ASSERT_TRUE(out.write("abc\n"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that the code can report.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Copied from the saved limits so that the hard limit stays as it was; only then may the soft
    // limit be raised again afterwards.
    rlimit small = saved;
    // With four bytes already in the file, six of the next piece's eleven fit ("012345") before
    // the limit stops it.
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable and checked only after the limit and the handler are back, so that a
    // failure report is not itself written under the limit.
    const bool fitted = out.write("0123456789\n");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(fitted);
    EXPECT_TRUE(out.failed());
    // The limit is lifted and two bytes would fit, yet the earlier failure still decides.
    EXPECT_FALSE(out.write("x\n")) << "a write after a failure";
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.problem(), "cannot write '" + path + "': File too large");
    // The six bytes that did get in are gone, so the file ends on a whole line.
    EXPECT_EQ(readAll(path), "abc\n");
}

TEST(AssetLookup, GivenFolderElseInstalledCopyElseNothing)
{
    const std::string dir = freshFolder("asset_lookup");
    fs::create_directories(dir + "/prefix/bin");
    // The installed layout: from prefix/bin, the assets are found one folder up, under
    // share/dressup/assets.
    fs::create_directories(dir + "/prefix/share/dressup/assets");
    std::ofstream(dir + "/file") << "x";
    // Status 0 means a folder was found, 2 that the given folder was refused, and 1 that none was
    // given and no installed copy exists. A wrong given folder is an error even when an installed
    // copy is there; it does not fall back to it.
    const struct {
        const char* what;
        std::string given, exeDir;
        int status;
        std::string folder, message;
    } cases[] = {
        {"a given folder", dir, "", 0, dir, ""},
        {"a given folder wins over the installed copy", dir, dir + "/prefix/bin", 0, dir, ""},
        {"a given folder that is not there", dir + "/none", dir + "/prefix/bin", 2, "",
         "--assets: no such folder '" + dir + "/none'"},
        {"a given file", dir + "/file", "", 2, "", "--assets: '" + dir + "/file' is not a folder"},
        {"a control character shown as '?'", dir + "/a\tb", "", 2, "", "--assets: no such folder '" + dir + "/a?b'"},
        {"an escape shown as '?'", dir + "/a\x1b[2Jb", "", 2, "", "--assets: no such folder '" + dir + "/a?[2Jb'"},
        {"a space and UTF-8 kept", dir + "/a b\xc3\xa9", "", 2, "", "--assets: no such folder '" + dir + "/a b\xc3\xa9'"},
        {"the copy installed beside the binary", "", dir + "/prefix/bin", 0, dir + "/prefix/share/dressup/assets", ""},
        {"the installed copy from a folder given with its slash", "", dir + "/prefix/bin/", 0,
         dir + "/prefix/share/dressup/assets", ""},
        {"no installed copy", "", dir, 1, "",
         "no assets found (looked in " + (fs::path(dir).parent_path() / "share/dressup/assets").string() +
             "); give the folder with --assets DIR"},
        {"no executable folder", "", "", 1, "",
         "no assets found (looked in no place: the executable's folder is unknown); give the folder with --assets DIR"},
    };
    for (const auto& c : cases) {
        const shell::AssetLookup found = shell::findAssets(c.given, c.exeDir);
        EXPECT_EQ(found.status, c.status) << c.what << ": " << found.message;
        // Both sides are normalised, so a result that still holds ".." or a doubled slash counts
        // as the same folder. An empty path stays empty.
        EXPECT_EQ(fs::path(found.folder).lexically_normal(), fs::path(c.folder).lexically_normal()) << c.what;
        EXPECT_EQ(found.message, c.message) << c.what;
    }
}

TEST(LogFile, PlaceFromAnAbsoluteStateFolderElseHome)
{
    const char* xdg = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the loop, since changing the environment can invalidate the pointers from
    // getenv. The optional keeps a variable that was unset apart from one set to an empty string.
    const std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    // A relative or empty XDG_STATE_HOME is passed over in favour of HOME, an absolute one works
    // without HOME, and an empty HOME counts as none. With neither, the path is empty.
    const struct {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        const char* path;
    } cases[] = {
        {"/state", "/home/u", "/state/dressup/dressup.log"},
        {"relative/state", "/home/u", "/home/u/.local/state/dressup/dressup.log"},
        {"", "/home/u", "/home/u/.local/state/dressup/dressup.log"},
        {nullptr, "/home/u", "/home/u/.local/state/dressup/dressup.log"},
        {"/state", nullptr, "/state/dressup/dressup.log"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.xdg) ::setenv("XDG_STATE_HOME", c.xdg, 1);
        else ::unsetenv("XDG_STATE_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        // Null pointers are replaced before printing, because streaming a null C string is
        // undefined.
        EXPECT_EQ(shell::logFilePath(), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
    // Without a place, the log stays on the terminal and the reason is given.
    shell::QuietTerminal quiet;
    std::string error;
    // Relies on the last row of the table having left both variables unset.
    EXPECT_FALSE(quiet.open(error));
    EXPECT_EQ(error, "no state folder for the log file (neither XDG_STATE_HOME nor HOME is set)");
    // The saved values go back only after the open above, which needs the variables to be missing.
    if (savedXdg) ::setenv("XDG_STATE_HOME", savedXdg->c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    else ::unsetenv("HOME");
}

// A new log each session, and SDL's own output put back when the window closes.
TEST(LogFile, EachSessionStartsANewFileAndGivesSdlsOutputBack)
{
    const std::string state = freshFolder("log_file_state");
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    SDL_LogOutputFunction before = nullptr;
    void* beforeData = nullptr;
    // Taken before any session opens; both the function and its data pointer must come back at the
    // end.
    SDL_LogGetOutputFunction(&before, &beforeData);
    for (const char* text : {"first session", "second session"}) {
        // Declared inside the loop, so each session ends, and gives SDL's output back, before the
        // next one starts.
        shell::QuietTerminal quiet;
        std::string error;
        ASSERT_TRUE(quiet.open(error)) << error;
        EXPECT_EQ(quiet.path(), state + "/dressup/dressup.log");
        ::testing::internal::CaptureStderr();
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text);
        // A warning still reaches the terminal while the log file is open, with the same text that
        // the file receives.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("WARN: ") + text + "\n");
    }
    SDL_LogOutputFunction after = nullptr;
    void* afterData = nullptr;
    SDL_LogGetOutputFunction(&after, &afterData);
    ::unsetenv("XDG_STATE_HOME");
    // Cast to plain pointers so that they can be compared and printed as addresses.
    EXPECT_EQ(reinterpret_cast<void*>(after), reinterpret_cast<void*>(before));
    EXPECT_EQ(afterData, beforeData);
    // The first session's line is gone: opening the log empties the old file and does not add to
    // it.
    EXPECT_EQ(readAll(state + "/dressup/dressup.log"), "WARN: second session\n");
}

TEST(FrameClock, OneLinePerFrameWithSkipForFramesThatDrewNothing)
{
    const std::string dir = freshFolder("frame_clock");
    const std::string path = dir + "/times.txt";
    {
        shell::FrameClock clock(path, false);
        ASSERT_TRUE(clock.ok());
        clock.begin();
        // Given only a number, the frame counts as drawn, so its line has no "skip".
        clock.end(0);
        clock.begin();
        clock.begin();  // input, then the frame: one line
        clock.end(1, false);
        clock.end(2, true);  // no begin: still a line
        EXPECT_FALSE(clock.failed());
        EXPECT_TRUE(clock.close());
    }
    const std::string text = readAll(path);
    // The times differ from run to run, so only the shape is checked. The pattern has to match the
    // whole text, so an extra line or a negative number would fail.
    EXPECT_TRUE(std::regex_match(text, std::regex("0 \\d+ \\d+\n1 \\d+ \\d+ skip\n2 \\d+ \\d+\n"))) << text;

    // No file: nothing written, nothing failed; a file that cannot be made says why.
    shell::FrameClock none("", false);
    // An empty path counts as a working clock that keeps no file, so the caller need not treat it
    // apart.
    EXPECT_TRUE(none.ok());
    none.end(1);
    EXPECT_FALSE(none.failed());
    shell::FrameClock bad(dir + "/no/times.txt", false);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.problem(), "cannot write '" + dir + "/no/times.txt': No such file or directory");
}

// The record: events in their order, the frames between them counted, the last ones kept
// at the close; what it writes is a script the runner takes.
TEST(Recorder, WritesTheSessionInOrderWithItsFramesAndItsLastScene)
{
    using engine::KeyCode;
    using engine::TouchPhase;
    const std::string dir = freshFolder("recorder");
    const std::string path = dir + "/session.script";
    shell::RunnerOptions options;
    options.size = {600, 800};
    shell::SessionRecorder recorder;
    std::string error;
    int status = -1;
    ASSERT_TRUE(recorder.open(path, options, error, status)) << error;
    EXPECT_TRUE(recorder.isOpen());
    // Frames are only counted until an event needs a line, so these three become a single "frames
    // 3".
    for (int i = 0; i < 3; ++i) recorder.frame();
    recorder.touch(TouchPhase::Began, {1.5f, 2});
    recorder.frame();
    // No frame passes between this touch and the events after it, so they stand in the record
    // without a frames line between them.
    recorder.touch(TouchPhase::Moved, {3, -4});
    recorder.touch(TouchPhase::Ended, {3, -4});
    // One third has no short decimal form. The expected text uses the shell's own exactNumber, so
    // the test does not fix its digits.
    recorder.touch(TouchPhase::Cancelled, {1.0f / 3.0f, 6});
    recorder.key(KeyCode::Escape, true);
    recorder.key(KeyCode::None, true);  // a key the script has no name for
    recorder.key(KeyCode::Escape, false);
    recorder.background();
    recorder.frame();
    recorder.frame();
    recorder.foreground();
    recorder.frame();
    // The last counted frame has no event after it; finishing has to write it out, as "frames 1",
    // along with the scene's dump.
    ASSERT_TRUE(recorder.finish("{\"frame\": 7}", error)) << error;
    const std::string text = readAll(path);
    EXPECT_EQ(text,
              "# args: --size 600x800 --start title\n"
              "# a session played in a window; replay: dressup --headless --script <this file>\n"
              "frames 3\ndown 1.5 2\nframes 1\nmove 3 -4\nup 3 -4\ncancel " + shell::exactNumber(1.0f / 3.0f) +
                  " 6\nkeydown escape\nkeyup escape\nbackground\nframes 2\nforeground\nframes 1\n");
    // The scene goes beside the script, under its name with .dump.json added, and gains a closing
    // newline.
    EXPECT_EQ(readAll(path + ".dump.json"), "{\"frame\": 7}\n");
    std::istringstream in(text);
    std::vector<shell::ScriptCommand> commands;
    ASSERT_TRUE(shell::parseScript(in, commands, error)) << error;
    // Twelve lines after the two comment lines, which the parser takes without making commands of
    // them.
    EXPECT_EQ(commands.size(), 12u);

    // A record that cannot be made, or whose first lines cannot be written: nothing is played.
    shell::SessionRecorder missing;
    EXPECT_FALSE(missing.open(dir + "/no/session.script", options, error, status));
    // Status 2 is for a record that cannot be created, 1 for one that opens but cannot be written.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(error, "--record: cannot write '" + dir + "/no/session.script': No such file or directory");
    shell::SessionRecorder full;
    // Fails already at the open, which shows that the heading lines are written there and not held
    // until the first event.
    EXPECT_FALSE(full.open("/dev/full", options, error, status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(error, "--record: cannot write '/dev/full': No space left on device");
    // The last scene's file in the way: the script is kept, the failure said.
    fs::create_directories(dir + "/blocked.script.dump.json");
    shell::SessionRecorder blocked;
    // Opening succeeds although the dump's name is taken by a folder; the clash only comes out at
    // the finish.
    ASSERT_TRUE(blocked.open(dir + "/blocked.script", options, error, status)) << error;
    blocked.frame();
    EXPECT_FALSE(blocked.finish("{}", error));
    EXPECT_EQ(error, "--record: cannot write '" + dir + "/blocked.script.dump.json': Is a directory");
    // The counted frame is in the script even though the finish failed.
    EXPECT_NE(readAll(dir + "/blocked.script").find("\nframes 1\n"), std::string::npos);
    // Not recording: nothing to finish, nothing failed.
    shell::SessionRecorder none;
    none.frame();
    none.background();
    EXPECT_TRUE(none.finish("{}", error));
}

TEST(Recorder, ArgsLineNamesTheModelOnlyWhenItWasChosen)
{
    // A start at the title names the model only when it was given. The other starts name it even
    // when it was not, so those lines state the model in full.
    const struct {
        const char* start;
        int model;
        bool given;
        const char* line;
    } rows[] = {
        {"title", 1, false, "# args: --size 768x1024 --start title"},
        {"title", 2, true, "# args: --size 768x1024 --start title --model 2"},
        {"selection", 1, false, "# args: --size 768x1024 --start selection --model 1"},
        {"dressup", 3, false, "# args: --size 768x1024 --start dressup --model 3"},
    };
    for (const auto& r : rows) {
        shell::RunnerOptions o;
        o.start = r.start;
        o.model = r.model;
        o.modelGiven = r.given;
        // Called without a recorder, as the line depends only on the options. No row sets a size,
        // so 768x1024 is the options' default.
        EXPECT_EQ(shell::SessionRecorder::argsLine(o), r.line);
    }
}

}  // namespace
