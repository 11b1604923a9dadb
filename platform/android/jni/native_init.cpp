// The activity's native start: AppActivity.nativeInit() on the UI thread in onCreate,
// once per process, after JNI_OnLoad has registered the VM with the host bridge.
#include <jni.h>

#include "app/native_entry.h"
#include "engine/application.h"
#include "engine/core/engine.h"
#include "platform/core/host_glue.h"

extern "C" JNIEXPORT void JNICALL Java_com_pinkwardrobe_AppActivity_nativeInit(JNIEnv* env, jobject activity)
{
    // Both are valid for this call only (`activity` is a local reference); the game keeps
    // neither and reaches the activity later through its static methods.
    // The glue's part: the native entry, then the application's GL context attributes
    // (the SDL activity applies them when it makes its surface). The entry runs in an
    // engine of its own; the application and its attributes outlive it in the host glue,
    // for every session the activity runs.
    shell::HostGlue& glue = shell::hostGlue();
    engine::Engine boot;
    if (!engine::createApplication(appNativeEntry, env, activity)) return;
    glue.application = boot.application;
    glue.contextAttrs = boot.services.contextAttrs;
}
