#include "home/carousel/CarouselBundleBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/util/TimeUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IInterstitialController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The title stays on one line down to this share of its size; a longer one takes two, their
// spacing tightened by a share of the size.
constexpr double BUNDLE_TITLE_ONE_LINE_SHARE = 0.85;
constexpr double BUNDLE_TITLE_LEADING_SHARE = 0.12;
// The clock's box keeps this far above the slide's bottom, clear of home's play button, whose top
// stands over the slide's foot.
constexpr double BUNDLE_CLOCK_BOTTOM_MARGIN = 16;

std::shared_ptr<TextField> bundleField(const MovieClip& clip, const char* name) {
    return std::dynamic_pointer_cast<TextField>(clip.getDescendant(name));
}

// Whether every line of a wrapped field after the first starts after a space.
bool bundleBreaksAtSpaces(const TextField& field) {
    const std::string& text = field.text();
    for (int line = 1; line < field.numLines(); ++line) {
        const int at = field.getLineOffset(line);
        if (at <= 0 || at > static_cast<int>(text.size()) || text[static_cast<std::size_t>(at - 1)] != ' ') return false;
    }
    return true;
}

}  // namespace

CarouselBundleBuilder::CarouselBundleBuilder(std::string titleKey, Value bundle, const MovieClipPtr& clip)
    : _titleKey(std::move(titleKey)), _bundle(std::move(bundle)), _clip(clip) {
    if (!clip) return;
    clip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { setupPack(); }, _life);
    clip->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event&) { _timer.cancel(); }, _life);
}

bool CarouselBundleBuilder::hasBundle() const { return _bundle.isObject() && _bundle.has("offerExpiration"); }

void CarouselBundleBuilder::setupPack() {
    MovieClipPtr clip = _clip.lock();
    if (!clip) return;
    if (auto field = bundleField(*clip, "text")) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(field, "GLOBAL_PACK_SEE_OFFER");
        else
            FontManager::setFormatedText(field, "GLOBAL_PACK_SEE_OFFER");
    }
    writeTitle(*clip);
    // The art's percentage saved, in the language's form ("80%", "%80", "80 %").
    if (auto percentage = std::dynamic_pointer_cast<TextField>(clip->getDescendant("percentage"))) {
        int saved = 0;
        bool digits = false;
        for (const char c : percentage->text())
            if (c >= '0' && c <= '9' && saved < 1000) {
                saved = saved * 10 + (c - '0');
                digits = true;
            }
        if (digits) {
            FontManager::setFormatedText(percentage, UIUtils::formatPercent(saved));
            UIUtils::autosize(percentage);  // "80 %" shrunk into the disc
        }
    }
    _timer.cancel();
    // Without a bundle there is nothing to count down to.
    if (hasBundle()) _timer = Loop::current().setInterval(REFRESH_RATE, [this] { tick(); });
    tick();
}

void CarouselBundleBuilder::writeTitle(MovieClip& clip) {
    const auto title = bundleField(clip, "title");
    if (!title) return;
    const auto text = bundleField(clip, "text");
    const auto time = bundleField(clip, "time");
    const DisplayObjectPtr icon = clip.getDescendant("timerIcon");
    if (!_drawn)
        _drawn = Drawn{title->defaultTextFormat().size.value_or(0), title->y(), title->height(), text ? text->y() : 0,
                       time ? time->y() : 0, icon ? icon->y() : 0};
    // From the art's places and size on each set-up.
    const auto format = [&](int size, double leading) {
        TextFormat f;
        f.size = size;
        f.leading = leading;
        return f;
    };
    ITranslationManager* translations = UIUtils::translationManager();
    const auto write = [&](bool fit) {
        if (translations)
            translations->setText(title, _titleKey, Value(), fit, fit);
        else
            FontManager::setFormatedText(title, _titleKey);
    };
    // One line, fitted.
    const auto oneLine = [&] {
        title->setMultiline(false);
        title->setWordWrap(false);
        title->setY(_drawn->titleY);
        title->setHeight(_drawn->titleHeight);
        title->setDefaultTextFormat(format(_drawn->size, 0));
        if (text) text->setY(_drawn->textY);
        if (time) time->setY(_drawn->timeY);
        if (icon) icon->setY(_drawn->iconY);
        write(true);
        return title->getTextFormat().size.value_or(_drawn->size);
    };
    const int oneLineSize = oneLine();
    if (!text || !time || oneLineSize >= _drawn->size * BUNDLE_TITLE_ONE_LINE_SHARE) return;
    // Two lines, as large as they fit with the call and the clock moved down under them.
    const DisplayObjectPtr background = clip.getDescendant("background");
    const double lowest = (background ? background->height() : _drawn->timeY + time->height()) - BUNDLE_CLOCK_BOTTOM_MARGIN;
    const double titleTextGap = _drawn->textY - (_drawn->titleY + _drawn->titleHeight);
    const auto place = [&] {
        const double bottom = title->y() + 2 * TextEngine::GUTTER + title->textHeight();
        const double shift = std::max(0.0, bottom + titleTextGap - _drawn->textY);
        text->setY(_drawn->textY + shift);
        const double timeY = std::min(_drawn->timeY + shift, lowest - time->height());
        time->setY(timeY);
        if (icon) icon->setY(_drawn->iconY + timeY - _drawn->timeY);
        return timeY >= text->y() + text->height();
    };
    title->setMultiline(true);
    title->setWordWrap(true);
    title->setHeight(lowest - title->y());
    write(false);
    const double room = title->width() - 2 * TextEngine::GUTTER;
    for (int size = _drawn->size; size > oneLineSize; --size) {
        const TextFormat two = format(size, -std::round(size * BUNDLE_TITLE_LEADING_SHARE));
        title->setTextFormat(two);
        if (title->numLines() <= 2 && title->textWidth() <= room && bundleBreaksAtSpaces(*title) && place()) {
            UIUtils::wrapEvenly(*title);
            title->setHeight(2 * TextEngine::GUTTER + title->textHeight());
            place();
            return;
        }
    }
    // No two lines beat the one: back to it.
    oneLine();
}

void CarouselBundleBuilder::tick() {
    MovieClipPtr clip = _clip.lock();
    if (!clip) return;
    double left = hasBundle() ? std::floor(_bundle.get("offerExpiration").toNumber(0) - TimeUtil::serverTime()) : 0;
    if (left <= 0) {
        left = 0;
        _timer.cancel();
    }
    auto time = std::dynamic_pointer_cast<TextField>(clip->getDescendant("time"));
    if (!time) return;
    FontManager::setFormatedText(time, UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(left)));
    // The clock and the time, as one line, centred under the call to see the offer.
    const auto text = std::dynamic_pointer_cast<TextField>(clip->getDescendant("text"));
    const DisplayObjectPtr icon = clip->getDescendant("timerIcon");
    if (!text || !icon) return;
    const Rectangle drawn = icon->getBounds(clip.get());
    const double right = time->x() + TextEngine::GUTTER + time->textWidth();
    const double shift = text->x() + text->width() / 2 - (drawn.x + right) / 2;
    icon->setX(icon->x() + shift);
    time->setX(time->x() + shift);
}

void CarouselBundleBuilder::handleClick() {
    if (!hasBundle()) return;
    const std::string globalId = _bundle.get("globalId").toText();
    if (IInterstitialController* interstitials = IInterstitialController::installed())
        interstitials->showStandaloneGlobalPackInterstitial(globalId);
}

}  // namespace qx
