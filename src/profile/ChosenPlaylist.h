#pragma once

#include <cstdint>
#include <string>

namespace qx {

// One playlist with how many times one side chose it in a week.
class ChosenPlaylist {
public:
    ChosenPlaylist(std::string name, std::int32_t count) : count(count), _name(std::move(name)) {}

    const std::string& getName() const { return _name; }

    std::int32_t count = 0;

private:
    std::string _name;
};

}  // namespace qx
