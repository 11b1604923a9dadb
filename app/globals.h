#pragma once
// What crosses screens: plain process-wide variables, main thread only.
#include <cstdint>

// 1 = sound on, 0 = sound off.
extern std::int32_t MUSIC;
// The chosen model, 1..3; 0 until the first pick.
extern std::int32_t model;
// JNI class path of the host activity.
extern const char* AppActivityClassName;
// Store search page listing the publisher's other apps.
extern const char* const moreAppsUrl;
