#pragma once

#include <string>

namespace qx {

// A playlist as the picture loader sees it: the id and the resizable picture URL to fetch its
// cover from.
class IPlaylistInformation {
public:
    virtual ~IPlaylistInformation() = default;

    virtual std::string id() const = 0;
    virtual std::string dynamicPicUrl() const = 0;
};

}  // namespace qx
