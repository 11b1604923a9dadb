// Native side of the Java-driven test: the four bridge operations, on the calling Java
// thread or on a native thread of our own.
#include <jni.h>

#include <thread>

#include "app/admob_helper.h"
#include "app/globals.h"

namespace {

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
    driveBridge();
}

extern "C" JNIEXPORT void JNICALL Java_com_pinkwardrobe_BridgeDriver_nativeDriveBridgeOnNativeThread(JNIEnv*, jclass)
{
    std::thread(driveBridge).join();
}

extern "C" JNIEXPORT jstring JNICALL Java_com_pinkwardrobe_BridgeDriver_nativeMoreAppsUrl(JNIEnv* env, jclass)
{
    return env->NewStringUTF(moreAppsUrl);
}
