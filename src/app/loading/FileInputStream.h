#pragma once

#include <memory>
#include <string>

#include "app/loading/IDataInputStream.h"
#include "app/loading/ReceivedBytes.h"
#include "platform/FileReadStream.h"

namespace qx {

// The file byte stream: a device file (a native path or a file address), opened and read at
// once, or read asynchronously in pieces on the loop. No statuses.
class FileInputStream : public IDataInputStream {
public:
    FileInputStream() = default;
    ~FileInputStream() override;

    // Sync reads the whole file now (its failure is the result); async reports its failures as
    // I/O errors.
    std::optional<std::string> openPath(const std::string& path, bool sync = false) override;
    void close() override;
    std::size_t bytesAvailable() const override { return _received.available(); }
    std::size_t readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) override;
    std::string readUTFBytes(std::size_t length) override;

private:

    FileReadStream _file;
    ReceivedBytes _received;
};

}  // namespace qx
