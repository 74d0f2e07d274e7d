/*
 * Joins an entry's details into one string, broadcasts it to the listeners and then, when the
 * level reaches traceLevel, prints a redacted line. The console function and the signal are
 * function-local statics, built on first use, and reset restores both along with traceLevel.
 */
#include "core/log/VonoLogger.h"

#include <iostream>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &VonoLogger::reset);
}  // namespace

int VonoLogger::traceLevel = 0;

namespace {
std::function<void(const std::string&)>& console() {
    static std::function<void(const std::string&)> c;
    return c;
}
}  // namespace

void VonoLogger::setConsole(std::function<void(const std::string&)> c) { console() = std::move(c); }

Signal<const std::string&, const std::string&, int>& VonoLogger::broadcastLog() {
    static Signal<const std::string&, const std::string&, int> s;
    return s;
}

void VonoLogger::info(const std::string& title, const std::vector<std::string>& details) { log(INFO, title, details); }
void VonoLogger::warn(const std::string& title, const std::vector<std::string>& details) { log(WARN, title, details); }
void VonoLogger::error(const std::string& title, const std::vector<std::string>& details) { log(ERROR, title, details); }

void VonoLogger::reset() {
    traceLevel = 0;
    console() = nullptr;
    broadcastLog().removeAll();
}

void VonoLogger::log(int level, const std::string& title, const std::vector<std::string>& details) {
    std::string joined;
    // The details "a" and "b" become "a - b"; an empty list gives an empty string, and the printed
    // line then ends with the title.
    for (std::size_t i = 0; i < details.size(); ++i) {
        if (i) joined += " - ";
        joined += details[i];
    }
    // Dispatching before the level test lets listeners receive entries that are not printed, as
    // when Logger::init raises traceLevel to INT_MAX.
    broadcastLog().dispatch(title, joined, level);
    if (level < traceLevel) return;
    static const char* prefixes[] = {"[Info][VonoSdk] - ", "[Warn][VonoSdk] - ", "[Error][VonoSdk] - "};
    // Clamping keeps the index inside the array: -1 would read as Info, 7 as Error.
    std::string line = std::string(prefixes[level < 0 ? 0 : level > 2 ? 2 : level]) + title;
    if (!joined.empty()) line += " - " + joined;
    line = Logger::redactText(line);
    if (console())
        console()(line);
    else
        std::cerr << line << '\n';
}

}  // namespace qx
