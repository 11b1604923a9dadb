// In a window SDL's own lines go to the log file; its warnings and errors also reach
// the terminal, its chatter does not.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/desktop/log_file.h"

TEST(QuietTerminal, SdlWarningsAndErrorsStillReachTheTerminal)
{
    // The log's place follows XDG_STATE_HOME, so the variable is set before open() and the file is
    // read back from under this folder.
    const std::string state = ::testing::TempDir() + "quiet_terminal_state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Info must pass SDL's own priority filter, or its line would be missing from the file as
    // well.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
    std::string terminal;
    {
        shell::QuietTerminal quiet;
        std::string error;
        ASSERT_TRUE(quiet.open(error)) << error;
        ::testing::internal::CaptureStderr();
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "only in the file");
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "a warning");
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "an error");
        // The capture ends while the object is still alive; the file is read only after its
        // destructor has run.
        terminal = ::testing::internal::GetCapturedStderr();
    }
    SDL_LogResetPriorities();
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(terminal, "WARN: a warning\nERROR: an error\n");
    std::ifstream in(state + "/dressup/dressup.log");
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    for (const char* line : {"INFO: only in the file\n", "WARN: a warning\n", "ERROR: an error\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in:\n" << file;
}
