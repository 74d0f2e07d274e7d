#include "server/IFontManager.h"

#include "platform/InstanceResets.h"
#include "platform/display/TextField.h"

namespace qx {

namespace {

IFontManager*& service() {
    static IFontManager* s = nullptr;
    return s;
}

void removeService() { service() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeService);

}  // namespace

IFontManager* IFontManager::installed() { return service(); }

void IFontManager::install(IFontManager* s) { service() = s; }

void IFontManager::writeText(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (IFontManager* fonts = installed()) {
        fonts->setFormatedText(field, text);
        return;
    }
    if (field) field->setText(text);
}

}  // namespace qx
