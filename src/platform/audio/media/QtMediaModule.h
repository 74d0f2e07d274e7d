#pragma once

#include "platform/audio/IMediaModule.h"

namespace qx {

// The media module's entry points over Qt Multimedia: file decoding and the device's output.
class QtMediaModule : public IMediaModule {
public:
    std::unique_ptr<IMediaDecoding> decodeFile(const std::string& path, const std::string& source, Decoded done) override;
    std::unique_ptr<IAudioBackend> makeDeviceOutput() override;
};

}  // namespace qx

// The module's one exported function (IMediaModule::ENTRY_POINT): the module's entry points,
// alive for the rest of the process.
extern "C" qx::IMediaModule* qx_media_module();
