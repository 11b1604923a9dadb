#pragma once
// One JVM per test process (started by jvm_main.cpp with -Xcheck:jni, the host jar on
// its class path, and registered with the JNI backend), and what the tests read back.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

namespace jvmtest {

JavaVM* vm();
// The main thread's environment (the thread that created the VM).
JNIEnv* env();

// Calls the host class recorded since the last take, in order ("showMoreApps <url>").
std::vector<std::string> takeCalls();
// Makes the named host method throw after recording its call (null: none throws).
void setThrowIn(const char* method);
// Local reference to the thread of the host's last call (caller deletes it).
jobject lastCaller();
bool isAlive(jobject thread);

// JNI local references alive on every thread, counted from the VM's heap roots.
int liveLocalRefs();

// Engine log lines written while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace jvmtest
