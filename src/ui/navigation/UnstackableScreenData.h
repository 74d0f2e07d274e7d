#pragma once

#include <string>
#include <utility>

#include "core/value/Value.h"

namespace qx {

// What the history keeps of an unstackable screen: its registered class name and its data.
class UnstackableScreenData {
public:
    UnstackableScreenData(std::string klass, Value data) : _klass(std::move(klass)), _data(std::move(data)) {}

    const std::string& klass() const { return _klass; }
    const Value& data() const { return _data; }

private:
    std::string _klass;
    Value _data;
};

}  // namespace qx
