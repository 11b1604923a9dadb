#pragma once
// The host activity's static methods the game calls, with their JNI signatures: the
// game's calls (AdmobHelper), the desktop and browser host tables, the runner's
// --host-lacks and the check against AppActivity.java are all made from this list.
#include <span>
#include <string>
#include <string_view>

struct HostMethod {
    const char* name;
    const char* signature;
    bool takesUrl;  // one String argument (the store address); the others take nothing
};

std::span<const HostMethod> hostMethods();
// The method of that name; null when the host has none of that name.
const HostMethod* findHostMethod(std::string_view name);
// "loadAdmob, showAd, hideAd, showMoreApps"
std::string hostMethodNames();
