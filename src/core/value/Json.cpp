/*
 * Converts between JSON text, Values and nlohmann trees. parse() has the nlohmann parser send its
 * events to ValueBuilder, which assembles the Value without a tree in between; the other three
 * methods each start a recursive helper at depth 0. A helper returns false once a list or object
 * would lie inside MAX_DEPTH others, which unwinds the whole recursion, and its public caller then
 * logs the refusal and drops the partial result. The same limit ends the walk over a value that
 * holds itself.
 */
#include "core/value/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/value/ValueErrors.h"

namespace qx {

namespace {

using ojson = nlohmann::ordered_json;

const std::string TOO_DEEP = "nested deeper than " + std::to_string(Value::MAX_DEPTH) + " levels";

// Logs that operation was refused on a value nested too deeply.
void reportTooDeep(const char* operation, const char* outcome) {
    ValueErrors::report(std::string("[Json.") + operation + "] value " + TOO_DEEP + " (or holding itself); " + outcome);
}

// Builds Values straight from the parser's events, so that reals keep their text.
class ValueBuilder : public nlohmann::json_sax<ojson> {
public:
    Value root;
    // Set by parse_error() or open(), whichever stops the parser; parse() turns it into the Left
    // message.
    std::string error;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(static_cast<std::int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // Values store integers as signed 64-bit. 9223372036854775807 still fits;
        // 9223372036854775808 becomes a real, whose double may be rounded but whose text keeps
        // every digit.
        if (u <= static_cast<number_unsigned_t>(INT64_MAX)) return put(Value(static_cast<std::int64_t>(u)));
        return put(Value::realWithText(static_cast<double>(u), std::to_string(u)));
    }
    // s is the number as written in the source, so "1.10" is written back by stringify() as 1.10
    // and not as 1.1.
    bool number_float(number_float_t d, const string_t& s) override { return put(Value::realWithText(d, s)); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    // JSON text has no binary values; the override exists because the parser interface demands it.
    bool binary(binary_t&) override { return put(Value()); }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        // One key is enough for all levels: a nested container is stored under its key in open(),
        // before any inner key can overwrite it.
        _key = std::move(k);
        return true;
    }
    bool end_object() override {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Value::list()); }
    bool end_array() override {
        _stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

private:
    // Starts a list or object; false past the depth limit, which stops the parser.
    bool open(Value container) {
        // The stack holds the containers still open, so the one that would be number MAX_DEPTH + 1
        // is refused. Returning false ends parsing without a parse_error() call, so the message
        // set here survives.
        if (_stack.size() >= static_cast<std::size_t>(Value::MAX_DEPTH)) {
            error = "JSON " + TOO_DEEP;
            return false;
        }
        // The container is attached to its parent while still empty and filled later through the
        // stack. This relies on copies of a list or object Value sharing their contents.
        put(container);
        _stack.push_back(std::move(container));
        return true;
    }
    bool put(Value v) {
        // Nothing is open, so this is the top-level value, either a scalar or the outermost
        // container.
        if (_stack.empty()) {
            root = std::move(v);
        } else if (_stack.back().isObject()) {
            _stack.back().set(_key, std::move(v));
        } else {
            _stack.back().push(std::move(v));
        }
        return true;
    }
    // The lists and objects not yet closed, outermost first; new values go into the last one.
    std::vector<Value> _stack;
    std::string _key;
};

void writeText(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Reading bytes as unsigned keeps those from 0x80 up, the parts of multi-byte UTF-8
    // characters, from turning negative and passing the control character test below. They are
    // copied unchanged.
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

// Writes v, which lies inside depth lists and objects; false past MAX_DEPTH.
bool write(std::string& out, const Value& v, int depth) {
    // Only containers are tested, so a scalar may still sit inside MAX_DEPTH levels. This matches
    // the limit in ValueBuilder::open(), so nesting that can be written can also be parsed.
    if ((v.isList() || v.isObject()) && depth >= Value::MAX_DEPTH) return false;
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Ref: out += "null"; break;
        case Value::Type::Bool: out += v.toBool() ? "true" : "false"; break;
        case Value::Type::Int: out += std::to_string(v.toInt()); break;
        case Value::Type::Real: {
            // The stored source text wins over the double, which might not reproduce the same
            // digits.
            if (const std::string* t = v.numberText()) {
                out += *t;
            } else {
                const double d = v.toNumber();
                // JSON has no notation for NaN or infinity.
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
                // On failure out is left holding half a document, so callers must discard it.
                if (!write(out, item, depth + 1)) return false;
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
                if (!write(out, item, depth + 1)) return false;
            }
            out += '}';
            break;
        }
    }
    return true;
}

// The nlohmann form of v, which lies inside depth lists and objects; false past MAX_DEPTH.
bool toOrdered(const Value& v, int depth, ojson& out) {
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Ref: out = nullptr; return true;
        case Value::Type::Bool: out = v.toBool(); return true;
        case Value::Type::Int: out = v.toInt(); return true;
        case Value::Type::Real: {
            const double d = v.toNumber();
            // Only the double is passed on: source text such as "1.10" is lost on this path,
            // unlike in write().
            out = std::isfinite(d) ? ojson(d) : ojson(nullptr);
            return true;
        }
        case Value::Type::Text: out = v.text(); return true;
        case Value::Type::List: {
            if (depth >= Value::MAX_DEPTH) return false;
            out = ojson::array();
            for (const auto& item : *v.asList()) {
                ojson j;
                if (!toOrdered(item, depth + 1, j)) return false;
                out.push_back(std::move(j));
            }
            return true;
        }
        case Value::Type::Object: {
            if (depth >= Value::MAX_DEPTH) return false;
            out = ojson::object();
            // out[k] adds the key and the recursion fills its value in place. Keys are appended as
            // they come, so the object's order carries over.
            for (const auto& [k, item] : *v.asObject())
                if (!toOrdered(item, depth + 1, out[k])) return false;
            return true;
        }
    }
    out = nullptr;
    return true;
}

// The Value of j when it is neither an array nor an object.
Value scalarOf(const ojson& j) {
    switch (j.type()) {
        case ojson::value_t::boolean: return j.get<bool>();
        case ojson::value_t::number_integer: return j.get<std::int64_t>();
        case ojson::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
            return Value::realWithText(static_cast<double>(u), std::to_string(u));
        }
        // A tree keeps no source text for reals, so stringify() will format this one from the
        // double.
        case ojson::value_t::number_float: return j.get<double>();
        case ojson::value_t::string: return j.get<std::string>();
        default: return {};
    }
}

// The Value of j, which lies inside depth arrays and objects; false past MAX_DEPTH. The
// recursion keeps its frame small: scalars are read elsewhere.
bool fromOrdered(const ojson& j, int depth, Value& out) {
    if (!j.is_array() && !j.is_object()) {
        out = scalarOf(j);
        return true;
    }
    if (depth >= Value::MAX_DEPTH) return false;
    if (j.is_array()) {
        const auto& items = j.get_ref<const ojson::array_t&>();
        // The list gets its full size first, so that each element is read straight into its slot.
        Value::List list(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!fromOrdered(items[i], depth + 1, list[i])) return false;
        out = Value::list(std::move(list));
        return true;
    }
    out = Value::object();
    // Refers to the contents of out itself, so entries added through it land in the result.
    ValueObject& entries = *out.asObject();
    for (const auto& [key, item] : j.get_ref<const ojson::object_t&>())
        if (!fromOrdered(item, depth + 1, entries.at(key))) return false;
    return true;
}

}  // namespace

Either Json::parse(std::string_view text) {
    // The parser takes a NUL byte for the end of the text; nothing valid holds one.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Left("parse error at byte " + std::to_string(nul + 1) + ": a NUL byte in the JSON text");
    ValueBuilder builder;
    bool ok = false;
    try {
        // The final true asks for strict parsing: anything but blanks after the first value is an
        // error.
        ok = ojson::sax_parse(text.begin(), text.end(), &builder, ojson::input_format_t::json, true);
    } catch (const std::exception& e) {
        // Catches what is thrown rather than reported through parse_error(), so that callers get a
        // Left and no exception.
        builder.error = e.what();
        ok = false;
    }
    if (!ok) return Left(builder.error.empty() ? std::string("invalid JSON") : builder.error);
    return Right(builder.root);
}

std::string Json::stringify(const Value& value) {
    std::string out;
    if (write(out, value, 0)) return out;
    reportTooDeep("stringify()", "nothing written");
    return {};
}

ojson Json::toOrderedJson(const Value& value) {
    ojson out;
    if (toOrdered(value, 0, out)) return out;
    reportTooDeep("toOrderedJson()", "discarded");
    // Discarded is distinct from null, which is a regular result for a null Value, so callers can
    // tell failure with is_discarded().
    return ojson(ojson::value_t::discarded);
}

Value Json::fromOrderedJson(const ojson& json) {
    Value out;
    if (fromOrdered(json, 0, out)) return out;
    reportTooDeep("fromOrderedJson()", "read as null");
    // Here failure looks just like a JSON null; only the log tells them apart.
    return {};
}

}  // namespace qx
