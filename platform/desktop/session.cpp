#include "platform/desktop/session.h"

#include "app/admob_helper.h"
#include "app/globals.h"
#include "app/launch_options.h"
#include "app/native_entry.h"
#include "engine/application.h"
#include "engine/core/ref.h"
#include "engine/core/trace.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/render/texture.h"

namespace desktop {

void defineHostMethods(engine::host::TableBackend& table, const std::set<std::string>& lacks,
                       engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps)
{
    for (const char* name : {"loadAdmob", "showAd", "hideAd"})
        if (!lacks.count(name)) table.define(AppActivityClassName, name, "()V", banner);
    if (!lacks.count("showMoreApps"))
        table.define(AppActivityClassName, "showMoreApps", "(Ljava/lang/String;)V", std::move(showMoreApps));
}

Session::Session(const RunnerOptions& options, std::FILE* trace, engine::AudioPlayer* audio,
                 engine::host::TableBackend::Handler banner, engine::host::TableBackend::Handler showMoreApps)
    : assets_(options.assets.empty() ? defaultAssetRoot() : options.assets)
{
    // A run in a process that already ran one (tests, benchmarks) starts like a fresh
    // process: the device never destroys its application, but we must not keep two.
    delete engine::Application::instance();
    MUSIC = 1;
    model = 0;
    AdmobHelper::isAdShowing = true;
    LaunchOptions& launch = launchOptions();
    launch = LaunchOptions{};
    launch.start = options.start;
    launch.model = options.model;
    launch.modelGiven = options.modelGiven;

    engine::Trace::setSink(trace);
    engine::Trace::setFrame(0);

    auto& cache = engine::TextureCache::instance();
    cache.setDecoder(&decoder_);
    cache.setAssetRoot(assets_);
    engine::AudioPlayer::setInstance(audio);

    defineHostMethods(table_, options.hostLacks, std::move(banner), std::move(showMoreApps));
    engine::host::setBackend(&table_);
}

bool Session::start()
{
    return engine::startApplication(appNativeEntry, nullptr, nullptr);
}

Session::~Session()
{
    engine::Director::instance()->purge();
    engine::Director::instance()->setRenderer(nullptr);
    engine::AutoreleasePool::instance().drain();
    auto& cache = engine::TextureCache::instance();
    cache.removeAll();
    cache.setDecoder(nullptr);
    engine::AudioPlayer::setInstance(nullptr);
    engine::host::setBackend(nullptr);
    engine::GLView::setFactory(nullptr);
    engine::Trace::setSink(nullptr);
}

}  // namespace desktop
