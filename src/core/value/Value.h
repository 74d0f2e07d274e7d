#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Object.h"

namespace qx {

class ValueObject;

// The system's dynamic value: null, a boolean, an integer, a real, a text, a list, a keyed
// object (insertion-ordered) or a reference to a system object. Lists and objects are shared:
// copies of a Value refer to the same list or object and see each other's changes.
//
// Nesting: a value of any depth can be built, and is freed without deep recursion. The operations
// that walk a value (deepCopy, ==, toText, the JSON reader and writer, the storage codec,
// Logger::redact) refuse one whose lists and objects nest more than MAX_DEPTH levels, which also
// catches a list or object that holds itself: readers and the codec fail, the others log an
// error and give the result their comment names.
class Value {
public:
    enum class Type { Null, Bool, Int, Real, Text, List, Object, Ref };
    using List = std::vector<Value>;

    // The most lists and objects a value may nest, one inside the other: [[1]] nests 2.
    static constexpr int MAX_DEPTH = 512;

    Value() = default;
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    // Assigning may free what this held, so the source is taken first: v = v[0] is safe.
    Value& operator=(const Value& other) { return *this = Value(other); }
    Value& operator=(Value&& other) noexcept {
        Value taken(std::move(other));
        _v = std::move(taken._v);
        return *this;
    }
    ~Value() {
        if (isList() || isObject()) releaseNested();
    }
    Value(std::nullptr_t) {}  // NOLINT
    Value(bool b) : _v(b) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T i) : _v(static_cast<std::int64_t>(i)) {}  // NOLINT
    Value(double d) : _v(Real{d, nullptr}) {}  // NOLINT
    Value(float d) : _v(Real{d, nullptr}) {}  // NOLINT
    Value(const char* s) : _v(std::string(s ? s : "")) {}  // NOLINT
    Value(std::string s) : _v(std::move(s)) {}  // NOLINT
    Value(std::string_view s) : _v(std::string(s)) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_base_of_v<qx::Object, T>, int> = 0>
    Value(std::shared_ptr<T> ref) {  // NOLINT
        if (ref) _v = std::static_pointer_cast<qx::Object>(std::move(ref));
    }

    // A new list holding items.
    static Value list(std::initializer_list<Value> items = {});
    static Value list(List items);
    // A new keyed object holding entries in the given order.
    static Value object(std::initializer_list<std::pair<std::string, Value>> entries = {});
    // A real read from text: written back exactly as that text.
    static Value realWithText(double d, std::string text);

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isObject() const { return type() == Type::Object; }
    bool isRef() const { return type() == Type::Ref; }

    // The "is set" test: not null, false, 0, NaN or an empty text.
    bool isSet() const;
    // Conversions; a value of another kind gives the natural reading (texts are parsed,
    // booleans are 0 or 1) and the fallback when there is none.
    bool toBool() const { return isSet(); }
    std::int64_t toInt(std::int64_t fallback = 0) const;
    double toNumber(double fallback = 0) const;
    // Texts as they are; numbers in their exact or shortest form; null as ""; lists as their
    // items' texts joined by ",", "" when nested more than MAX_DEPTH levels.
    std::string toText() const;
    // The text of a text value; empty for any other kind.
    const std::string& text() const;
    // The exact text a real was read with, if any.
    const std::string* numberText() const;

    // Lists and objects: the number of items or entries; 0 otherwise.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Keyed object access. Reading an absent key, or reading from a non-object, gives null.
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return get(key); }
    const Value& operator[](const char* key) const { return get(key); }
    bool has(std::string_view key) const;
    // Sets key; a null value becomes an object first. Ignored on other kinds.
    void set(std::string_view key, Value value);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    // The shared entries of an object; null for other kinds.
    ValueObject* asObject() const;

    // List access. Reading outside the list, or from a non-list, gives null.
    const Value& at(std::size_t index) const;
    const Value& operator[](std::size_t index) const { return at(index); }
    const Value& operator[](int index) const { return index < 0 ? at(static_cast<std::size_t>(-1)) : at(static_cast<std::size_t>(index)); }
    // Appends to a list; a null value becomes a list first. Ignored on other kinds.
    void push(Value item);
    // Sets an item, growing the list with nulls as needed.
    void setAt(std::size_t index, Value item);
    // The shared items of a list; null for other kinds.
    List* asList() const;

    // The referenced object, or null.
    const ObjectPtr& ref() const;
    template <class T>
    std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(ref()); }

    // Whether both values hold the very same list, object or reference (or equal scalars).
    bool sameAs(const Value& other) const;
    // A copy of lists and objects, all the way down, sharing nothing with this one; null when
    // this nests more than MAX_DEPTH levels.
    Value deepCopy() const;
    // Structural equality: numbers by value (1 equals 1.0), lists and objects item by item (the
    // very same list or object at once). Lists and objects that have to be compared more than
    // MAX_DEPTH levels down are unequal.
    friend bool operator==(const Value& a, const Value& b);

    // The name of the value's type in messages ("null", "Boolean", "int", "Number", "String",
    // "Array", "Object", or the referenced object's full class name).
    std::string typeName() const;

private:
    struct Real {
        double value;
        std::shared_ptr<const std::string> text;
    };
    using ListPtr = std::shared_ptr<List>;
    using ObjectEntriesPtr = std::shared_ptr<ValueObject>;
    // Frees the lists and objects only this value keeps alive, with a work list instead of
    // nested destructor calls.
    void releaseNested() noexcept;
    // When this value alone holds its list or object: moves the items that hold lists or
    // objects onto pending and empties it.
    void takeNested(std::vector<Value>& pending) noexcept;

    // The index order matches Type.
    std::variant<std::monostate, bool, std::int64_t, Real, std::string, ListPtr, ObjectEntriesPtr, ObjectPtr> _v;

    friend class Json;
};

// The entries of a keyed object, in insertion order. Keys are found in constant time on
// average: a small object is searched in place, a larger one keeps an index of its entries by a
// hash keyed per process (KeyedHash), since keys come from the network. Keys are read-only
// through the iterators: the index files each entry under its key.
class ValueObject {
public:
    using Entry = std::pair<const std::string, Value>;

    ValueObject() = default;
    ValueObject(std::initializer_list<Entry> entries);

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool has(std::string_view key) const { return find(key) != npos; }
    // The value under key; null when absent.
    const Value& get(std::string_view key) const;
    // The value under key, added as null at the end when absent.
    Value& at(std::string_view key);
    // Sets key: an existing key keeps its place, a new one goes at the end.
    void set(std::string_view key, Value value);
    // Removes key; false when absent.
    bool remove(std::string_view key);
    void clear();
    std::vector<std::string> keys() const;

    // Entries in order.
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    std::vector<Entry>::iterator begin() { return _entries.begin(); }
    std::vector<Entry>::iterator end() { return _entries.end(); }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Objects up to this size have no index.
    static constexpr std::size_t INDEXED_FROM = 9;
    std::size_t find(std::string_view key) const;
    // Puts entry i into the index, which has a free slot.
    void indexEntry(std::size_t i);
    // Rebuilds the index for the entries there are, or drops it for a small object.
    void reindex();

    std::vector<Entry> _entries;
    // Open-addressed slots (a power of two, at most half full): an entry's position plus one,
    // 0 for a free slot. Empty while the object is small.
    std::vector<std::uint32_t> _index;
};

// The loose equality of the original design: a number equals a text that holds it, a boolean
// equals 0 or 1, null equals only null; lists, objects and references by identity.
bool looseEquals(const Value& a, const Value& b);
// The "is set" test as a free helper.
inline bool isSet(const Value& v) { return v.isSet(); }

// Reads a whole text as a real in the grammar of std::from_chars (digits with an optional
// fraction and exponent, an optional leading '-', "inf", "infinity", "nan"), whatever the C
// locale; false when the text is not one or its value is out of range.
bool parseReal(std::string_view text, double& out);

// Shortest round-trip text of a real ("0.1", "1e+21"), with ".0" kept on whole numbers when
// keepReal is set.
std::string formatReal(double d, bool keepReal = false);

}  // namespace qx
