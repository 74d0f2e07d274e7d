#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace qx {

// A curve from progress 0..1 to a value ratio that starts at 0 and ends at 1.
using EaseFunction = std::function<double(double)>;

// The ease a tween asks for: a registered name ("quadOut", "popUp"), a function, or nothing (the
// default ease). Names are looked up when the tween is made, so the curve registered last wins.
class Ease {
public:
    // The default ease (see EaseRegistry::setDefaultEase).
    Ease() = default;
    // A curve by its registered name.
    Ease(const char* name) : _name(name ? name : "") {}  // NOLINT: implicit by design
    Ease(std::string name) : _name(std::move(name)) {}   // NOLINT: implicit by design
    // A curve given as a function or function object.
    template <class F>
        requires(std::is_invocable_r_v<double, F&, double> && !std::is_convertible_v<F, std::string>)
    Ease(F fn) : _fn(std::move(fn)) {}  // NOLINT: implicit by design

    // Whether this is the default ease (neither a name nor a function).
    bool isDefault() const { return _name.empty() && !_fn; }
    // The name asked for; empty for a function or the default.
    const std::string& name() const { return _name; }
    // The curve: the function, the curve registered under the name, or the default ease. An
    // unknown name is reported as a warning and gives the default ease.
    EaseFunction resolve() const;

private:
    std::string _name;
    EaseFunction _fn;
};

}  // namespace qx
