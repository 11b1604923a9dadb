#pragma once
// In-process host: a table of static methods by class path and name. Each call of a
// method that exists is written to the trace channel "host" ("<method>" or
// "<method> <string argument>") and then runs the handler registered for it.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/host/host.h"

namespace engine::host {

class TableBackend : public Backend {
public:
    using Handler = std::function<void(const std::string* argument)>;

    // Adds a static method "classPath.name(signature)".
    void define(const std::string& classPath, const std::string& name, const std::string& signature,
                Handler handler = {});
    void remove(const std::string& classPath, const std::string& name);

    bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature) override;
    HostRef newStringUTF(const StaticMethodInfo& info, const char* utf8) override;
    bool callStaticVoidMethod(const StaticMethodInfo& info) override;
    bool callStaticVoidMethod(const StaticMethodInfo& info, HostRef argument) override;
    void deleteLocalRef(const StaticMethodInfo& info, HostRef ref) override;

    ~TableBackend() override;

    // References handed out and not yet deleted (tests check that the caller releases them).
    [[nodiscard]] int liveReferences() const { return live_; }

private:
    struct Method {
        std::string name;
        std::string signature;
        Handler handler;
    };
    std::map<std::string, std::map<std::string, Method>> classes_;
    [[nodiscard]] const Method* methodFor(const StaticMethodInfo& info) const;
    bool call(const StaticMethodInfo& info, const std::string* argument);

    std::set<std::string*> strings_;
    std::map<HostRef, int> classRefs_;  // class references handed out, by class
    int live_ = 0;
};

}  // namespace engine::host
