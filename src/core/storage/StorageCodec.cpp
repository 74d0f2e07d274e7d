/*
 * Turns a Value tree into a compact byte string and back. Each value is a tag byte and its
 * payload: nothing more for null and flags, eight bytes for numbers and dates, a four-byte length
 * or count followed by the contents for texts, lists and objects, all with the most significant
 * byte first. Writer and Reader walk the tree recursively with matching cases, so a change to the
 * layout must be made in both. A failure at any depth sets error and returns false all the way up,
 * and the caller gets no partial result.
 */
#include "core/storage/StorageCodec.h"

#include <bit>
#include <limits>

#include "core/value/Date.h"

namespace qx {

namespace {

// Whether a list or object inside depth others may be read or written; sets error when not.
bool canNest(int depth, std::string& error) {
    // The outermost value has depth 0, so MAX_DEPTH containers inside one another pass and one
    // more fails. This bounds the recursion of both Writer and Reader; plain values do not ask.
    if (depth < Value::MAX_DEPTH) return true;
    error = "nested deeper than " + std::to_string(Value::MAX_DEPTH);
    return false;
}

class Writer {
public:
    std::string out;
    std::string error;

    // Appends one value to out. After a failure out still holds the bytes written so far, which
    // encode discards.
    bool value(const Value& v, int depth) {
        switch (v.type()) {
            case Value::Type::Null: tag(StorageCodec::TAG_NULL); return true;
            case Value::Type::Bool: tag(v.toBool() ? StorageCodec::TAG_TRUE : StorageCodec::TAG_FALSE); return true;
            case Value::Type::Int:
                tag(StorageCodec::TAG_INT);
                // The cast keeps the bit pattern, so -1 becomes eight 0xFF bytes and Reader's cast
                // back restores it.
                u64(static_cast<std::uint64_t>(v.toInt()));
                return true;
            case Value::Type::Real:
                tag(StorageCodec::TAG_REAL);
                // Stores the bits of the double instead of a decimal text, so no precision is
                // lost.
                u64(std::bit_cast<std::uint64_t>(v.toNumber()));
                return true;
            case Value::Type::Text:
                tag(StorageCodec::TAG_TEXT);
                return bytes(v.text());
            case Value::Type::List: {
                if (!canNest(depth, error)) return false;
                const auto& items = *v.asList();
                tag(StorageCodec::TAG_LIST);
                if (!length(items.size())) return false;
                for (const Value& item : items)
                    if (!value(item, depth + 1)) return false;
                return true;
            }
            case Value::Type::Object: {
                if (!canNest(depth, error)) return false;
                const auto& entries = *v.asObject();
                tag(StorageCodec::TAG_OBJECT);
                if (!length(entries.size())) return false;
                for (const auto& [key, item] : entries)
                    if (!bytes(key) || !value(item, depth + 1)) return false;
                return true;
            }
            case Value::Type::Ref:
                // Date is the only referenced object with a stored form; any other one fails the
                // whole encode, however deep it sits.
                if (auto date = v.as<Date>()) {
                    tag(StorageCodec::TAG_DATE);
                    u64(std::bit_cast<std::uint64_t>(date->time()));
                    return true;
                }
                return failWith("cannot store a " + v.typeName());
        }
        return failWith("unknown value");
    }

private:
    bool failWith(std::string reason) {
        error = std::move(reason);
        return false;
    }
    void tag(std::uint8_t t) { out.push_back(static_cast<char>(t)); }
    void u64(std::uint64_t n) {
        // For example, 258 is written as six zero bytes, then 0x01 and 0x02.
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xFF));
    }
    bool length(std::size_t n) {
        // Four bytes hold at most 4294967295; a larger size fails here, since writing only its low
        // bytes would make the rest unreadable.
        if (n > std::numeric_limits<std::uint32_t>::max()) return failWith("too large");
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xFF));
        return true;
    }
    bool bytes(const std::string& s) {
        if (!length(s.size())) return false;
        out += s;
        return true;
    }
};

class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}

    std::string error;

    bool atEnd() const { return _pos == _in.size(); }

    // Reads the value at _pos and leaves _pos just past it, where the next item or key starts. out
    // is assigned only on success, as lists and objects are built in locals first.
    bool value(Value& out, int depth) {
        std::uint8_t t = 0;
        if (!byte(t)) return false;
        switch (t) {
            case StorageCodec::TAG_NULL: out = Value(); return true;
            case StorageCodec::TAG_FALSE: out = Value(false); return true;
            case StorageCodec::TAG_TRUE: out = Value(true); return true;
            case StorageCodec::TAG_INT: {
                std::uint64_t n = 0;
                if (!u64(n)) return false;
                out = Value(static_cast<std::int64_t>(n));
                return true;
            }
            case StorageCodec::TAG_REAL: {
                std::uint64_t n = 0;
                if (!u64(n)) return false;
                out = Value(std::bit_cast<double>(n));
                return true;
            }
            case StorageCodec::TAG_TEXT: {
                std::string s;
                if (!bytes(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            case StorageCodec::TAG_DATE: {
                std::uint64_t n = 0;
                if (!u64(n)) return false;
                out = Date::value(std::bit_cast<double>(n));
                return true;
            }
            case StorageCodec::TAG_LIST: {
                if (!canNest(depth, error)) return false;
                std::uint32_t count = 0;
                if (!length(count)) return false;
                Value::List items;
                items.reserve(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    Value item;
                    if (!value(item, depth + 1)) return false;
                    items.push_back(std::move(item));
                }
                out = Value::list(std::move(items));
                return true;
            }
            case StorageCodec::TAG_OBJECT: {
                if (!canNest(depth, error)) return false;
                std::uint32_t count = 0;
                if (!length(count)) return false;
                Value object = Value::object();
                for (std::uint32_t i = 0; i < count; ++i) {
                    std::string key;
                    Value item;
                    // The key comes before its item, as Writer put them; || keeps that order and
                    // stops at the first failure.
                    if (!bytes(key) || !value(item, depth + 1)) return false;
                    object.set(key, std::move(item));
                }
                out = std::move(object);
                return true;
            }
            default:
                // _pos is already past the tag, so 1 is taken off: a bad first byte is reported as
                // byte 0.
                return failWith("unknown tag " + std::to_string(t) + " at byte " + std::to_string(_pos - 1));
        }
    }

private:
    bool failWith(std::string reason) {
        error = std::move(reason);
        return false;
    }
    bool truncated() { return failWith("truncated at byte " + std::to_string(_pos)); }
    // Cannot wrap around: each read checks what is left before it moves _pos, so _pos never passes
    // the end.
    std::size_t left() const { return _in.size() - _pos; }
    bool byte(std::uint8_t& b) {
        if (left() < 1) return truncated();
        b = static_cast<std::uint8_t>(_in[_pos++]);
        return true;
    }
    bool u64(std::uint64_t& n) {
        if (left() < 8) return truncated();
        n = 0;
        // Without the cast to an unsigned byte, a signed char such as 0xFF would widen to all ones
        // and overwrite the bytes already read.
        for (int i = 0; i < 8; ++i) n = (n << 8) | static_cast<std::uint8_t>(_in[_pos++]);
        return true;
    }
    // A count or byte length; every counted item takes at least one byte, so a count larger
    // than what is left is damage, not a reason to reserve memory.
    bool length(std::uint32_t& n) {
        if (left() < 4) return truncated();
        n = 0;
        for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<std::uint8_t>(_in[_pos++]);
        // Measured after the four length bytes: a length of 5 with 3 bytes left fails.
        if (n > left()) return truncated();
        return true;
    }
    bool bytes(std::string& s) {
        std::uint32_t n = 0;
        if (!length(n)) return false;
        // length has made sure that n bytes are left, so substr returns exactly n and _pos stays
        // in range.
        s.assign(_in.substr(_pos, n));
        _pos += n;
        return true;
    }

    // Only a view, so the bytes must outlive the Reader; decode keeps its Reader within the call.
    std::string_view _in;
    std::size_t _pos = 0;
};

}  // namespace

std::optional<std::string> StorageCodec::encode(const Value& value, std::string* error) {
    Writer w;
    if (!w.value(value, 0)) {
        if (error) *error = w.error;
        return std::nullopt;
    }
    // out is a member of w, so without the move it would be copied.
    return std::move(w.out);
}

Either StorageCodec::decode(std::string_view bytes) {
    if (bytes.empty()) return Left("empty");
    Reader r(bytes);
    Value out;
    if (!r.value(out, 0)) return Left(r.error);
    // The input must be exactly one value: a complete value followed by even one more byte is
    // refused.
    if (!r.atEnd()) return Left("trailing bytes after the value");
    return Right(std::move(out));
}

}  // namespace qx
