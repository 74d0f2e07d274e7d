#pragma once

#include <optional>
#include <string>

namespace qx {

// What can be liked and shared: its open-graph object and the id the like services know it by.
class ILikeableObject {
public:
    virtual ~ILikeableObject() = default;

    virtual std::optional<std::string> getOpenGraphUrl() const = 0;
    virtual std::string getBackEndLikeId() const = 0;
};

}  // namespace qx
