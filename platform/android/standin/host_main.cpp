// dressup_android_host: the Android shell run where there is no phone. It plays the
// activity's part (nativeInit's glue, the host class's static methods, the package's
// assets as the folder relative paths open in) and the system's (the events a phone
// delivers, from a list), then runs the shell as SDL_main would.
//
//   dressup_android_host --assets DIR [--events FILE] [--trace FILE]
//
// An events line is "<turn> <event>", the loop's turn it is delivered before:
//   finger down|move|up X Y   (X, Y from 0 to 1 across the display, from its top left)
//   back                      (the back key pressed and released)
//   background | foreground | lowmemory | terminate | quit
// '#' starts a comment. Exit status: the shell's, or 2 for bad arguments or events.
#include <SDL.h>
#include <android/log.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/host_methods.h"
#include "app/native_entry.h"
#include "engine/application.h"
#include "engine/core/bounded_text.h"
#include "engine/core/engine.h"
#include "engine/host/table_backend.h"
#include "platform/android/shell/android_shell.h"
#include "platform/core/host_glue.h"

namespace {

struct Delivery {
    std::vector<SDL_Event> events;
};

SDL_Event ofType(Uint32 type)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y)
{
    SDL_Event e = ofType(type);
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 0;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}

SDL_Event backKey(Uint32 type)
{
    SDL_Event e = ofType(type);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    return e;
}

// What a phone delivers for each named event, in the order SDL gives it.
bool eventsFor(std::istringstream& words, const std::string& name, std::vector<SDL_Event>& out)
{
    if (name == "finger") {
        std::string phase;
        float x = -1, y = -1;
        if (!(words >> phase >> x >> y) || x < 0 || x > 1 || y < 0 || y > 1) return false;
        const Uint32 type = phase == "down"   ? SDL_FINGERDOWN
                            : phase == "move" ? SDL_FINGERMOTION
                            : phase == "up"   ? SDL_FINGERUP
                                              : 0;
        if (!type) return false;
        out.push_back(finger(type, x, y));
    } else if (name == "back") {
        out.push_back(backKey(SDL_KEYDOWN));
        out.push_back(backKey(SDL_KEYUP));
    } else if (name == "background") {
        out.push_back(ofType(SDL_APP_WILLENTERBACKGROUND));
        out.push_back(ofType(SDL_APP_DIDENTERBACKGROUND));
    } else if (name == "foreground") {
        out.push_back(ofType(SDL_APP_WILLENTERFOREGROUND));
        out.push_back(ofType(SDL_APP_DIDENTERFOREGROUND));
    } else if (name == "lowmemory") {
        out.push_back(ofType(SDL_APP_LOWMEMORY));
    } else if (name == "terminate") {
        out.push_back(ofType(SDL_APP_TERMINATING));
    } else if (name == "quit") {
        out.push_back(ofType(SDL_QUIT));
    } else {
        return false;
    }
    std::string extra;
    return !(words >> extra);
}

bool readEvents(const std::string& path, std::map<std::uint64_t, Delivery>& byTurn, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::uint64_t turn = 0;
        std::string name;
        if (!(words >> name)) continue;
        // Digits only: a stream would take "-5" as a turn that never comes.
        if (!engine::parseDigits(name, 19, turn) || !(words >> name) ||
            !eventsFor(words, name, byTurn[turn].events)) {
            error = path + ":" + std::to_string(number) + ": not an event: " + line;
            return false;
        }
    }
    return true;
}

// The activity's static methods: each call said in the log, as the Java side does.
void defineActivity(engine::host::TableBackend& table)
{
    for (const HostMethod& m : hostMethods()) {
        const std::string name = m.name;
        table.define(AppActivityClassName, m.name, m.signature, [name](const std::string* argument) {
            const std::string text = "AppActivity." + name + (argument ? " " + *argument : std::string());
            __android_log_write(ANDROID_LOG_INFO, "AppActivity", text.c_str());
        });
    }
}

// nativeInit's part: the native entry in an engine of its own; the application
// outlives it in the host glue.
bool nativeInit()
{
    shell::HostGlue& glue = shell::hostGlue();
    engine::Engine boot;
    if (!engine::createApplication(appNativeEntry, nullptr, nullptr)) return false;
    glue.application = boot.application;
    glue.contextAttrs = boot.services.contextAttrs;
    return true;
}

int usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "dressup_android_host: %s\nusage: dressup_android_host --assets DIR [--events FILE] [--trace FILE]\n",
                 problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string assets, eventsPath, tracePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(arg + " needs a value");
        if (arg == "--assets")
            assets = argv[++i];
        else if (arg == "--events")
            eventsPath = argv[++i];
        else if (arg == "--trace")
            tracePath = argv[++i];
        else
            return usage("unknown option " + arg);
    }
    if (assets.empty()) return usage("--assets is needed");
    std::map<std::uint64_t, Delivery> byTurn;
    std::string error;
    if (!eventsPath.empty() && !readEvents(eventsPath, byTurn, error)) return usage(error);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
    if (!tracePath.empty()) {
        trace.reset(std::fopen(tracePath.c_str(), "w"));
        if (!trace) return usage(tracePath + ": " + std::strerror(errno));
    }
    // The package's assets are where relative paths open.
    if (chdir(assets.c_str()) != 0) return usage(assets + ": " + std::strerror(errno));

    engine::host::TableBackend activity;
    defineActivity(activity);
    shell::hostGlue().host = &activity;
    if (!nativeInit()) {
        __android_log_write(ANDROID_LOG_ERROR, "dressup", "nativeInit made no application");
        return 1;
    }

    shell::AndroidRun run;
    if (trace) {
        std::FILE* out = trace.get();
        run.trace = [out](const std::string& line) {
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
        };
    }
    run.beforeTurn = [&byTurn](std::uint64_t turn) {
        const auto it = byTurn.find(turn);
        if (it == byTurn.end()) return;
        for (SDL_Event e : it->second.events) SDL_PushEvent(&e);
    };
    const int status = shell::runAndroid(run);

    // The process ends here: the application goes, as the system takes a phone's.
    {
        engine::Engine last;
        delete shell::hostGlue().application;
    }
    shell::hostGlue() = {};
    if (trace && std::fflush(trace.get()) != 0) {
        std::fprintf(stderr, "dressup_android_host: %s: %s\n", tracePath.c_str(), std::strerror(errno));
        return 1;
    }
    return status;
}
