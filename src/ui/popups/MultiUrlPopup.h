#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// A list of web links to open (the links of a chat message). Only http and https addresses are
// opened; the popup stays open until the overlay or the back key closes it.
class MultiUrlPopup : public BasePopup {
public:
    explicit MultiUrlPopup(std::vector<std::string> urls);

    const MovieClipPtr& clip() const { return _clip; }
    // The link fields, in list order.
    const std::vector<std::shared_ptr<TextField>>& linkFields() const { return _linkFields; }
    // Whether an address may be opened: an http or https address.
    static bool isOpenable(const std::string& url);

protected:
    void addedToStage() override;
    virtual void configurePopup();
    virtual void setTextFieldsAndResize();
    virtual void onLinkClick(const TextField* field);

    std::vector<std::string> _urls;
    MovieClipPtr _clip;
    std::map<const TextField*, std::string> _fieldsToUrls;

private:
    std::vector<std::shared_ptr<TextField>> _linkFields;
};

}  // namespace qx
