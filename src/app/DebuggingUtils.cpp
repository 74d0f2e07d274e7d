#include "app/DebuggingUtils.h"

#include <cstdio>

namespace qx {

std::string DebuggingUtils::objectHash(const std::string& text, const void* address) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", address);
    return text + "@" + buffer;
}

}  // namespace qx
