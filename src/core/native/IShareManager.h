#pragma once

namespace qx {

// The native share sheet (its operations belong to the sharing feature).
class IShareManager {
public:
    virtual ~IShareManager() = default;
};

}  // namespace qx
