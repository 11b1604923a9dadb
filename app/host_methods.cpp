/*
 * One constant table answers every query here, by a linear search on the exact name.
 */
#include "app/host_methods.h"

namespace {
constexpr HostMethod kMethods[] = {
    {"loadAdmob", "()V", false},
    {"showAd", "()V", false},
    {"hideAd", "()V", false},
    {"showMoreApps", "(Ljava/lang/String;)V", true},
};
}  // namespace

std::span<const HostMethod> hostMethods() { return kMethods; }

// The result points into the static table, so it stays valid for the whole process.
const HostMethod* findHostMethod(std::string_view name)
{
    for (const HostMethod& m : kMethods)
        if (name == m.name) return &m;
    return nullptr;
}

std::string hostMethodNames()
{
    std::string names;
    for (const HostMethod& m : kMethods) names += (names.empty() ? "" : ", ") + std::string(m.name);
    return names;
}
