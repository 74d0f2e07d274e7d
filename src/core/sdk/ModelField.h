#pragma once

#include <cmath>
#include <limits>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class VonoModel;

// One changeable field of a model class, reached by its internal name ("_type"). The change
// operations of VonoModel read and write fields only through it.
class ModelField {
public:
    virtual ~ModelField() = default;

    // The field's value (lists and objects of Value fields are the field's own, shared).
    virtual Value read(const VonoModel& model) const = 0;
    // Whether the field already holds value: what a write of value would store equals what is
    // there (texts, numbers and flags by value, models by identity, Value lists and objects by
    // identity). False when value does not fit the field.
    virtual bool holds(const VonoModel& model, const Value& value) const = 0;
    // Stores value; false when it cannot be stored in the field.
    virtual bool write(VonoModel& model, const Value& value) const = 0;
    // An item as this list field stores it; empty when the field holds no list or the item does
    // not fit.
    virtual std::optional<Value> listItem(const Value& item) const = 0;
};

namespace detail {

// How a C++ field type goes to and from Values.
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<std::string> {
    static Value toValue(const std::string& v) { return Value(v); }
    static std::optional<std::string> fromValue(const Value& v) {
        if (v.isList() || v.isObject() || v.isRef()) return std::nullopt;
        return v.toText();
    }
    static bool same(const std::string& a, const std::string& b) { return a == b; }
};

template <>
struct FieldCodec<bool> {
    static Value toValue(bool v) { return Value(v); }
    static std::optional<bool> fromValue(const Value& v) {
        if (v.isList() || v.isObject() || v.isRef()) return std::nullopt;
        return v.toBool();
    }
    static bool same(bool a, bool b) { return a == b; }
};

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static Value toValue(T v) {
        if constexpr (std::is_floating_point_v<T>)
            return Value(static_cast<double>(v));
        else
            return Value(static_cast<std::int64_t>(v));
    }
    static std::optional<T> fromValue(const Value& v) {
        if (v.isNull()) return T{};
        if (!v.isNumber() && !v.isBool() && !v.isText()) return std::nullopt;
        const double d = v.toNumber(std::nan(""));
        if (std::isnan(d) && !v.isNumber()) return std::nullopt;  // a text that holds no number
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(d);
        } else {
            if (!std::isfinite(d)) return std::nullopt;
            // A number outside the field's range does not fit it (the cast would be undefined).
            const double whole = std::trunc(d);
            constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
            const double beyond = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (whole < lowest || whole >= beyond) return std::nullopt;
            return static_cast<T>(whole);
        }
    }
    static bool same(T a, T b) { return a == b; }
};

template <>
struct FieldCodec<Value> {
    static Value toValue(const Value& v) { return v; }
    static std::optional<Value> fromValue(const Value& v) { return v; }
    static bool same(const Value& a, const Value& b) { return looseEquals(a, b); }
};

template <class M>
    requires std::is_base_of_v<Object, M>
struct FieldCodec<std::shared_ptr<M>> {
    static Value toValue(const std::shared_ptr<M>& v) { return Value(v); }
    static std::optional<std::shared_ptr<M>> fromValue(const Value& v) {
        if (v.isNull()) return std::shared_ptr<M>();
        auto m = v.as<M>();
        if (!m) return std::nullopt;
        return m;
    }
    static bool same(const std::shared_ptr<M>& a, const std::shared_ptr<M>& b) { return a == b; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static Value toValue(const std::vector<E>& v) {
        Value::List items;
        items.reserve(v.size());
        for (const auto& e : v) items.push_back(FieldCodec<E>::toValue(e));
        return Value::list(std::move(items));
    }
    static std::optional<std::vector<E>> fromValue(const Value& v) {
        if (v.isNull()) return std::vector<E>();
        if (!v.isList()) return std::nullopt;
        std::vector<E> out;
        out.reserve(v.size());
        for (const auto& item : *v.asList()) {
            auto e = FieldCodec<E>::fromValue(item);
            if (!e) return std::nullopt;
            out.push_back(std::move(*e));
        }
        return out;
    }
    static bool same(const std::vector<E>& a, const std::vector<E>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!FieldCodec<E>::same(a[i], b[i])) return false;
        return true;
    }
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Item = E;
};

// The field `member` of model class M, of C++ type T.
template <class M, class T>
class MemberField final : public ModelField {
public:
    explicit MemberField(T M::*member) : _member(member) {}

    Value read(const VonoModel& model) const override { return FieldCodec<T>::toValue(get(model)); }
    bool holds(const VonoModel& model, const Value& value) const override {
        auto v = FieldCodec<T>::fromValue(value);
        return v && FieldCodec<T>::same(get(model), *v);
    }
    bool write(VonoModel& model, const Value& value) const override {
        auto v = FieldCodec<T>::fromValue(value);
        if (!v) return false;
        static_cast<M&>(model).*_member = std::move(*v);
        return true;
    }
    std::optional<Value> listItem(const Value& item) const override {
        if constexpr (std::is_same_v<T, Value>) {
            return item;
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Item;
            auto e = FieldCodec<E>::fromValue(item);
            if (!e) return std::nullopt;
            return FieldCodec<E>::toValue(*e);
        } else {
            return std::nullopt;
        }
    }

private:
    const T& get(const VonoModel& model) const { return static_cast<const M&>(model).*_member; }

    T M::*_member;
};

}  // namespace detail

}  // namespace qx
