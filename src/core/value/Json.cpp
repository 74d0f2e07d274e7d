#include "core/value/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace qx {

namespace {

using ojson = nlohmann::ordered_json;

// Builds Values straight from the parser's events, so that reals keep their text.
class ValueBuilder : public nlohmann::json_sax<ojson> {
public:
    Value root;
    std::string error;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(static_cast<std::int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        if (u <= static_cast<number_unsigned_t>(INT64_MAX)) return put(Value(static_cast<std::int64_t>(u)));
        return put(Value::realWithText(static_cast<double>(u), std::to_string(u)));
    }
    bool number_float(number_float_t d, const string_t& s) override { return put(Value::realWithText(d, s)); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return put(Value()); }
    bool start_object(std::size_t) override {
        Value o = Value::object();
        put(o);
        _stack.push_back(o);
        return true;
    }
    bool key(string_t& k) override {
        _key = std::move(k);
        return true;
    }
    bool end_object() override {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value l = Value::list();
        put(l);
        _stack.push_back(l);
        return true;
    }
    bool end_array() override {
        _stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

private:
    bool put(Value v) {
        if (_stack.empty()) {
            root = std::move(v);
        } else if (_stack.back().isObject()) {
            _stack.back().set(_key, std::move(v));
        } else {
            _stack.back().push(std::move(v));
        }
        return true;
    }
    std::vector<Value> _stack;
    std::string _key;
};

void writeText(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void write(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Ref: out += "null"; break;
        case Value::Type::Bool: out += v.toBool() ? "true" : "false"; break;
        case Value::Type::Int: out += std::to_string(v.toInt()); break;
        case Value::Type::Real: {
            if (const std::string* t = v.numberText()) {
                out += *t;
            } else {
                const double d = v.toNumber();
                out += std::isfinite(d) ? formatReal(d, true) : "null";
            }
            break;
        }
        case Value::Type::Text: writeText(out, v.text()); break;
        case Value::Type::List: {
            out += '[';
            bool first = true;
            for (const auto& item : *v.asList()) {
                if (!first) out += ',';
                first = false;
                write(out, item);
            }
            out += ']';
            break;
        }
        case Value::Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [k, item] : *v.asObject()) {
                if (!first) out += ',';
                first = false;
                writeText(out, k);
                out += ':';
                write(out, item);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

Either Json::parse(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = ojson::sax_parse(text.begin(), text.end(), &builder, ojson::input_format_t::json, true);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (!ok) return Left(builder.error.empty() ? std::string("invalid JSON") : builder.error);
    return Right(builder.root);
}

std::string Json::stringify(const Value& value) {
    std::string out;
    write(out, value);
    return out;
}

ojson Json::toOrderedJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Ref: return nullptr;
        case Value::Type::Bool: return v.toBool();
        case Value::Type::Int: return v.toInt();
        case Value::Type::Real: {
            const double d = v.toNumber();
            return std::isfinite(d) ? ojson(d) : ojson(nullptr);
        }
        case Value::Type::Text: return v.text();
        case Value::Type::List: {
            ojson out = ojson::array();
            for (const auto& item : *v.asList()) out.push_back(toOrderedJson(item));
            return out;
        }
        case Value::Type::Object: {
            ojson out = ojson::object();
            for (const auto& [k, item] : *v.asObject()) out[k] = toOrderedJson(item);
            return out;
        }
    }
    return nullptr;
}

Value Json::fromOrderedJson(const ojson& j) {
    switch (j.type()) {
        case ojson::value_t::null:
        case ojson::value_t::discarded:
        case ojson::value_t::binary: return {};
        case ojson::value_t::boolean: return j.get<bool>();
        case ojson::value_t::number_integer: return j.get<std::int64_t>();
        case ojson::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
            return Value::realWithText(static_cast<double>(u), std::to_string(u));
        }
        case ojson::value_t::number_float: return j.get<double>();
        case ojson::value_t::string: return j.get<std::string>();
        case ojson::value_t::array: {
            Value out = Value::list();
            for (const auto& item : j) out.push(fromOrderedJson(item));
            return out;
        }
        case ojson::value_t::object: {
            Value out = Value::object();
            for (auto it = j.begin(); it != j.end(); ++it) out.set(it.key(), fromOrderedJson(it.value()));
            return out;
        }
    }
    return {};
}

}  // namespace qx
