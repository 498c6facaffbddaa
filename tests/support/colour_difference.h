// Perceived colour difference for the tests that judge how colours read on
// screen: sRGB to CIELAB (D65), the CIEDE2000 difference, and the Machado
// (2009) simulation of full deuteranopia, the common red-green deficiency.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/math.h"

namespace cmtest {

// A CIELAB colour: L runs from 0 for black to 100 for white, while a and b are signed and are both
// 0 for greys.
struct Lab {
    double L = 0, a = 0, b = 0;
};

inline double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double toGamma(double c) {
    // The deuteranopia matrix can leave the 0 to 1 range, and pow() of a negative base with this
    // exponent would give NaN.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

inline Lab toLab(eng::Color c) {
    const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    // Dividing by the D65 white point brings white to about 1 on all three axes, hence L = 100
    // with a and b near 0. Alpha plays no part.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The straight piece near zero replaces the cube root where that becomes too steep. At t = 0
    // it gives 16/116, which makes L exactly 0 for black.
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 with kL = kC = kH = 1.
inline double deltaE2000(const Lab& p, const Lab& q) {
    constexpr double kDeg = std::numbers::pi / 180.0;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow(0.5 * (c1 + c2), 7.0);
    // Stretches the a axis for dull colours: g nears 0.5 for greys and 0 for vivid colours.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = std::atan2(b, a) / kDeg;
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 the raw difference is -340,
        // which becomes 20.
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(0.5 * dh * kDeg);
    const double lMean = 0.5 * (p.L + q.L), cMean = 0.5 * (c1p + c2p);
    // If either colour is grey its hue is 0, so the plain sum is the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        // Hues more than 180 apart are averaged across zero: 10 and 340 give 355, not 175.
        if (std::abs(h1 - h2) <= 180.0) hMean = 0.5 * (h1 + h2);
        else hMean = h1 + h2 < 360.0 ? 0.5 * (h1 + h2 + 360.0) : 0.5 * (h1 + h2 - 360.0);
    }
    const double t = 1.0 - 0.17 * std::cos((hMean - 30.0) * kDeg) + 0.24 * std::cos(2.0 * hMean * kDeg) +
                     0.32 * std::cos((3.0 * hMean + 6.0) * kDeg) - 0.20 * std::cos((4.0 * hMean - 63.0) * kDeg);
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    // Equals 1 at mid lightness and about 1.75 at black or white, where the same step in L counts
    // for less.
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cMean, sH = 1.0 + 0.015 * cMean * t;
    const double rT = -std::sin(2.0 * dTheta * kDeg) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    // The rotation term acts mainly on blues, near hue 275. Its factor stays within 1.74 in size,
    // below 2, so the sum under the root cannot be truly negative.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

inline double deltaE2000(eng::Color p, eng::Color q) { return deltaE2000(toLab(p), toLab(q)); }

// What a viewer with full deuteranopia sees (Machado, Oliveira and Fernandes
// 2009, severity 1), applied in linear RGB.
inline eng::Color deuteranopia(eng::Color c) {
    // Each matrix row sums to 1 within rounding, so greys stay grey. Pure blue gives a red of
    // -0.228, which toGamma() clamps to 0.
    const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    const auto out = [](double v) { return static_cast<float>(toGamma(v)); };
    return {out(0.367322 * r + 0.860646 * g - 0.227968 * b), out(0.280085 * r + 0.672501 * g + 0.047413 * b),
            out(-0.011820 * r + 0.042940 * g + 0.968881 * b), c.a};
}

}  // namespace cmtest
