#pragma once
// The host backend over JNI: static methods of the app's Java classes.
//
// The VM is registered once, from a thread that can see the app's classes (JNI_OnLoad
// on Android, the test harness after creating its VM). Registration caches a global
// reference to an anchor class of the app and to its class loader, because FindClass on
// a thread the native side attached itself only sees the system classes. Every call then
// works on whatever thread makes it: the backend attaches a thread that is not attached
// yet and detaches it again when that thread exits; threads the VM owns are left alone.
//
// A Java exception never stays pending: a failed lookup or a host method that threw is
// cleared and logged once, and the operation reports failure.
#include <jni.h>

#include <string>

#include "engine/host/host.h"

namespace engine::host {

class JniBackend final : public Backend {
public:
    JniBackend() = default;
    ~JniBackend() override;
    JniBackend(const JniBackend&) = delete;
    JniBackend& operator=(const JniBackend&) = delete;

    // `anchorClassPath` (slash-separated) must be visible to FindClass on this thread.
    // False (and nothing cached) when it is not.
    bool registerVm(JavaVM* vm, JNIEnv* env, const char* anchorClassPath);
    // Drops the cached references (JNI_OnUnload, or a test harness before it destroys the VM).
    void unregisterVm(JNIEnv* env);
    [[nodiscard]] bool registered() const { return vm_ != nullptr; }

    // The calling thread's environment, attaching the thread when it must; null without a VM.
    JNIEnv* currentEnv();

    bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature) override;
    HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8) override;
    bool callStaticVoidMethod(const StaticMethodInfo& info) override;
    bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument) override;
    void deleteLocalRef(const StaticMethodInfo& info, HostRef ref) override;

private:
    // Local reference to the class, or null (exception cleared and logged).
    jclass findClass(JNIEnv* env, const char* classPath, const char* methodName, const char* signature);
    // Clears a pending exception; returns its class name ("" when none was pending).
    std::string takeException(JNIEnv* env);

    JavaVM* vm_ = nullptr;
    std::string anchorPath_;
    jclass anchorClass_ = nullptr;   // global
    jobject classLoader_ = nullptr;  // global; null when the anchor came from the boot loader
    jmethodID loadClass_ = nullptr;  // ClassLoader.loadClass(String)
    jmethodID className_ = nullptr;  // Class.getName()
};

// The process's JNI backend (created on first use, never destroyed).
JniBackend& jniBackend();

// Registers the VM with the process's JNI backend; a session installs jniBackend() as its host.
bool registerJavaVm(JavaVM* vm, JNIEnv* env, const char* anchorClassPath);

}  // namespace engine::host
