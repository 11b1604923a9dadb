#pragma once
// Calls into the host application (the Android activity) by static method name:
// look the method up, call it, release the local references. The backend is JNI on
// Android and in the JVM tests, an in-process table elsewhere. The game never sees
// JNI types: references are opaque.
#include <string>

namespace engine::host {

using HostRef = void*;

struct StaticMethodInfo {
    void* env = nullptr;         // the calling thread's environment (JNIEnv* for JNI)
    HostRef classRef = nullptr;  // local reference to the class
    void* methodId = nullptr;    // the method (jmethodID for JNI)
};

class Backend {
public:
    virtual ~Backend() = default;
    // False when the class or the method is missing (nothing left pending).
    virtual bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                                     const char* signature) = 0;
    virtual HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8) = 0;
    // Calls a static void method with no argument, or with one object argument.
    // False when the host method threw (the exception is logged and cleared).
    virtual bool callStaticVoidMethod(const StaticMethodInfo& info) = 0;
    virtual bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument) = 0;
    virtual void deleteLocalRef(const StaticMethodInfo& info, HostRef ref) = 0;
};

// The backend in use (not owned). Without one, every lookup fails quietly.
void setBackend(Backend* backend);
Backend* backend();

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName, const char* signature);
HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8);
bool callStaticVoidMethod(const StaticMethodInfo& info);
bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument);
void deleteLocalRef(const StaticMethodInfo& info, HostRef ref);

}  // namespace engine::host
