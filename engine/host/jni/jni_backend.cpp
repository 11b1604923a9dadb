/*
 * Reaches static Java methods from native threads: lookup, call, release. registerVm must come
 * first, as it caches the class loader and method ids that lookups and exception reports lean on.
 * getStaticMethodInfo gets the calling thread's environment, attaching the thread when needed, and
 * fills a StaticMethodInfo. newStringUTF, the calls and deleteLocalRef reuse the environment
 * stored there, so they must run on the thread that did the lookup. Failed lookups, strings and
 * calls go through takeException, which clears the exception so that later JNI calls can go on.
 */
#include "engine/host/jni/jni_backend.h"

#include <pthread.h>

#include "engine/core/log.h"

namespace engine::host {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Threads the backend attached carry the VM in this key; its destructor detaches them
// when they exit. Threads the VM or someone else attached never get a value here.
pthread_key_t attachedKey;
pthread_once_t attachedKeyOnce = PTHREAD_ONCE_INIT;

// Runs on the exiting thread itself, as DetachCurrentThread needs; pthread skips threads whose
// value for the key is null.
void detachAtExit(void* vm)
{
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeAttachedKey()
{
    pthread_key_create(&attachedKey, detachAtExit);
}

// ClassLoader.loadClass wants dots where JNI paths have slashes: "com/example/Host" becomes
// "com.example.Host".
std::string dotted(const char* classPath)
{
    std::string name(classPath);
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

// Reads a Java string and releases the local reference.
std::string takeString(JNIEnv* env, jstring text)
{
    if (text == nullptr) return {};
    std::string out;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        // Copied before the release, after which chars is no longer valid.
        out = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->DeleteLocalRef(text);
    return out;
}

}  // namespace

JniBackend::~JniBackend() = default;  // the globals die with the VM: no env to release them here

bool JniBackend::registerVm(JavaVM* vm, JNIEnv* env, const char* anchorClassPath)
{
    if (vm == nullptr || env == nullptr || anchorClassPath == nullptr) return false;
    // A second registration drops the first before the new anchor is looked up, so if that lookup
    // fails the backend ends up unregistered.
    if (vm_ != nullptr) unregisterVm(env);

    jclass anchor = env->FindClass(anchorClassPath);
    if (anchor == nullptr) {
        engine::logWarning("host: cannot register the VM: %s not found: %s", anchorClassPath, takeException(env).c_str());
        return false;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    // Cached ahead of the getClassLoader call, because takeException uses this id to name whatever
    // that call throws.
    className_ = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jobject loader = env->CallObjectMethod(anchor, getClassLoader);
    if (env->ExceptionCheck()) {
        engine::logWarning("host: cannot register the VM: no class loader: %s", takeException(env).c_str());
        // Not fatal: without a loader findClass falls back to FindClass, and registration still
        // succeeds.
        loader = nullptr;
    }

    // Local references belong to this thread, so what lookups on other threads need is promoted to
    // global references.
    anchorClass_ = static_cast<jclass>(env->NewGlobalRef(anchor));
    classLoader_ = loader != nullptr ? env->NewGlobalRef(loader) : nullptr;
    anchorPath_ = anchorClassPath;
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(anchor);

    // The key has to exist before vm_ is set, since currentEnv stores into it after attaching a
    // thread.
    pthread_once(&attachedKeyOnce, makeAttachedKey);
    vm_ = vm;
    return true;
}

void JniBackend::unregisterVm(JNIEnv* env)
{
    if (vm_ == nullptr) return;
    if (env != nullptr) {
        env->DeleteGlobalRef(anchorClass_);
        if (classLoader_ != nullptr) env->DeleteGlobalRef(classLoader_);
    }
    anchorClass_ = nullptr;
    classLoader_ = nullptr;
    anchorPath_.clear();
    vm_ = nullptr;
}

JNIEnv* JniBackend::currentEnv()
{
    if (vm_ == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    // A thread that is already attached gets its env with attachedKey untouched. Only
    // JNI_EDETACHED leads to an attach; another answer, such as an unsupported version, gives
    // null.
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;

    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("dressup-native"), nullptr};
#ifdef __ANDROID__
    // Android's jni.h takes a JNIEnv** here, the JDK's a void**.
    const jint attached = vm_->AttachCurrentThread(&env, &args);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) {
        engine::logWarning("host: cannot attach this thread to the VM (%d)", static_cast<int>(attached));
        return nullptr;
    }
    // Ours to detach, at thread exit: the thread's Java frames and locals live until then.
    pthread_setspecific(attachedKey, vm_);
    return env;
}

std::string JniBackend::takeException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) return {};
    // Cleared before the class is asked for its name: JNI forbids calling Java methods while an
    // exception is pending.
    env->ExceptionClear();
    jclass type = env->GetObjectClass(thrown);
    auto name = static_cast<jstring>(env->CallObjectMethod(type, className_));
    if (env->ExceptionCheck()) {  // only an out-of-memory gets here; the name is not worth more
        env->ExceptionClear();
        name = nullptr;
    }
    std::string out = name != nullptr ? takeString(env, name) : std::string("(unknown exception)");
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return out;
}

jclass JniBackend::findClass(JNIEnv* env, const char* classPath, const char* methodName, const char* signature)
{
    // The anchor needs no loader. It gets a fresh local reference, so the caller can release it
    // just like a class that was loaded.
    if (anchorPath_ == classPath) return static_cast<jclass>(env->NewLocalRef(anchorClass_));

    jclass found = nullptr;
    if (classLoader_ != nullptr) {
        // The app's own loader: FindClass on a thread we attached would only see system classes.
        jstring name = env->NewStringUTF(dotted(classPath).c_str());
        if (name != nullptr) {
            found = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name));
            env->DeleteLocalRef(name);
        }
    } else {
        found = env->FindClass(classPath);
    }
    // Covers both ways of looking up, and also the out-of-memory error that NewStringUTF leaves
    // when name is null.
    if (env->ExceptionCheck()) {
        const std::string what = takeException(env);
        engine::logWarning("host: %s.%s%s not found: %s", classPath, methodName, signature, what.c_str());
        if (found != nullptr) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

bool JniBackend::getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                                     const char* signature)
{
    // Reset first, so a failed lookup leaves null ids, which the call methods refuse.
    info = StaticMethodInfo{};
    JNIEnv* env = currentEnv();
    if (env == nullptr || classPath == nullptr || methodName == nullptr || signature == nullptr) return false;

    jclass cls = findClass(env, classPath, methodName, signature);
    if (cls == nullptr) return false;
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (method == nullptr || env->ExceptionCheck()) {
        // NoSuchMethodError, or the class's static initialiser threw.
        const std::string what = takeException(env);
        engine::logWarning("host: %s.%s%s not found: %s", classPath, methodName, signature, what.c_str());
        env->DeleteLocalRef(cls);
        return false;
    }
    // The class reference now belongs to the caller, who gives it back through deleteLocalRef.
    info.env = env;
    info.classRef = cls;
    info.methodId = method;
    return true;
}

HostRef JniBackend::newStringUTF(const StaticMethodInfo& info, const char* utf8)
{
    auto* env = static_cast<JNIEnv*>(info.env);
    if (env == nullptr || utf8 == nullptr) return nullptr;
    jstring text = env->NewStringUTF(utf8);
    if (text == nullptr || env->ExceptionCheck()) {
        engine::logWarning("host: cannot make a Java string: %s", takeException(env).c_str());
        return nullptr;
    }
    return text;
}

namespace {

// "com.example.Host.method", for the log line of a call that threw.
std::string methodName(JNIEnv* env, jclass cls, jmethodID method, jmethodID className)
{
    // Built in two parts that may fail separately: without the class name the result is ".method",
    // without the reflected method just the class name.
    std::string out;
    auto clsName = static_cast<jstring>(env->CallObjectMethod(cls, className));
    if (!env->ExceptionCheck()) out = takeString(env, clsName);
    env->ExceptionClear();
    // A jmethodID carries no readable name, so it is turned into a java.lang.reflect.Method that
    // can be asked for one. JNI_TRUE says the method is static.
    jobject reflected = env->ToReflectedMethod(cls, method, JNI_TRUE);
    if (reflected != nullptr) {
        jclass methodClass = env->GetObjectClass(reflected);
        jmethodID getName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
        if (getName != nullptr) {
            auto name = static_cast<jstring>(env->CallObjectMethod(reflected, getName));
            if (!env->ExceptionCheck()) out += "." + takeString(env, name);
        }
        env->ExceptionClear();
        env->DeleteLocalRef(methodClass);
        env->DeleteLocalRef(reflected);
    }
    env->ExceptionClear();
    return out;
}

}  // namespace

bool JniBackend::callStaticVoidMethod(const StaticMethodInfo& info)
{
    auto* env = static_cast<JNIEnv*>(info.env);
    if (env == nullptr || info.classRef == nullptr || info.methodId == nullptr) return false;
    auto cls = static_cast<jclass>(info.classRef);
    auto method = static_cast<jmethodID>(info.methodId);
    env->CallStaticVoidMethod(cls, method);
    if (!env->ExceptionCheck()) return true;
    // Taken before methodName runs, because that makes Java calls of its own and needs the
    // exception cleared.
    const std::string what = takeException(env);
    engine::logWarning("host: %s threw %s", methodName(env, cls, method, className_).c_str(), what.c_str());
    return false;
}

bool JniBackend::callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument)
{
    auto* env = static_cast<JNIEnv*>(info.env);
    if (env == nullptr || info.classRef == nullptr || info.methodId == nullptr) return false;
    auto cls = static_cast<jclass>(info.classRef);
    auto method = static_cast<jmethodID>(info.methodId);
    jvalue args[1];
    // JNI reads this array by the method's signature, so the method looked up must take exactly
    // one object parameter. A null argument arrives as Java null.
    args[0].l = static_cast<jobject>(argument);
    env->CallStaticVoidMethodA(cls, method, args);
    if (!env->ExceptionCheck()) return true;
    const std::string what = takeException(env);
    engine::logWarning("host: %s threw %s", methodName(env, cls, method, className_).c_str(), what.c_str());
    return false;
}

void JniBackend::deleteLocalRef(const StaticMethodInfo& info, HostRef ref)
{
    auto* env = static_cast<JNIEnv*>(info.env);
    if (env != nullptr && ref != nullptr) env->DeleteLocalRef(static_cast<jobject>(ref));
}

JniBackend& jniBackend()
{
    // A static local is initialised once, even if several threads make the first call together.
    static auto* backend = new JniBackend();  // outlives every thread that may still call it
    return *backend;
}

bool registerJavaVm(JavaVM* vm, JNIEnv* env, const char* anchorClassPath)
{
    return jniBackend().registerVm(vm, env, anchorClassPath);
}

}  // namespace engine::host
