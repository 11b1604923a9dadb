#pragma once
// What a host app's glue made before any session, kept for the process's lifetime
// (Android: the application in nativeInit, the JNI bridge in JNI_OnLoad). Empty off a
// device, where each session makes its own application. Lives outside the engine, which
// is made and destroyed per session.
#include "engine/core/engine.h"

namespace shell {

struct HostGlue {
    engine::Application* application = nullptr;
    engine::GLContextAttrs contextAttrs;
    engine::host::Backend* host = nullptr;
};

HostGlue& hostGlue();

}  // namespace shell
