#pragma once
// The native entry the host's glue calls once at start (engine::NativeEntry).
void appNativeEntry(void* hostEnv, void* hostActivity);
