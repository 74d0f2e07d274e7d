#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/loading/FileLoader.h"
#include "core/log/Logger.h"
#include "core/util/ByteArray.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDirectory.h"

namespace qx::test {

// Printed log lines from INFO up, a temporary folder, and outcomes of loads as short texts.
class LoadingFixture : public CoreFixture {
protected:
    LoadingFixture() { Logger::init(LogLevel::INFO, LogLevel::ERROR); }

    // "pending", "bytes:<content>", "text:<text>", "value:<type>" or "error:<text>".
    static std::string outcome(const FuturePtr& f) {
        if (!f->isComplete()) return "pending";
        const Either& r = *f->result();
        if (r.isLeft()) return "error:" + r.getLeft().toText();
        const Value& v = r.getRight();
        if (auto bytes = v.as<ByteArray>()) return "bytes:" + bytes->toBinaryString();
        if (v.isText()) return "text:" + v.text();
        return "value:" + v.typeName();
    }
    // Waits (on Qt's events) until the future completes; false when it did not in time.
    static bool waitFor(const FuturePtr& f, int timeoutMs = LoopbackHttpServer::WAIT_CEILING_MS) {
        return LoopbackHttpServer::processEventsUntil([&] { return f->isComplete(); }, timeoutMs);
    }
    // The printed warnings.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& line : console)
            if (line.rfind("[Warn]", 0) == 0) out.push_back(line);
        return out;
    }
    void writeFile(const std::string& name, const std::string& content) {
        ASSERT_TRUE(FileSystem::writeFileAtomic(dir / name, content));
    }

    TempDirectory dir;
};

}  // namespace qx::test
