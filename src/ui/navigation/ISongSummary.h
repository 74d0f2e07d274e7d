#pragma once

#include <string>

namespace qx {

// What the screen manager reads of a song it passes on: its artist and title.
class ISongSummary {
public:
    virtual ~ISongSummary() = default;

    virtual const std::string& getArtist() const = 0;
    virtual const std::string& getTitle() const = 0;
};

}  // namespace qx
