/*
 * Forwards each host call to the backend held in the engine's services. A caller looks a method
 * up, may make a string for it, calls it and then releases the references.
 */
#include "engine/host/host.h"

#include "engine/core/engine.h"

namespace engine::host {

void setBackend(Backend* backend) { Engine::current().services.host = backend; }
// Asks running() first, so with no engine there is no backend and the calls below report failure
// or do nothing.
Backend* backend() { return Engine::running() ? Engine::running()->services.host : nullptr; }

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName, const char* signature)
{
    Backend* b = backend();
    if (!b || !classPath || !methodName || !signature) return false;
    return b->getStaticMethodInfo(info, classPath, methodName, signature);
}

HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8)
{
    Backend* b = backend();
    return b ? b->newStringUTF(info, utf8) : nullptr;
}

bool callStaticVoidMethod(const StaticMethodInfo& info)
{
    Backend* b = backend();
    // A failed lookup may leave methodId null; such an info is refused here.
    return b && info.methodId && b->callStaticVoidMethod(info);
}

bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument)
{
    Backend* b = backend();
    return b && info.methodId && b->callStaticVoidMethod(info, argument);
}

void deleteLocalRef(const StaticMethodInfo& info, HostRef ref)
{
    Backend* b = backend();
    if (b && ref) b->deleteLocalRef(info, ref);
}

}  // namespace engine::host
