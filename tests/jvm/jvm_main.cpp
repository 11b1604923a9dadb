// Test main: starts the one JVM of this process, registers it with the JNI backend the
// way JNI_OnLoad does on a device, runs the tests, and shuts the VM down.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/globals.h"
#include "engine/core/engine.h"
#include "engine/host/jni/jni_backend.h"
#include "tests/jvm/jvm_support.h"

namespace {
JavaVM* theVm = nullptr;
JNIEnv* mainEnv = nullptr;
}  // namespace

namespace jvmtest {
JavaVM* vm() { return theVm; }
JNIEnv* env() { return mainEnv; }
}  // namespace jvmtest

// Every test in an engine of its own, whose host is the JNI backend.
class EnginePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        engine::Services services;
        services.host = &engine::host::jniBackend();
        services.logOutput = nullptr;  // the tests read the log through the trace
        engine_ = std::make_unique<engine::Engine>(std::move(services));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { engine_.reset(); }

    std::unique_ptr<engine::Engine> engine_;
};

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    std::string classPath = std::string("-Djava.class.path=") + DRESSUP_HOST_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&mainEnv), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the JVM\n");
        return 1;
    }
    if (!engine::host::registerJavaVm(theVm, mainEnv, AppActivityClassName)) {
        std::fprintf(stderr, "cannot register the JVM: %s not in %s\n", AppActivityClassName, DRESSUP_HOST_JAR);
        return 1;
    }

    ::testing::UnitTest::GetInstance()->listeners().Append(new EnginePerTest);
    const int result = RUN_ALL_TESTS();

    engine::host::jniBackend().unregisterVm(mainEnv);
    theVm->DestroyJavaVM();
    return result;
}
