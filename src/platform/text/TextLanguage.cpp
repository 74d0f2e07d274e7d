/*
 * Keeps one language code for the whole process in a function-local static, built on first use,
 * and registers its clearing with the platform's instance resets.
 */
#include "platform/text/TextLanguage.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::string& language() {
    static std::string code;
    return code;
}

const InstanceResets::Registration reset(InstanceResets::Platform, &TextLanguage::resetInstance);

}  // namespace

const std::string& TextLanguage::current() { return language(); }

void TextLanguage::set(std::string_view code) { language() = std::string(code); }

void TextLanguage::resetInstance() { language().clear(); }

}  // namespace qx
