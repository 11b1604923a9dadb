#include "app/admob_helper.h"

#include "app/globals.h"
#include "app/host_methods.h"
#include "engine/host/host.h"

bool AdmobHelper::isAdShowing = true;

namespace {

// Looks the method up, calls it and releases the class reference. False when the host
// lacks the method or the method threw: a throwing host method is handled like a missing
// one (the backend has cleared and logged the exception), so the banner flag stays.
bool callVoid(const char* method)
{
    engine::host::StaticMethodInfo info;
    if (!engine::host::getStaticMethodInfo(info, AppActivityClassName, method, findHostMethod(method)->signature))
        return false;
    const bool reached = engine::host::callStaticVoidMethod(info);
    engine::host::deleteLocalRef(info, info.classRef);
    return reached;
}

}  // namespace

void AdmobHelper::loadAdmob()
{
    callVoid("loadAdmob");
}

void AdmobHelper::showAd()
{
    if (callVoid("showAd")) isAdShowing = true;
}

void AdmobHelper::hideAd()
{
    if (callVoid("hideAd")) isAdShowing = true;
}

void AdmobHelper::showMoreApps(const char* url)
{
    engine::host::StaticMethodInfo info;
    if (!engine::host::getStaticMethodInfo(info, AppActivityClassName, "showMoreApps",
                                           findHostMethod("showMoreApps")->signature))
        return;
    engine::host::HostRef jurl = engine::host::newStringUTF(info, url);
    engine::host::callStaticVoidMethod(info, jurl);
    // Release both local references: a long-lived native thread would otherwise leak them.
    engine::host::deleteLocalRef(info, jurl);
    engine::host::deleteLocalRef(info, info.classRef);
}
