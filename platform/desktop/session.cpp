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
    : assets_(options.assets.empty() && !options.device ? defaultAssetRoot() : options.assets), device_(options.device)
{
    engine::Trace::setSink(trace);
    auto& cache = engine::TextureCache::instance();
    cache.setDecoder(&decoder_);
    cache.setAssetRoot(assets_);
    engine::AudioPlayer::setInstance(audio);
    if (device_) return;  // the application, its globals and the host bridge are the host's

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

    engine::Trace::setFrame(0);

    defineHostMethods(table_, options.hostLacks, std::move(banner), std::move(showMoreApps));
    engine::host::setBackend(&table_);
}

bool Session::start()
{
    if (device_) return engine::launchApplication();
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
    if (!device_) engine::host::setBackend(nullptr);
    engine::GLView::setFactory(nullptr);
    engine::Trace::setSink(nullptr);
}

}  // namespace desktop
