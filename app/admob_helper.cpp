#include "app/admob_helper.h"

#include "app/globals.h"
#include "engine/host/host.h"

bool AdmobHelper::isAdShowing = true;

namespace {

// Looks the method up, calls it and releases the class reference. False only when the
// host lacks the method: a call that reached the host counts even if the host threw.
bool callVoid(const char* method)
{
    engine::host::StaticMethodInfo info;
    if (!engine::host::getStaticMethodInfo(info, AppActivityClassName, method, "()V")) return false;
    engine::host::callStaticVoidMethod(info);
    engine::host::deleteLocalRef(info, info.classRef);
    return true;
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
    if (!engine::host::getStaticMethodInfo(info, AppActivityClassName, "showMoreApps", "(Ljava/lang/String;)V"))
        return;
    engine::host::HostRef jurl = engine::host::newStringUTF(info, url);
    engine::host::callStaticVoidMethod(info, jurl);
    // Release both local references: a long-lived native thread would otherwise leak them.
    engine::host::deleteLocalRef(info, jurl);
    engine::host::deleteLocalRef(info, info.classRef);
}
