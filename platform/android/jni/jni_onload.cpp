// Compiled only into the game's shared library (Android, and the JVM test library):
// the VM hands itself over when System.loadLibrary loads us.
#include <jni.h>

#include "app/globals.h"
#include "engine/host/jni/jni_backend.h"
#include "platform/core/host_glue.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // FindClass here still sees the loader that loaded this library (the app's), unlike
    // FindClass later on a native thread: the backend keeps that loader for every lookup.
    // Without the host class the library still loads; the bridge calls then do nothing.
    if (engine::host::registerJavaVm(vm, env, AppActivityClassName)) shell::hostGlue().host = &engine::host::jniBackend();
    return JNI_VERSION_1_6;
}
