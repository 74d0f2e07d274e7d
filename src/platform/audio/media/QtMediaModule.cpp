/*
 * Gives the app its decoder and its device output behind the IMediaModule interface, through one
 * exported C function.
 */
#include "platform/audio/media/QtMediaModule.h"

#include "platform/audio/media/DeviceAudioBackend.h"
#include "platform/audio/media/QtFileDecoding.h"

namespace qx {

std::unique_ptr<IMediaDecoding> QtMediaModule::decodeFile(const std::string& path, const std::string& source,
                                                          Decoded done) {
    return std::make_unique<QtFileDecoding>(path, source, std::move(done));
}

std::unique_ptr<IAudioBackend> QtMediaModule::makeDeviceOutput() { return std::make_unique<DeviceAudioBackend>(); }

}  // namespace qx

extern "C" __attribute__((visibility("default"))) qx::IMediaModule* qx_media_module() {
    // Built on the first call; later calls return the same object, which the caller must not
    // delete.
    static qx::QtMediaModule module;
    return &module;
}
