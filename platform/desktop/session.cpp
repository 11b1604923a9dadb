/*
 * Gathers the engine's services for one desktop run and hands them to an EngineSession, which
 * start() then launches. The constructor fills them from the options and the caller's trace, audio
 * and view factory, then sets the launch options and defines the host methods, all before engine_
 * exists. The services hold plain pointers to decoder_ and table_; both are declared ahead of
 * engine_, so they are destroyed after it.
 */
#include "platform/desktop/session.h"

#include "app/globals.h"
#include "app/host_methods.h"
#include "app/launch_options.h"
#include "app/native_entry.h"
#include "engine/render/texture.h"

namespace shell {

std::string assetRootFor(const RunnerOptions& options)
{
    return options.assets.empty() ? defaultAssetRoot() : options.assets;
}

void defineHostMethods(engine::host::TableBackend& table, const std::set<std::string>& lacks,
                       engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps)
{
    // A name in lacks stays undefined in the table; of the rest, those with takesUrl go to
    // showMoreApps, the others to banner.
    for (const HostMethod& m : hostMethods())
        if (!lacks.count(m.name)) table.define(AppActivityClassName, m.name, m.signature, m.takesUrl ? showMoreApps : banner);
}

Session::Session(const RunnerOptions& options, OutputFile* trace, engine::AudioPlayer* audio,
                 engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps,
                 ViewFactory views)
    : assets_(assetRootFor(options))
{
    engine::Services services;
    // The newline is joined on before the write, so each line goes out in one call; the lambda
    // keeps the caller's pointer.
    if (trace) services.traceCallback = [trace](const std::string& line) { trace->write(line + '\n'); };
    services.decoder = &decoder_;
    services.assetRoot = assets_;
    services.audio = audio;
    services.decodeWorkers = options.decodeWorkers;
    services.viewFactory = std::move(views);
    // The log goes where the shell sent it (a window's log file); a script's run speaks
    // only through its trace unless asked for the log too.
    if (const engine::Engine* outer = engine::Engine::running()) {
        services.logOutput = outer->services.logOutput;
        services.logWarnings = outer->services.logWarnings;
    }
    if (options.headless && !options.verbose) services.logOutput = services.logWarnings = nullptr;
    LaunchOptions launch;
    launch.start = options.start;
    launch.model = options.model;
    launch.modelGiven = options.modelGiven;
    resetForNewRun(launch);
    defineHostMethods(table_, options.hostLacks, std::move(banner), std::move(showMoreApps));
    services.host = &table_;
    engine_ = std::make_unique<EngineSession>(std::move(services), appNativeEntry);
}

bool Session::start(const std::string& viewName) { return engine_->start(viewName); }

Session::~Session() = default;

}  // namespace shell
