#pragma once
// What the Android shell needs from the phone besides SDL. device_android.cpp is the
// phone's; platform/android/standin/ stands in for it where there is no phone.
#include <cstdio>

namespace shell::device {

// The display's size in pixels, the size the game is shown at. False when unknown.
bool displaySize(int& width, int& height);
// Where the engine's own log lines go. Null on a phone: the engine writes them to
// Android's log itself.
std::FILE* engineLog();

}  // namespace shell::device
