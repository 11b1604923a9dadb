// The host activity declares what the game calls: every public static method of
// AppActivity.java that is not native is one of the game's host methods, with the
// same JNI signature, and every host method is declared there.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/host_methods.h"

namespace {

// Java parameter list -> JNI signature of a void method (the types the host uses).
std::string jniSignature(const std::string& parameters)
{
    static const std::map<std::string, std::string> types = {
        {"String", "Ljava/lang/String;"}, {"int", "I"}, {"boolean", "Z"}, {"float", "F"}, {"long", "J"}};
    std::string signature = "(";
    std::stringstream in(parameters);
    std::string parameter;
    while (std::getline(in, parameter, ',')) {
        std::smatch m;
        if (!std::regex_search(parameter, m, std::regex(R"(^\s*(?:final\s+)?([\w.]+)\s+\w+\s*$)"))) continue;
        const auto type = types.find(m[1]);
        signature += type != types.end() ? type->second : "?" + m[1].str();
    }
    return signature + ")V";
}

TEST(HostMethods, AppActivityDeclaresExactlyThem)
{
    std::ifstream in(DRESSUP_APP_ACTIVITY);
    ASSERT_TRUE(in) << DRESSUP_APP_ACTIVITY;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();

    std::map<std::string, std::string> declared;
    const std::regex method(R"(public\s+static\s+(?!native)(\w+)\s+(\w+)\s*\(([^)]*)\))");
    for (std::sregex_iterator it(source.begin(), source.end(), method), end; it != end; ++it) {
        const std::smatch& m = *it;
        EXPECT_EQ(m[1], "void") << m[2] << " returns something: the game calls void methods only";
        declared[m[2]] = jniSignature(m[3]);
    }
    std::map<std::string, std::string> expected;
    for (const HostMethod& m : hostMethods()) expected[m.name] = m.signature;
    EXPECT_EQ(declared, expected);
}

// Each row: the method's name, and whether the table finds it.
TEST(HostMethods, LookupByNameOnly)
{
    const struct {
        const char* name;
        bool found;
    } rows[] = {{"showMoreApps", true}, {"loadAdmob", true}, {"showad", false}, {"", false}, {"nativeInit", false}};
    for (const auto& row : rows) EXPECT_EQ(findHostMethod(row.name) != nullptr, row.found) << row.name;
    EXPECT_EQ(hostMethodNames(), "loadAdmob, showAd, hideAd, showMoreApps");
}

}  // namespace
