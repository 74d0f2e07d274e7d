/*
 * Chooses the byte stream for each load: HTTP for addresses, and for other types whatever the
 * registered factory makes. The factory is one static shared by all loaders, so it must be set
 * before the first device file is loaded, and replacing it affects only streams created
 * afterwards.
 */
#include "app/loading/MobileBatchFileLoader.h"

#include <utility>

#include "app/loading/HalvexBitmapDataLoader.h"
#include "app/loading/URLInputStream.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration mobileBatchFileLoaderResetRegistration(InstanceResets::Game, &MobileBatchFileLoader::resetInstance);

MobileBatchFileLoader::StreamFactory& nativeStreamFactory() {
    static MobileBatchFileLoader::StreamFactory factory;
    return factory;
}

}  // namespace

MobileBatchFileLoader::MobileBatchFileLoader(std::size_t numStreams) : BatchFileLoader(numStreams) {}

void MobileBatchFileLoader::setNativeStreamFactory(StreamFactory factory) { nativeStreamFactory() = std::move(factory); }

bool MobileBatchFileLoader::hasNativeStreamClass() { return static_cast<bool>(nativeStreamFactory()); }

void MobileBatchFileLoader::resetInstance() { nativeStreamFactory() = nullptr; }

std::shared_ptr<IDataInputStream> MobileBatchFileLoader::createStream(const std::string& type,
                                                                      const HttpRequest::Fields& headers) {
    if (type == FileLoader::URLSTREAM) return std::make_shared<URLInputStream>(headers);
    std::shared_ptr<IDataInputStream> stream;
    // Request headers go only to the HTTP stream. With no factory, or one that returns null, the
    // error is logged and the caller gets a null stream.
    if (const auto& factory = nativeStreamFactory()) stream = factory();
    if (!stream) Logger::deprecatedError(STREAM_FAILURE_TITLE, "no native stream class is registered");
    return stream;
}

FileLoaderPtr MobileBatchFileLoader::loadHalvexBitmap(const std::string& path, const std::string& type, int priority) {
    // A load found for the same path is returned as it is; the type and priority of this call are
    // then not used.
    if (auto found = reusable<HalvexBitmapDataLoader>(path)) return found;
    auto loader = std::make_shared<HalvexBitmapDataLoader>(path, type, priority);
    loader->setStream(createStream(type, {}));
    return addLoader(loader);
}

}  // namespace qx
