#pragma once

#include <optional>
#include <string>

#include "app/loading/FileLoader.h"
#include "app/loading/HalvexBitmapData.h"

namespace qx {

// A stored-bitmap load: the header is checked as soon as its 13 bytes are in, and the load
// completes with a HalvexBitmapData record whose picture is filled from the pixels that follow.
class HalvexBitmapDataLoader : public FileLoader {
public:
    static constexpr const char* BAD_VERSION = "HalvexBitmapDataLoader.BAD_VERSION";
    static constexpr const char* BAD_DATA = "HalvexBitmapDataLoader.BAD_DATA";

    HalvexBitmapDataLoader(std::string path, std::string type = FILESTREAM_ASYNC, int priority = DEFAULT_PRIORITY,
                           std::optional<TypeConstraint> resultType = TypeConstraint::of<HalvexBitmapData>());
    ~HalvexBitmapDataLoader() override;

    void finish() override;
    // The record, once the header was read.
    const HalvexBitmapDataPtr& data() const { return _data; }

protected:
    void readFromStream(std::size_t n) override;
    void onStreamComplete() override;

private:
    // Reads and checks the header; false when the load failed.
    bool checkHeader();

    HalvexBitmapDataPtr _data;
    bool _headerRead = false;
};

}  // namespace qx
