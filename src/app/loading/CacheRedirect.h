#pragma once

#include <optional>
#include <string>

namespace qx {

// Where the image cache last saw a picture address redirected to, and when.
struct CacheRedirect {
    // The last redirect target seen for the address; none until one has been seen.
    std::optional<std::string> redirectUrl;
    // When the record was made, or a redirect target was last seen (device clock, ms since the epoch).
    double date = 0;
};

}  // namespace qx
