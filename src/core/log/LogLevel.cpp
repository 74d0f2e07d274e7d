/*
 * Defines the five shared levels and maps SDK levels to them; fromVonoLogLevel returns references
 * to these constants, not copies.
 */
#include "core/log/LogLevel.h"

namespace qx {

const LogLevel LogLevel::INFO{1, "INFO"};
// Ranks above INFO, so a threshold of DEBUG leaves INFO out.
const LogLevel LogLevel::DEBUG{2, "DEBUG"};
const LogLevel LogLevel::WARN{3, "WARN"};
const LogLevel LogLevel::ERROR{4, "ERROR"};
const LogLevel LogLevel::CRITICAL{5, "CRITICAL"};

const LogLevel& LogLevel::fromVonoLogLevel(int level) {
    if (level == 1) return WARN;
    if (level == 2) return ERROR;
    return INFO;
}

}  // namespace qx
