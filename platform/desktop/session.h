#pragma once
// The desktop's side of a run, shared by the window and the headless runner: the
// asset folder from the options, the picture decoder, the in-process host table and
// the game's launch options, over the shells' common engine session.
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/host/table_backend.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "platform/core/shell_core.h"
#include "platform/desktop/output_file.h"
#include "platform/desktop/runner.h"

namespace shell {

// The host activity's four static methods, minus the ones in `lacks`. `showMoreApps`
// gets the store address; the banner methods get nothing.
// The asset folder a run reads: --assets, else the compiled-in one.
std::string assetRootFor(const RunnerOptions& options);

void defineHostMethods(engine::host::TableBackend& table, const std::set<std::string>& lacks,
                       engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps);

class Session {
public:
    using ViewFactory = std::function<engine::GLView*(const std::string& name)>;
    // `trace` may be null (no tracing). Not owned; each line is written to it whole.
    // `views` makes the view the game asks for (empty: the engine's default view).
    Session(const RunnerOptions& options, OutputFile* trace, engine::AudioPlayer* audio,
            engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps,
            ViewFactory views = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] const std::string& assetRoot() const { return assets_; }
    [[nodiscard]] engine::ImageDecoder& decoder() { return decoder_; }
    // The device's start-up: native entry, GL attributes, launch. With a `viewName`, the
    // shell's surface is made and given to the engine before launch, as a device's glue
    // does (the window's title).
    bool start(const std::string& viewName = {});

private:
    std::string assets_;
    engine::SdlImageDecoder decoder_;
    engine::host::TableBackend table_;
    std::unique_ptr<EngineSession> engine_;
};

}  // namespace shell
