/*
 * Maps names to curves and holds the default curve. The registry is built on first use, and
 * reset() fills it with the standard families, which are plain functions of progress. Lookups
 * return copies, so a curve already handed out is unaffected when its name is registered again or
 * the registry is reset.
 */
#include "platform/tween/EaseRegistry.h"

#include <cmath>
#include <map>
#include <numbers>
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Platform, &EaseRegistry::reset);

constexpr double kPi = std::numbers::pi;

double powIn(double p, int n) { return std::pow(p, n); }
// The out form is the in form mirrored: 1 - in(1 - p).
double powOut(double p, int n) { return 1 - std::pow(1 - p, n); }
double powInOut(double p, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 2, p = 0.25 gives 2 * 0.0625 =
    // 0.125 and p = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return p < 0.5 ? std::pow(2, n - 1) * std::pow(p, n) : 1 - std::pow(-2 * p + 2, n) / 2;
}

double sineIn(double p) { return 1 - std::cos(p * kPi / 2); }
double sineOut(double p) { return std::sin(p * kPi / 2); }
double sineInOut(double p) { return -(std::cos(kPi * p) - 1) / 2; }

// The power alone gives 2^-10, about 0.001, at p = 0, so the start is pinned to exactly 0.
double expoIn(double p) { return p <= 0 ? 0 : std::pow(2, 10 * p - 10); }
double expoOut(double p) { return p >= 1 ? 1 : 1 - std::pow(2, -10 * p); }
double expoInOut(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
}

// The max keeps a p slightly outside 0..1 from giving the root of a negative number, which would
// be NaN.
double circIn(double p) { return 1 - std::sqrt(std::max(0.0, 1 - p * p)); }
double circOut(double p) { return std::sqrt(std::max(0.0, 1 - (p - 1) * (p - 1))); }
double circInOut(double p) {
    return p < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * p * p))) / 2
                   : (std::sqrt(std::max(0.0, 1 - (-2 * p + 2) * (-2 * p + 2))) + 1) / 2;
}

constexpr double kBack = 1.70158;
// Negative until p = 1.70158 / 2.70158, about 0.63; the dip reaches about -0.1 near p = 0.42.
double backIn(double p) { return p * p * ((kBack + 1) * p - kBack); }
double backOut(double p) {
    const double q = p - 1;
    return 1 + (kBack + 1) * q * q * q + kBack * q * q;
}
double backInOut(double p) {
    // Each half is drawn at half height, so the swing is enlarged to keep its depth: about -0.2
    // before halving, -0.1 after.
    constexpr double s = kBack * 1.525;
    return p < 0.5 ? (4 * p * p * ((s + 1) * 2 * p - s)) / 2
                   : ((2 * p - 2) * (2 * p - 2) * ((s + 1) * (p * 2 - 2) + s) + 2) / 2;
}

double elasticIn(double p) {
    // The formula gives about -0.0005 at p = 0, so both ends are returned exactly.
    if (p <= 0 || p >= 1) return p <= 0 ? 0 : 1;
    return -std::pow(2, 10 * p - 10) * std::sin((p * 10 - 10.75) * (2 * kPi / 3));
}
double elasticOut(double p) {
    if (p <= 0 || p >= 1) return p <= 0 ? 0 : 1;
    return std::pow(2, -10 * p) * std::sin((p * 10 - 0.75) * (2 * kPi / 3)) + 1;
}
double elasticInOut(double p) {
    if (p <= 0 || p >= 1) return p <= 0 ? 0 : 1;
    constexpr double c = 2 * kPi / 4.5;
    return p < 0.5 ? -(std::pow(2, 20 * p - 10) * std::sin((20 * p - 11.125) * c)) / 2
                   : (std::pow(2, -20 * p + 10) * std::sin((20 * p - 11.125) * c)) / 2 + 1;
}

double bounceOut(double p) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    // Four parabolas of equal steepness that meet at 1. The second has its low point 0.75 at p =
    // 1.5 / 2.75 and is back at 1 at 2 / 2.75, since 7.5625 * (0.5 / 2.75)^2 = 0.25.
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) {
        p -= 1.5 / d;
        return n * p * p + 0.75;
    }
    if (p < 2.5 / d) {
        p -= 2.25 / d;
        return n * p * p + 0.9375;
    }
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}
double bounceIn(double p) { return 1 - bounceOut(1 - p); }
double bounceInOut(double p) { return p < 0.5 ? (1 - bounceOut(1 - 2 * p)) / 2 : (1 + bounceOut(2 * p - 1)) / 2; }

struct Registry {
    std::map<std::string, EaseFunction, std::less<>> curves;
    EaseFunction defaultEase;

    Registry() { reset(); }

    void reset() {
        // Clearing first also removes names added by the app.
        curves.clear();
        curves["linear"] = [](double p) { return p; };
        const std::pair<const char*, int> powers[] = {
            {"quad", 2}, {"cubic", 3}, {"quart", 4}, {"quint", 5}, {"strong", 5}};
        for (auto [name, n] : powers) {
            const std::string base = name;
            curves[base + "In"] = [n](double p) { return powIn(p, n); };
            curves[base + "Out"] = [n](double p) { return powOut(p, n); };
            curves[base + "InOut"] = [n](double p) { return powInOut(p, n); };
        }
        const struct {
            const char* name;
            double (*in)(double);
            double (*out)(double);
            double (*inOut)(double);
        } families[] = {
            {"sine", sineIn, sineOut, sineInOut},
            {"expo", expoIn, expoOut, expoInOut},
            {"circ", circIn, circOut, circInOut},
            {"back", backIn, backOut, backInOut},
            {"elastic", elasticIn, elasticOut, elasticInOut},
            {"bounce", bounceIn, bounceOut, bounceInOut},
        };
        for (const auto& f : families) {
            const std::string base = f.name;
            curves[base + "In"] = f.in;
            curves[base + "Out"] = f.out;
            curves[base + "InOut"] = f.inOut;
        }
        // Must follow the loops: operator[] on a name not yet present would insert an empty
        // function.
        defaultEase = curves["quadOut"];
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void EaseRegistry::add(const std::string& name, EaseFunction fn) {
    // An empty function is ignored, since find() uses an empty result to mean that the name is
    // unknown.
    if (!fn) return;
    registry().curves[name] = std::move(fn);
}

EaseFunction EaseRegistry::find(std::string_view name) {
    auto& curves = registry().curves;
    auto it = curves.find(name);
    return it == curves.end() ? EaseFunction() : it->second;
}

bool EaseRegistry::contains(std::string_view name) { return registry().curves.contains(name); }

void EaseRegistry::setDefaultEase(const Ease& ease) {
    if (ease.isDefault()) return;
    // Resolved once, here: registering the same name again later does not change the default. An
    // unknown name warns and resolves to the present default, which therefore stays.
    registry().defaultEase = ease.resolve();
}

EaseFunction EaseRegistry::defaultEase() { return registry().defaultEase; }

void EaseRegistry::reset() { registry().reset(); }

}  // namespace qx
