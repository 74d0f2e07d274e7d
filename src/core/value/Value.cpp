#include "core/value/Value.h"

#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include "core/value/ClassName.h"

namespace qx {

namespace {
const Value& nullValue() {
    static const Value v;
    return v;
}
const std::string& emptyText() {
    static const std::string s;
    return s;
}

// Parses a whole text as a number (surrounding blanks allowed); false when it holds none.
bool parseNumber(std::string_view s, double& out) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

// ---- ValueObject ----

ValueObject::ValueObject(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

std::size_t ValueObject::find(std::string_view key) const {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].first == key) return i;
    return npos;
}

const Value& ValueObject::get(std::string_view key) const {
    const std::size_t i = find(key);
    return i == npos ? nullValue() : _entries[i].second;
}

Value& ValueObject::at(std::string_view key) {
    const std::size_t i = find(key);
    if (i != npos) return _entries[i].second;
    _entries.emplace_back(std::string(key), Value());
    return _entries.back().second;
}

void ValueObject::set(std::string_view key, Value value) { at(key) = std::move(value); }

bool ValueObject::remove(std::string_view key) {
    const std::size_t i = find(key);
    if (i == npos) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

void ValueObject::clear() { _entries.clear(); }

std::vector<std::string> ValueObject::keys() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& e : _entries) out.push_back(e.first);
    return out;
}

// ---- Value ----

Value Value::list(std::initializer_list<Value> items) { return list(List(items)); }

Value Value::list(List items) {
    Value v;
    v._v = std::make_shared<List>(std::move(items));
    return v;
}

Value Value::object(std::initializer_list<ValueObject::Entry> entries) {
    Value v;
    v._v = std::make_shared<ValueObject>(entries);
    return v;
}

Value Value::realWithText(double d, std::string text) {
    Value v;
    v._v = Real{d, std::make_shared<const std::string>(std::move(text))};
    return v;
}

bool Value::isSet() const {
    switch (type()) {
        case Type::Null: return false;
        case Type::Bool: return std::get<bool>(_v);
        case Type::Int: return std::get<std::int64_t>(_v) != 0;
        case Type::Real: {
            const double d = std::get<Real>(_v).value;
            return d != 0 && !std::isnan(d);
        }
        case Type::Text: return !std::get<std::string>(_v).empty();
        case Type::Ref: return std::get<ObjectPtr>(_v) != nullptr;
        default: return true;
    }
}

std::int64_t Value::toInt(std::int64_t fallback) const {
    switch (type()) {
        case Type::Int: return std::get<std::int64_t>(_v);
        case Type::Bool: return std::get<bool>(_v) ? 1 : 0;
        case Type::Real:
        case Type::Text: {
            const double d = toNumber(std::nan(""));
            if (std::isnan(d) || std::isinf(d)) return fallback;
            if (d >= 9.2e18 || d <= -9.2e18) return fallback;
            return static_cast<std::int64_t>(d);
        }
        default: return fallback;
    }
}

double Value::toNumber(double fallback) const {
    switch (type()) {
        case Type::Int: return static_cast<double>(std::get<std::int64_t>(_v));
        case Type::Real: return std::get<Real>(_v).value;
        case Type::Bool: return std::get<bool>(_v) ? 1 : 0;
        case Type::Text: {
            double d = 0;
            return parseNumber(std::get<std::string>(_v), d) ? d : fallback;
        }
        default: return fallback;
    }
}

std::string Value::toText() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Bool: return std::get<bool>(_v) ? "true" : "false";
        case Type::Int: return std::to_string(std::get<std::int64_t>(_v));
        case Type::Real: {
            const auto& r = std::get<Real>(_v);
            return r.text ? *r.text : formatReal(r.value);
        }
        case Type::Text: return std::get<std::string>(_v);
        case Type::List: {
            std::string out;
            const auto& l = *std::get<ListPtr>(_v);
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i) out += ',';
                out += l[i].toText();
            }
            return out;
        }
        case Type::Object: return "[object Object]";
        case Type::Ref: return "[object " + ClassName::shortName(*std::get<ObjectPtr>(_v)) + "]";
    }
    return {};
}

const std::string& Value::text() const { return isText() ? std::get<std::string>(_v) : emptyText(); }

const std::string* Value::numberText() const { return isReal() ? std::get<Real>(_v).text.get() : nullptr; }

std::size_t Value::size() const {
    if (isList()) return std::get<ListPtr>(_v)->size();
    if (isObject()) return std::get<ObjectEntriesPtr>(_v)->size();
    return 0;
}

const Value& Value::get(std::string_view key) const {
    return isObject() ? std::get<ObjectEntriesPtr>(_v)->get(key) : nullValue();
}

bool Value::has(std::string_view key) const { return isObject() && std::get<ObjectEntriesPtr>(_v)->has(key); }

void Value::set(std::string_view key, Value value) {
    if (isNull()) _v = std::make_shared<ValueObject>();
    if (isObject()) std::get<ObjectEntriesPtr>(_v)->set(key, std::move(value));
}

bool Value::remove(std::string_view key) { return isObject() && std::get<ObjectEntriesPtr>(_v)->remove(key); }

std::vector<std::string> Value::keys() const {
    return isObject() ? std::get<ObjectEntriesPtr>(_v)->keys() : std::vector<std::string>{};
}

ValueObject* Value::asObject() const { return isObject() ? std::get<ObjectEntriesPtr>(_v).get() : nullptr; }

const Value& Value::at(std::size_t index) const {
    if (!isList()) return nullValue();
    const auto& l = *std::get<ListPtr>(_v);
    return index < l.size() ? l[index] : nullValue();
}

void Value::push(Value item) {
    if (isNull()) _v = std::make_shared<List>();
    if (isList()) std::get<ListPtr>(_v)->push_back(std::move(item));
}

void Value::setAt(std::size_t index, Value item) {
    if (isNull()) _v = std::make_shared<List>();
    if (!isList()) return;
    auto& l = *std::get<ListPtr>(_v);
    if (index >= l.size()) l.resize(index + 1);
    l[index] = std::move(item);
}

Value::List* Value::asList() const { return isList() ? std::get<ListPtr>(_v).get() : nullptr; }

const ObjectPtr& Value::ref() const {
    static const ObjectPtr none;
    return isRef() ? std::get<ObjectPtr>(_v) : none;
}

bool Value::sameAs(const Value& other) const {
    if (type() != other.type()) return isNumber() && other.isNumber() && toNumber() == other.toNumber();
    switch (type()) {
        case Type::List: return std::get<ListPtr>(_v) == std::get<ListPtr>(other._v);
        case Type::Object: return std::get<ObjectEntriesPtr>(_v) == std::get<ObjectEntriesPtr>(other._v);
        case Type::Ref: return std::get<ObjectPtr>(_v) == std::get<ObjectPtr>(other._v);
        default: return *this == other;
    }
}

Value Value::deepCopy() const {
    if (isList()) {
        List items;
        for (const auto& i : *std::get<ListPtr>(_v)) items.push_back(i.deepCopy());
        return list(std::move(items));
    }
    if (isObject()) {
        Value out = object();
        for (const auto& [k, v] : *std::get<ObjectEntriesPtr>(_v)) out.set(k, v.deepCopy());
        return out;
    }
    return *this;
}

bool operator==(const Value& a, const Value& b) {
    using T = Value::Type;
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return std::get<std::int64_t>(a._v) == std::get<std::int64_t>(b._v);
        return a.toNumber() == b.toNumber();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case T::Null: return true;
        case T::Bool: return std::get<bool>(a._v) == std::get<bool>(b._v);
        case T::Text: return std::get<std::string>(a._v) == std::get<std::string>(b._v);
        case T::List: {
            const auto& x = *std::get<Value::ListPtr>(a._v);
            const auto& y = *std::get<Value::ListPtr>(b._v);
            return &x == &y || x == y;
        }
        case T::Object: {
            const auto& x = *std::get<Value::ObjectEntriesPtr>(a._v);
            const auto& y = *std::get<Value::ObjectEntriesPtr>(b._v);
            if (&x == &y) return true;
            if (x.size() != y.size()) return false;
            auto i = x.begin();
            for (auto j = y.begin(); j != y.end(); ++i, ++j)
                if (i->first != j->first || !(i->second == j->second)) return false;
            return true;
        }
        case T::Ref: return std::get<ObjectPtr>(a._v) == std::get<ObjectPtr>(b._v);
        default: return false;
    }
}

std::string Value::typeName() const {
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return "Boolean";
        case Type::Int: return "int";
        case Type::Real: return "Number";
        case Type::Text: return "String";
        case Type::List: return "Array";
        case Type::Object: return "Object";
        case Type::Ref: return ClassName::fullName(*std::get<ObjectPtr>(_v));
    }
    return "null";
}

bool looseEquals(const Value& a, const Value& b) {
    using T = Value::Type;
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool aNum = a.isNumber() || a.isBool();
    const bool bNum = b.isNumber() || b.isBool();
    if (aNum && bNum) return a.toNumber() == b.toNumber();
    if ((aNum && b.isText()) || (a.isText() && bNum)) {
        const double n = aNum ? a.toNumber() : b.toNumber();
        const double t = aNum ? b.toNumber(std::nan("")) : a.toNumber(std::nan(""));
        return n == t;
    }
    if (a.type() != b.type()) return false;
    if (a.type() == T::Text) return a.text() == b.text();
    return a.sameAs(b);
}

std::string formatReal(double d, bool keepReal) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, ptr);
    if (keepReal && s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

}  // namespace qx
