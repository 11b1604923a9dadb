// Native side of the Java-driven test: the four bridge operations, on the calling Java
// thread or on a native thread of our own.
#include <jni.h>

#include <thread>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "platform/core/host_glue.h"

namespace {

// The calls run in an engine of their own, over the bridge JNI_OnLoad installed.
engine::Services overTheBridge()
{
    engine::Services services;
    services.host = shell::hostGlue().host;
    return services;
}

void driveBridge()
{
    AdmobHelper::loadAdmob();
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    AdmobHelper::showMoreApps(moreAppsUrl);
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_pinkwardrobe_BridgeDriver_nativeDriveBridge(JNIEnv*, jclass)
{
    const engine::Engine session(overTheBridge());
    driveBridge();
}

extern "C" JNIEXPORT void JNICALL Java_com_pinkwardrobe_BridgeDriver_nativeDriveBridgeOnNativeThread(JNIEnv*, jclass)
{
    std::thread([] {
        const engine::Engine session(overTheBridge());
        driveBridge();
        engine::host::StaticMethodInfo info;
        if (engine::host::getStaticMethodInfo(info, "com/pinkwardrobe/BridgeDriver", "ping", "()V")) {
            engine::host::callStaticVoidMethod(info);
            engine::host::deleteLocalRef(info, info.classRef);
        }
    }).join();
}

extern "C" JNIEXPORT jstring JNICALL Java_com_pinkwardrobe_BridgeDriver_nativeMoreAppsUrl(JNIEnv* env, jclass)
{
    return env->NewStringUTF(moreAppsUrl);
}
