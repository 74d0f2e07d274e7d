/*
 * Walks the running thread's stack into raw return addresses and names them only when somebody
 * reads them. StackTrace::capture fills a CapturedStack with the addresses and both limits;
 * CapturedStack::frames applies the limits later, because the capture's own frame is found by its
 * name. Without execinfo.h a capture stays empty, and so does its list of frames.
 */
#include "platform/StackTrace.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define QX_HAS_BACKTRACE 1
#endif

namespace qx {

#ifdef QX_HAS_BACKTRACE
namespace {

// "path/module(mangled+0x1f) [0x…]" -> "Readable::name(args)" or "module+0x1f".
std::string readableFrame(const char* symbol) {
    const std::string line(symbol);
    const auto open = line.find('(');
    const auto close = line.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return line;
    std::string module = line.substr(0, open);
    if (const auto slash = module.rfind('/'); slash != std::string::npos) module.erase(0, slash + 1);
    const std::string inside = line.substr(open + 1, close - open - 1);
    const auto plus = inside.find('+');
    const std::string mangled = inside.substr(0, plus);
    const std::string offset = plus == std::string::npos ? std::string() : inside.substr(plus);
    // A frame without a symbol has only an offset: "/usr/lib/libfoo.so(+0x1f) [0x7f]" gives
    // "libfoo.so+0x1f".
    if (mangled.empty()) return module + offset;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                     std::free);
    // Demangling fails on plain C names such as "main"; those are returned as they stand, without
    // the offset.
    return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

}  // namespace
#endif

[[gnu::noinline]] CapturedStack StackTrace::capture(int skip, int maxFrames) {
    CapturedStack stack;
#ifdef QX_HAS_BACKTRACE
    // The 4 extra slots match the search in CapturedStack::frames: with the own frame at index 3
    // at the latest, the wanted frames end at 3 + 1 + skip + maxFrames, exactly the size asked for
    // here.
    const int wanted = std::max(0, skip) + 4 + std::max(0, maxFrames);
    stack._addresses.resize(static_cast<std::size_t>(wanted));
    stack._addresses.resize(static_cast<std::size_t>(std::max(0, backtrace(stack._addresses.data(), wanted))));
    stack._skip = std::max(0, skip);
    stack._maxFrames = std::max(0, maxFrames);
#else
    (void)skip;
    (void)maxFrames;
#endif
    return stack;
}

std::vector<std::string> CapturedStack::frames() const {
    std::vector<std::string> out;
#ifdef QX_HAS_BACKTRACE
    if (_addresses.empty()) return out;
    const int count = static_cast<int>(_addresses.size());
    // The pointers and their strings are one malloc block, so a single free releases both and no
    // string may be freed by itself.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(_addresses.data(), count), std::free);
    if (!symbols) return out;
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.push_back(readableFrame(symbols.get()[i]));
    // The capture's own frame: the first one after any frames of the stack walk itself (a
    // sanitizer's interceptor, say), known by its name where the platform gives names.
    std::size_t own = 0;
    // The last match among the first four wins; with no match, index 0 is taken as the own frame.
    for (std::size_t i = 0; i < all.size() && i < 4; ++i)
        if (all[i].starts_with("qx::StackTrace::capture")) own = i;
    for (std::size_t i = own + 1 + static_cast<std::size_t>(_skip);
         i < all.size() && static_cast<int>(out.size()) < _maxFrames; ++i)
        out.push_back(std::move(all[i]));
#endif
    return out;
}

[[gnu::noinline]] std::vector<std::string> StackTrace::frames(int skip, int maxFrames) {
    // One more to skip: this function's own frame.
    return capture(std::max(0, skip) + 1, maxFrames).frames();
}

}  // namespace qx
