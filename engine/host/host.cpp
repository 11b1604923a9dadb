#include "engine/host/host.h"

namespace engine::host {

namespace {
Backend* g_backend = nullptr;
}

void setBackend(Backend* backend) { g_backend = backend; }
Backend* backend() { return g_backend; }

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName, const char* signature)
{
    if (!g_backend || !classPath || !methodName || !signature) return false;
    return g_backend->getStaticMethodInfo(info, classPath, methodName, signature);
}

HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8)
{
    return g_backend ? g_backend->newStringUTF(info, utf8) : nullptr;
}

bool callStaticVoidMethod(const StaticMethodInfo& info)
{
    return g_backend && info.methodId && g_backend->callStaticVoidMethod(info);
}

bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument)
{
    return g_backend && info.methodId && g_backend->callStaticVoidMethod(info, argument);
}

void deleteLocalRef(const StaticMethodInfo& info, HostRef ref)
{
    if (g_backend && ref) g_backend->deleteLocalRef(info, ref);
}

}  // namespace engine::host
