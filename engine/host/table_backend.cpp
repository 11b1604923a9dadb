/*
 * Plays the host inside the process: lookups hand out addresses of entries in the method table,
 * and calls find the entry again, trace it and run its handler. Strings and class references are
 * counted until deleteLocalRef takes them back, so a caller that forgets one shows up in live_.
 */
#include "engine/host/table_backend.h"

#include "engine/core/trace.h"

namespace engine::host {

TableBackend::~TableBackend()
{
    for (std::string* s : strings_) delete s;
}

void TableBackend::define(const std::string& classPath, const std::string& name, const std::string& signature,
                          Handler handler)
{
    // Redefining a method assigns into the same map entry, so an info looked up earlier stays good
    // and runs the new handler.
    classes_[classPath][name] = Method{name, signature, std::move(handler)};
}

void TableBackend::remove(const std::string& classPath, const std::string& name)
{
    const auto it = classes_.find(classPath);
    if (it != classes_.end()) it->second.erase(name);
}

bool TableBackend::getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                                       const char* signature)
{
    if (!classPath || !methodName || !signature) return false;
    const auto cls = classes_.find(classPath);
    if (cls == classes_.end()) return false;
    const auto m = cls->second.find(methodName);
    if (m == cls->second.end() || m->second.signature != signature) return false;
    info.env = this;
    info.classRef = &cls->second;
    info.methodId = &m->second;
    // Lookups in one class share one address, hence the count: two lookups need two deletes before
    // the entry goes.
    ++classRefs_[info.classRef];
    ++live_;
    return true;
}

HostRef TableBackend::newStringUTF(const StaticMethodInfo&, const char* utf8)
{
    auto* s = new std::string(utf8 ? utf8 : "");
    strings_.insert(s);
    ++live_;
    return s;
}

const TableBackend::Method* TableBackend::methodFor(const StaticMethodInfo& info) const
{
    // The method may have been removed since the lookup: only trust what is still defined.
    for (const auto& cls : classes_)
        for (const auto& m : cls.second)
            if (&m.second == info.methodId) return &m.second;
    return nullptr;
}

bool TableBackend::call(const StaticMethodInfo& info, const std::string* argument)
{
    const Method* m = methodFor(info);
    if (!m) return false;
    Handler handler = m->handler;  // the handler may redefine the table
    // Written before the handler runs, so traces of nested calls follow their caller's.
    Trace::write("host", argument ? m->name + " " + *argument : m->name);
    if (handler) handler(argument);
    return true;
}

bool TableBackend::callStaticVoidMethod(const StaticMethodInfo& info) { return call(info, nullptr); }

bool TableBackend::callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument)
{
    auto* s = static_cast<std::string*>(argument);
    // Only a string made here and not yet deleted is passed on; another reference reaches the
    // handler as null.
    return call(info, strings_.count(s) ? s : nullptr);
}

void TableBackend::deleteLocalRef(const StaticMethodInfo&, HostRef ref)
{
    auto* s = static_cast<std::string*>(ref);
    if (strings_.erase(s)) {
        delete s;
        --live_;
        return;
    }
    const auto it = classRefs_.find(ref);
    if (it != classRefs_.end()) {
        if (--it->second == 0) classRefs_.erase(it);
        --live_;
    }
}

}  // namespace engine::host
