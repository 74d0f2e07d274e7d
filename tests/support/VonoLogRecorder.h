/*
 * Subscribes to the SDK logger's broadcast on construction and appends each entry, in the order
 * sent, to a public list that a test reads directly or filters by level.
 */
#pragma once

#include <string>
#include <vector>

#include "core/log/VonoLogger.h"
#include "platform/Connection.h"

namespace qx::test {

// Records the SDK logger's entries while it lives.
class VonoLogRecorder {
public:
    struct Entry {
        std::string title;
        std::string details;
        int level;
    };
    std::vector<Entry> entries;

    VonoLogRecorder()
        : _connection(VonoLogger::broadcastLog().add([this](const std::string& title, const std::string& details, int level) {
              entries.push_back({title, details, level});
          })) {}

    // The entries at a level.
    std::vector<Entry> at(int level) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.level == level) out.push_back(e);
        return out;
    }

private:
    // Keeps the subscription, whose callback captures this. Being declared after entries, it is
    // destroyed before them.
    ScopedConnection _connection;
};

}  // namespace qx::test
