#pragma once

#include "core/value/Value.h"

namespace qx {

// An immutable outcome: a success (right) or an error (left), with one value.
class Either {
public:
    explicit Either(Value value = {}, bool isRight = true) : _value(std::move(value)), _right(isRight) {}

    bool isRight() const { return _right; }
    bool isLeft() const { return !_right; }
    // The value of a success; null for an error.
    const Value& getRight() const { return _right ? _value : none(); }
    // The value of an error; null for a success.
    const Value& getLeft() const { return _right ? none() : _value; }
    // The value, whichever side.
    const Value& value() const { return _value; }

private:
    static const Value& none() {
        static const Value v;
        return v;
    }
    Value _value;
    bool _right;
};

// A success holding value.
inline Either Right(Value value = {}) { return Either(std::move(value), true); }
// An error holding value.
inline Either Left(Value value = {}) { return Either(std::move(value), false); }

}  // namespace qx
