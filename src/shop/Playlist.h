#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Playlist;
using PlaylistPtr = std::shared_ptr<Playlist>;

// A playlist of the catalogue: its id, name and whether it is offered in the playlist choice.
class Playlist : public Object {
public:
    Playlist() = default;
    // From a catalogue object: `id`, `name`, `activated` and `dynamicPicUrl`, each when present.
    explicit Playlist(const Value& object);

    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    bool isActivated() const { return _activated; }
    // The address of the resizable cover picture (it already holds a query); empty when none.
    const std::string& dynamicPicUrl() const { return _dynamicPicUrl; }

private:
    std::string _id;
    std::string _name;
    bool _activated = false;
    std::string _dynamicPicUrl;
};

}  // namespace qx
