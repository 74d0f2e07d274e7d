#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "app/loading/BatchFileLoader.h"
#include "app/loading/IDataInputStream.h"

namespace qx {

// The device's batch loader: addresses through the HTTP stream, device files through the
// registered native stream class, and loads of the image cache's stored bitmaps.
class MobileBatchFileLoader : public BatchFileLoader {
public:
    using StreamFactory = std::function<std::shared_ptr<IDataInputStream>()>;

    explicit MobileBatchFileLoader(std::size_t numStreams = MAX_CONCURRENT_FILESTREAMS);

    // A stored-bitmap load completing with a HalvexBitmapData record.
    FileLoaderPtr loadHalvexBitmap(const std::string& path, const std::string& type = FileLoader::FILESTREAM_ASYNC,
                                   int priority = FileLoader::DEFAULT_PRIORITY);

    // Registers the class of the streams that read device files (for every instance); a class
    // that is no IDataInputStream does not compile.
    template <class T>
    static void setNativeStreamClass() {
        static_assert(std::is_base_of_v<IDataInputStream, T>, "Class must be of type IDataInputStream");
        setNativeStreamFactory([] { return std::static_pointer_cast<IDataInputStream>(std::make_shared<T>()); });
    }
    static void setNativeStreamFactory(StreamFactory factory);
    static bool hasNativeStreamClass();
    // Forgets the registered class (tests).
    static void resetInstance();

protected:
    std::shared_ptr<IDataInputStream> createStream(const std::string& type, const HttpRequest::Fields& headers) override;
};

}  // namespace qx
