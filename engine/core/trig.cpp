#include "engine/core/trig.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;  // pi / 180, rounded

// Taylor series on |x| <= pi/4; the first omitted terms are below 1e-19.
double sinKernel(double x)
{
    const double x2 = x * x;
    const double p =
        -1.0 / 6 +
        x2 * (1.0 / 120 +
              x2 * (-1.0 / 5040 +
                    x2 * (1.0 / 362880 +
                          x2 * (-1.0 / 39916800 +
                                x2 * (1.0 / 6227020800.0 +
                                      x2 * (-1.0 / 1307674368000.0 + x2 * (1.0 / 355687428096000.0)))))));
    return x + x * x2 * p;
}

double cosKernel(double x)
{
    const double x2 = x * x;
    const double q =
        1.0 / 24 +
        x2 * (-1.0 / 720 +
              x2 * (1.0 / 40320 +
                    x2 * (-1.0 / 3628800 +
                          x2 * (1.0 / 479001600 +
                                x2 * (-1.0 / 87178291200.0 +
                                      x2 * (1.0 / 20922789888000.0 + x2 * (-1.0 / 6402373705728000.0)))))));
    return (1.0 - 0.5 * x2) + x2 * x2 * q;
}
}  // namespace

void sinCosDegrees(double degrees, double& s, double& c)
{
    if (!std::isfinite(degrees)) {
        s = c = std::nan("");
        return;
    }
    // fmod and the step to the nearest right angle are exact, so all the rounding
    // is in the one conversion to radians of an angle within 45 degrees.
    const double r = std::fmod(degrees, 360.0);
    const double quarter = std::round(r / 90.0);
    const double x = (r - 90.0 * quarter) * kRadiansPerDegree;
    const double sx = sinKernel(x), cx = cosKernel(x);
    int q = static_cast<int>(quarter) % 4;
    if (q < 0) q += 4;
    switch (q) {
    case 0: s = sx; c = cx; break;
    case 1: s = cx; c = -sx; break;
    case 2: s = -sx; c = -cx; break;
    default: s = -cx; c = sx; break;
    }
    // No negative zeros: they would print as "-0" in dumps.
    s += 0.0;
    c += 0.0;
}

}  // namespace engine
