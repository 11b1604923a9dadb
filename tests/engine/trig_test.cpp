#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/trig.h"

using engine::sinCosDegrees;

namespace {
std::uint64_t bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double ulpsBetween(double a, double b)
{
    return std::fabs(a - b) / std::ldexp(1.0, std::ilogb(b) - 52);
}
}  // namespace

TEST(TrigTest, RightAnglesAreExactAndNeverNegativeZero)
{
    struct Case {
        double degrees, s, c;
    };
    const Case cases[] = {{0, 0, 1},      {90, 1, 0},     {180, 0, -1},   {270, -1, 0},  {360, 0, 1},
                          {-90, -1, 0},   {-180, 0, -1},  {-270, 1, 0},   {450, 1, 0},   {-720, 0, 1},
                          {1e9 + 80, 0, 1}, {-0.0, 0, 1},   {3600090, 1, 0}};
    for (const Case& k : cases) {
        double s = 7, c = 7;
        sinCosDegrees(k.degrees, s, c);
        EXPECT_EQ(bits(s), bits(k.s)) << k.degrees;
        EXPECT_EQ(bits(c), bits(k.c)) << k.degrees;
    }
}

TEST(TrigTest, WithinFourUnitsInTheLastPlace)
{
    // Against the C library in long double, where that has more precision than double.
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits)
        GTEST_SKIP() << "long double is double here: no finer reference";
    double worst = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const double d = i * 0.0091;  // about -1820..1820 degrees, off the right angles
        double s = 0, c = 0;
        sinCosDegrees(d, s, c);
        const long double r = std::fmod(static_cast<long double>(d), 360.0L) * 3.14159265358979323846264338327950288L / 180.0L;
        const double rs = static_cast<double>(std::sin(r)), rc = static_cast<double>(std::cos(r));
        if (std::fabs(rs) > 1e-3) worst = std::max(worst, ulpsBetween(s, rs));
        if (std::fabs(rc) > 1e-3) worst = std::max(worst, ulpsBetween(c, rc));
        ASSERT_LT(std::fabs(s - rs), 1e-15) << d;
        ASSERT_LT(std::fabs(c - rc), 1e-15) << d;
    }
    EXPECT_LE(worst, 4.0);
}

TEST(TrigTest, SameBitsOnEveryArchitecture)
{
    // A digest of many results, fixed once on x86-64: the ARM and WebAssembly builds
    // must give every bit the same (a fused multiply-add or a library call would not).
    std::uint64_t digest = 1469598103934665603ull;
    for (int i = 0; i < 100000; ++i) {
        double s = 0, c = 0;
        sinCosDegrees(-5000.0 + i * 0.1234567, s, c);
        digest = (digest ^ bits(s)) * 1099511628211ull;
        digest = (digest ^ bits(c)) * 1099511628211ull;
    }
    EXPECT_EQ(digest, 0x281ad2e06c388504ull) << std::hex << digest;
}
