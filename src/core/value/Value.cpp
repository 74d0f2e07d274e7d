/*
 * Implements a dynamic value as a variant whose lists and keyed objects sit behind shared
 * pointers, so a write through one copy shows in the others. Reads that miss return a reference to
 * one static null. Copying, comparing and joining texts recurse through file-local helpers that
 * carry a depth; at the limit they stop, and the public method reports the refusal once.
 * Destruction instead uses a work list, so depth costs no stack. Number parsing and formatting at
 * the end serve the conversions above them.
 */
#include "core/value/Value.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <functional>

#include "core/value/ClassName.h"
#include "core/value/ValueErrors.h"
#include "platform/KeyedHash.h"

namespace qx {

namespace {
// Accessors return const references, so a miss needs a null that outlives the call.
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
    // The grammar of parseReal has no leading '+', so it is dropped here: " +5 " reads as 5.
    if (s.front() == '+') s.remove_prefix(1);
    return parseReal(s, out);
}

// Whether s, after an optional '-', is "inf", "infinity" or "nan" in any case.
bool isNonFiniteWord(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    // Lowers the letters of s alone, so the words passed in must be lower case.
    const auto is = [s](std::string_view word) {
        return s.size() == word.size() && std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    return is("inf") || is("infinity") || is("nan");
}

// Whether s is a decimal number: an optional '-', digits with an optional fraction (one of the
// two not empty), an optional exponent.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "-" and "." are
    // refused below.
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    // Anything left over refuses the text: "1.5x" stops at 3 of 4 characters.
    return i == s.size();
}

// Logs that operation was refused on a value nested too deeply.
void reportTooDeep(const char* operation, const char* outcome) {
    ValueErrors::report(std::string("[Value.") + operation + "] value nested deeper than " +
                        std::to_string(Value::MAX_DEPTH) + " levels (or holding itself); " + outcome);
}

// Appends the texts of the items of a list nested depth levels deep, joined by ","; false
// past MAX_DEPTH.
bool appendItemTexts(std::string& out, const Value::List& items, int depth) {
    // The outermost list counts as 1, so 512 nested lists pass and the 513th is refused. Objects
    // add no depth, since their text is a fixed word.
    if (depth > Value::MAX_DEPTH) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A null item adds an empty text but keeps its comma: [1, null, 2] gives "1,,2".
        if (i) out += ',';
        if (const Value::List* inner = items[i].asList()) {
            if (!appendItemTexts(out, *inner, depth + 1)) return false;
        } else {
            out += items[i].toText();
        }
    }
    return true;
}

// A deep copy of v, which lies inside depth lists and objects; null, with tooDeep set, past
// MAX_DEPTH.
Value copyNested(const Value& v, int depth, bool& tooDeep) {
    // Scalars and references leave before the depth test, so they may sit inside the deepest
    // allowed list. A copied reference still points to the same system object.
    if (!v.isList() && !v.isObject()) return v;
    // Depth counts the containers around v: the outermost has 0, the 512th 511, and a 513th is
    // refused.
    if (depth >= Value::MAX_DEPTH) {
        tooDeep = true;
        return {};
    }
    if (const Value::List* items = v.asList()) {
        Value::List copy;
        copy.reserve(items->size());
        for (const Value& item : *items) {
            copy.push_back(copyNested(item, depth + 1, tooDeep));
            // Unwinds at the first refusal. Otherwise a list holding itself twice would branch
            // again at each level, about 2 to the power 512 calls.
            if (tooDeep) return {};
        }
        return Value::list(std::move(copy));
    }
    Value copy = Value::object();
    for (const auto& [key, item] : *v.asObject()) {
        copy.set(key, copyNested(item, depth + 1, tooDeep));
        if (tooDeep) return {};
    }
    return copy;
}

// Structural equality of a and b, which lie inside depth lists and objects; unequal, with
// tooDeep set, where lists or objects past MAX_DEPTH would have to be compared.
bool equalNested(const Value& a, const Value& b, int depth, bool& tooDeep) {
    using T = Value::Type;
    // Comes before the type test so that the integer 1 equals the real 1.0. Two integers are
    // compared as integers because a double cannot tell 2^53 from 2^53 + 1.
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a.toInt() == b.toInt();
        return a.toNumber() == b.toNumber();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case T::Null: return true;
        case T::Bool: return a.toBool() == b.toBool();
        case T::Text: return a.text() == b.text();
        case T::List: {
            const Value::List& x = *a.asList();
            const Value::List& y = *b.asList();
            // Identity is tested before depth, so a list that holds itself equals itself without
            // recursion. It also makes a list holding NaN equal to itself, though NaN alone is
            // not.
            if (&x == &y) return true;
            if (depth >= Value::MAX_DEPTH) {
                tooDeep = true;
                return false;
            }
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!equalNested(x[i], y[i], depth + 1, tooDeep)) return false;
            return true;
        }
        case T::Object: {
            const ValueObject& x = *a.asObject();
            const ValueObject& y = *b.asObject();
            if (&x == &y) return true;
            if (depth >= Value::MAX_DEPTH) {
                tooDeep = true;
                return false;
            }
            // Equal sizes let both iterators advance together below. Entries are paired by
            // position, so {a, b} and {b, a} with the same values are unequal.
            if (x.size() != y.size()) return false;
            auto i = x.begin();
            for (auto j = y.begin(); j != y.end(); ++i, ++j)
                if (i->first != j->first || !equalNested(i->second, j->second, depth + 1, tooDeep)) return false;
            return true;
        }
        case T::Ref: return a.ref() == b.ref();
        default: return false;
    }
}
}  // namespace

// ---- ValueObject ----

ValueObject::ValueObject(std::initializer_list<Entry> entries) {
    // Going through set means a repeated key keeps its first place and takes the last value.
    for (const auto& e : entries) set(e.first, e.second);
}

// Searches linearly while the index is empty, otherwise probes from the slot the key hashes to.
// The result is a position in _entries, or npos.
std::size_t ValueObject::find(std::string_view key) const {
    if (_index.empty()) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].first == key) return i;
        return npos;
    }
    // The slot count is a power of two, so this mask replaces a remainder and wraps the probe at
    // the end.
    const std::size_t mask = _index.size() - 1;
    // The loop has no bound of its own: it ends because at least half of the slots are free, which
    // at() and reindex() maintain.
    for (std::size_t slot = static_cast<std::size_t>(KeyedHash::of(key)) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = _index[slot];
        // A free slot proves absence, since indexEntry would have used it for this key. This
        // relies on remove rebuilding the index rather than freeing single slots.
        if (held == 0) return npos;
        if (_entries[held - 1].first == key) return held - 1;
    }
}

// Does not look for duplicates: callers pass an entry that is not in the index yet. The slot holds
// i + 1 because 0 means free.
void ValueObject::indexEntry(std::size_t i) {
    const std::size_t mask = _index.size() - 1;
    std::size_t slot = static_cast<std::size_t>(KeyedHash::of(_entries[i].first)) & mask;
    while (_index[slot] != 0) slot = (slot + 1) & mask;
    _index[slot] = static_cast<std::uint32_t>(i + 1);
}

void ValueObject::reindex() {
    _index.clear();
    // With fewer than 9 entries the index stays empty, which is what switches find to the linear
    // search.
    if (_entries.size() < INDEXED_FROM) {
        _index.shrink_to_fit();
        return;
    }
    // Doubles until at most half the slots are used: 9 entries need 18, so 16 becomes 32.
    std::size_t slots = 16;
    while (slots < 2 * _entries.size()) slots *= 2;
    _index.assign(slots, 0);
    for (std::size_t i = 0; i < _entries.size(); ++i) indexEntry(i);
}

const Value& ValueObject::get(std::string_view key) const {
    const std::size_t i = find(key);
    return i == npos ? nullValue() : _entries[i].second;
}

// The returned reference points into _entries, so adding or removing another key may invalidate
// it.
Value& ValueObject::at(std::string_view key) {
    const std::size_t i = find(key);
    if (i != npos) return _entries[i].second;
    if (_entries.size() == _entries.capacity()) {
        // Grown by hand: the vector itself would copy the values, since an entry's move (its
        // const key copied) may throw.
        std::vector<Entry> grown;
        // An empty object reserves 4 entries, then room doubles to 8 and 16, so repeated insertion
        // stays cheap.
        grown.reserve(std::max<std::size_t>(4, 2 * _entries.size()));
        for (Entry& e : _entries) grown.emplace_back(std::move(e));
        _entries = std::move(grown);
    }
    _entries.emplace_back(std::string(key), Value());
    // The new entry is already counted here. The 9th builds an index of 32 slots, the 10th to 16th
    // are filed singly, and the 17th (34 > 32) rebuilds it with 64.
    if (_entries.size() >= INDEXED_FROM && _entries.size() * 2 > _index.size()) {
        reindex();
    } else if (!_index.empty()) {
        indexEntry(_entries.size() - 1);
    }
    return _entries.back().second;
}

void ValueObject::set(std::string_view key, Value value) { at(key) = std::move(value); }

bool ValueObject::remove(std::string_view key) {
    const std::size_t i = find(key);
    if (i == npos) return false;
    // Keys are const, so the entries are moved into a new vector, all but the removed one.
    std::vector<Entry> kept;
    kept.reserve(_entries.size() - 1);
    for (std::size_t k = 0; k < _entries.size(); ++k)
        if (k != i) kept.emplace_back(std::move(_entries[k]));
    _entries = std::move(kept);
    // Entries after the removed one moved down by one, so the stored positions are stale.
    // Rebuilding also drops the index when 8 entries remain.
    if (!_index.empty()) reindex();
    return true;
}

// Both vectors must be emptied together, or slots would name entries that no longer exist.
void ValueObject::clear() {
    _entries.clear();
    _index.clear();
}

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

Value Value::object(std::initializer_list<std::pair<std::string, Value>> entries) {
    Value v;
    auto object = std::make_shared<ValueObject>();
    for (const auto& [key, value] : entries) object->set(key, value);
    v._v = std::move(object);
    return v;
}

// The text is not checked against d. It sits behind a shared pointer, so copies of the value share
// it, and toText returns it unchanged: "1.50" stays "1.50".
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
        // Only emptiness counts, so the texts "0" and "false" are set.
        case Type::Text: return !std::get<std::string>(_v).empty();
        // A moved-from reference keeps its type but has an empty pointer, and counts as not set.
        case Type::Ref: return std::get<ObjectPtr>(_v) != nullptr;
        // Lists and objects are set even when empty.
        default: return true;
    }
}

std::int64_t Value::toInt(std::int64_t fallback) const {
    switch (type()) {
        case Type::Int: return std::get<std::int64_t>(_v);
        case Type::Bool: return std::get<bool>(_v) ? 1 : 0;
        case Type::Real:
        case Type::Text: {
            // NaN as the inner fallback lets one test below catch both an unreadable text and a
            // real NaN.
            const double d = toNumber(std::nan(""));
            if (std::isnan(d) || std::isinf(d)) return fallback;
            // Casting a double outside the 64-bit range is undefined, so the limit lies a little
            // under 2^63 (about 9.22e18). Values past it give the fallback.
            if (d >= 9.2e18 || d <= -9.2e18) return fallback;
            // The cast drops the fraction toward zero: "2.7" gives 2 and -2.7 gives -2.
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
            // A refusal may leave part of the text in out, so that is discarded and an empty text
            // returned.
            if (appendItemTexts(out, *std::get<ListPtr>(_v), 1)) return out;
            reportTooDeep("toText()", "no text");
            return {};
        }
        case Type::Object: return "[object Object]";
        case Type::Ref: return "[object " + ClassName::shortName(*std::get<ObjectPtr>(_v)) + "]";
    }
    return {};
}

const std::string& Value::text() const { return isText() ? std::get<std::string>(_v) : emptyText(); }

// Null also for a real that was built from a plain number. The pointer lasts while a value holding
// that text does.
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
    // The new object belongs to this value alone: copies made while it was null stay null.
    if (isNull()) _v = std::make_shared<ValueObject>();
    if (isObject()) std::get<ObjectEntriesPtr>(_v)->set(key, std::move(value));
}

bool Value::remove(std::string_view key) { return isObject() && std::get<ObjectEntriesPtr>(_v)->remove(key); }

std::vector<std::string> Value::keys() const {
    return isObject() ? std::get<ObjectEntriesPtr>(_v)->keys() : std::vector<std::string>{};
}

// A const value still hands out mutable entries, because they are shared rather than owned. The
// pointer does not keep them alive.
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
    // The gap is filled with nulls: setting index 3 of [1] gives [1, null, null, item].
    if (index >= l.size()) l.resize(index + 1);
    l[index] = std::move(item);
}

Value::List* Value::asList() const { return isList() ? std::get<ListPtr>(_v).get() : nullptr; }

const ObjectPtr& Value::ref() const {
    static const ObjectPtr none;
    return isRef() ? std::get<ObjectPtr>(_v) : none;
}

bool Value::sameAs(const Value& other) const {
    // Differing types can match only as an integer and a real of equal value.
    if (type() != other.type()) return isNumber() && other.isNumber() && toNumber() == other.toNumber();
    switch (type()) {
        case Type::List: return std::get<ListPtr>(_v) == std::get<ListPtr>(other._v);
        case Type::Object: return std::get<ObjectEntriesPtr>(_v) == std::get<ObjectEntriesPtr>(other._v);
        case Type::Ref: return std::get<ObjectPtr>(_v) == std::get<ObjectPtr>(other._v);
        default: return *this == other;
    }
}

Value Value::deepCopy() const {
    bool tooDeep = false;
    Value copy = copyNested(*this, 0, tooDeep);
    if (tooDeep) reportTooDeep("deepCopy()", "copied as null");
    return copy;
}

bool operator==(const Value& a, const Value& b) {
    bool tooDeep = false;
    const bool equal = equalNested(a, b, 0, tooDeep);
    if (tooDeep) reportTooDeep("operator==", "unequal");
    return equal;
}

// Each value taken from pending first hands its own nested items back to it, then dies with an
// emptied container. A chain 100000 lists deep thus takes 100000 loop turns instead of nested
// destructor calls.
void Value::releaseNested() noexcept {
    std::vector<Value> pending;
    takeNested(pending);
    while (!pending.empty()) {
        // Moved out before the pop because takeNested appends to pending, which may reallocate it.
        Value next = std::move(pending.back());
        pending.pop_back();
        next.takeNested(pending);
    }  // next goes with an emptied list or object
}

// Leaves scalars, texts and references where they are, to be destroyed by the clear. Moved-out
// items remain as containers with empty pointers, so their destructors find nothing to release.
void Value::takeNested(std::vector<Value>& pending) noexcept {
    const auto take = [&pending](Value& item) {
        const auto* list = std::get_if<ListPtr>(&item._v);
        const auto* object = std::get_if<ObjectEntriesPtr>(&item._v);
        if ((list && *list) || (object && *object)) pending.push_back(std::move(item));
    };
    if (auto* list = std::get_if<ListPtr>(&_v)) {
        // The pointer is empty in a moved-from value. With a count above 1 another owner still
        // needs the items, so they must stay.
        if (!*list || list->use_count() != 1) return;
        for (Value& item : **list) take(item);
        (*list)->clear();
    } else if (auto* object = std::get_if<ObjectEntriesPtr>(&_v)) {
        if (!*object || object->use_count() != 1) return;
        for (auto& entry : **object) take(entry.second);
        (*object)->clear();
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
    // Booleans count as 0 or 1 here, so true equals 1 but not 2.
    if (aNum && bNum) return a.toNumber() == b.toNumber();
    if ((aNum && b.isText()) || (a.isText() && bNum)) {
        const double n = aNum ? a.toNumber() : b.toNumber();
        // A text that holds no number becomes NaN, which equals nothing: true matches "1" but not
        // "true", and 0 does not match "".
        const double t = aNum ? b.toNumber(std::nan("")) : a.toNumber(std::nan(""));
        return n == t;
    }
    if (a.type() != b.type()) return false;
    if (a.type() == T::Text) return a.text() == b.text();
    return a.sameAs(b);
}

// The grammar is checked first because strtod alone would also accept leading blanks, a '+' and
// hexadecimal. On failure out is left untouched.
bool parseReal(std::string_view text, double& out) {
    // Not std::from_chars: the phones' standard libraries lack it for reals. strtod reads the
    // checked text, with the decimal point of the C locale.
    if (!isDecimalNumber(text) && !isNonFiniteWord(text)) return false;
    // The copy gives strtod its terminating zero, which a string_view lacks, and allows the point
    // to be replaced: "1.5" becomes "1,5" under a comma locale.
    std::string buffer(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') std::replace(buffer.begin(), buffer.end(), '.', point);
    char* end = nullptr;
    // strtod does not reset errno on success, so an old ERANGE would refuse a good number.
    errno = 0;
    const double value = std::strtod(buffer.c_str(), &end);
    // ERANGE refuses a text such as "1e999", while a written "inf" is accepted.
    if (end != buffer.c_str() + buffer.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

// The names for NaN and the infinities are ones parseReal reads back, as it ignores case.
std::string formatReal(double d, bool keepReal) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices and ec
    // needs no test.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, ptr);
    // With keepReal, 1.0 prints as "1" and becomes "1.0", while "0.5" and "1e+21" already show
    // they are reals.
    if (keepReal && s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

}  // namespace qx
