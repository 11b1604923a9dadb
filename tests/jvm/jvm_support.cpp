/*
 * Lets the tests steer and inspect the Java host class through JNI, count local references through
 * JVMTI and collect the engine's log lines. The JNI helpers use the main thread's environment, so
 * they must be called on that thread, and those that reach the host class find it through
 * AppActivityClassName, which must name the real class at that moment. Java exceptions met on the
 * way are turned into C++ ones. LogCapture is independent of the VM and accepts lines from several
 * threads.
 */
#include "tests/jvm/jvm_support.h"

#include <jvmti.h>

#include <sstream>
#include <stdexcept>

#include "app/globals.h"
#include "engine/core/trace.h"

namespace jvmtest {

namespace {

// The host class, looked up on the main thread (the system class path holds it).
jclass hostClass(JNIEnv* e)
{
    // Looked up afresh on each call; the caller owns the local reference and deletes it.
    jclass cls = e->FindClass(AppActivityClassName);
    if (cls == nullptr) throw std::runtime_error("host class missing from the class path");
    return cls;
}

// The harness's own Java calls must not leave anything pending either.
void rethrowPending(JNIEnv* e, const char* what)
{
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    // Cleared before the C++ throw, because most JNI functions must not be called while a Java
    // exception is pending.
    e->ExceptionClear();
    throw std::runtime_error(std::string("Java exception in ") + what);
}

jvmtiEnv* jvmti()
{
    // Created on first use and then shared. If the initialiser throws, the static stays unset and
    // the next call tries again.
    static jvmtiEnv* ti = [] {
        jvmtiEnv* out = nullptr;
        if (vm()->GetEnv(reinterpret_cast<void**>(&out), JVMTI_VERSION_1_2) != JNI_OK)
            throw std::runtime_error("no JVMTI");
        jvmtiCapabilities caps{};
        // FollowReferences needs this capability, although nothing here tags an object.
        caps.can_tag_objects = 1;
        if (out->AddCapabilities(&caps) != JVMTI_ERROR_NONE) throw std::runtime_error("no can_tag_objects");
        return out;
    }();
    return ti;
}

jint JNICALL countLocalRoots(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong,
                             jlong*, jlong*, jint, void* user)
{
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++*static_cast<int*>(user);
    return 0;  // roots only: do not follow the objects' own references
}

}  // namespace

std::vector<std::string> takeCalls()
{
    JNIEnv* e = env();
    jclass cls = hostClass(e);
    jmethodID take = e->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    rethrowPending(e, "takeCalls lookup");
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
    rethrowPending(e, "takeCalls");
    std::vector<std::string> calls;
    const char* chars = e->GetStringUTFChars(text, nullptr);
    // The stream copies the characters, so the JNI buffer can be released before the lines are
    // read. An empty record gives an empty vector.
    std::istringstream lines(chars);
    e->ReleaseStringUTFChars(text, chars);
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    return calls;
}

void setThrowIn(const char* method)
{
    JNIEnv* e = env();
    jclass cls = hostClass(e);
    jfieldID field = e->GetStaticFieldID(cls, "throwIn", "Ljava/lang/String;");
    rethrowPending(e, "throwIn lookup");
    // A null method stores null in the field, which switches throwing off.
    jstring name = method != nullptr ? e->NewStringUTF(method) : nullptr;
    e->SetStaticObjectField(cls, field, name);
    rethrowPending(e, "throwIn");
    if (name != nullptr) e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
}

jobject lastCaller()
{
    JNIEnv* e = env();
    jclass cls = hostClass(e);
    jfieldID field = e->GetStaticFieldID(cls, "lastCaller", "Ljava/lang/Thread;");
    rethrowPending(e, "lastCaller lookup");
    jobject thread = e->GetStaticObjectField(cls, field);
    rethrowPending(e, "lastCaller");
    e->DeleteLocalRef(cls);
    // The caller owns this local reference, which is null if the field is.
    return thread;
}

// The thread must not be null, since GetObjectClass needs an object.
bool isAlive(jobject thread)
{
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(thread);
    jmethodID alive = e->GetMethodID(cls, "isAlive", "()Z");
    rethrowPending(e, "isAlive lookup");
    const bool out = e->CallBooleanMethod(thread, alive) == JNI_TRUE;
    rethrowPending(e, "isAlive");
    e->DeleteLocalRef(cls);
    return out;
}

int liveLocalRefs()
{
    int count = 0;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = countLocalRoots;
    // A null initial object starts the walk at the heap roots. They include local references of
    // other threads, so counts are comparable only while no other thread changes its own.
    if (jvmti()->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE)
        throw std::runtime_error("FollowReferences failed");
    return count;
}

LogCapture::LogCapture()
{
    // Trace lines are "<frame> <channel> <words>"; keep the words of channel "log".
    engine::Trace::setCallback([this](const std::string& line) {
        // For "12 log host: x", first is 2, the comparison covers "log " from index 3, and the
        // kept words start at index 7. The space in the pattern rejects longer channel names.
        const auto first = line.find(' ');
        if (first == std::string::npos || line.compare(first + 1, 4, "log ") != 0) return;
        const std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line.substr(first + 5));
    });
}

LogCapture::~LogCapture()
{
    // Sets an empty callback instead of restoring an earlier one, so captures must not be nested.
    engine::Trace::setCallback({});
}

std::vector<std::string> LogCapture::lines() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

}  // namespace jvmtest
