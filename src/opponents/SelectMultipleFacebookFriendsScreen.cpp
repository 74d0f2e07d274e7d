/*
 * Builds an invitation screen when it is added to the display: an alphabetical friend list, a
 * strip of chosen thumbnails and a footer button that sends one request for the whole choice. The
 * choice lives in _selection, in the order of picking; checkboxes and strip are drawn from it, so
 * it changes first and the drawing follows. The friends may be loaded before or after the build,
 * because the filtered list is kept and handed over in both places. Clips come from pools, and a
 * counter per picture holder keeps a late picture out of a clip that has been released since.
 */
#include "opponents/SelectMultipleFacebookFriendsScreen.h"

#include <algorithm>
#include <utility>

#include "app/loading/CachedAssetType.h"
#include "core/log/Logger.h"
#include "core/util/TextPattern.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/DeepLinkLogIn.h"
#include "server/IShareController.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/AlphabetizedScrollList.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

// The argument list is ignored: the friends arrive later through loadFriends.
QX_REGISTER_CLASS_WITH_ARGUMENTS(SelectMultipleFacebookFriendsScreen, "opponents", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SelectMultipleFacebookFriendsScreen>());
});

namespace qx {

namespace {

constexpr const char* HEADER = "FBHeader";
constexpr const char* FOOTER = "SelectFacebookFriendsFooter";
constexpr const char* STRIP = "SelectFacebookFriendsStrip";
constexpr const char* ROW = "SelectFacebookFriendItem";
constexpr const char* LETTER = "SelectFacebookFriendLetter";
// Frame numbers shared by the row checkbox and the strip: frame 1 for nothing chosen, frame 2 for
// chosen.
constexpr int EMPTY_LOOK = 1;
constexpr int SELECTED_LOOK = 2;

ITranslationManager* translations() { return UIUtils::translationManager(); }

// The field may be a dotted path, such as "button.text". A missing clip, field or translation
// manager leaves the label as it was.
void selectMultipleFacebookFriendsScreenSetLabel(const MovieClipPtr& clip, const char* field, const std::string& key) {
    auto text = clip ? clip->getDescendantAs<TextField>(field) : nullptr;
    if (text && translations()) translations()->setText(text, key);
}

void selectMultipleFacebookFriendsScreenGoTo(const DisplayObjectPtr& object, int frame) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(object)) clip->gotoAndStop(frame);
}

// The picture holder of a framed picture, cut to its disc.
DisplayObjectPtr holderOf(const DisplayObjectPtr& object, const char* path) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(object);
    return clip ? clip->getDescendant(path) : nullptr;
}

// A holder that already has a mask keeps it. The circle has its centre at (100, 100) and radius
// 94, so it spans 6 to 194 in the holder's own units.
void cutToDisc(const DisplayObjectPtr& holder) {
    if (!holder || holder->mask()) return;
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFFFFFF);
    disc->graphics().drawCircle(100, 100, 94);
    disc->graphics().endFill();
    holder->setMask(disc);
}

Value listOf(const std::vector<FacebookFriendPtr>& friends) {
    Value::List items;
    for (const auto& f : friends) items.emplace_back(std::static_pointer_cast<Object>(f));
    return Value::list(std::move(items));
}

}  // namespace

// Both listeners hang on _lifetime, not on _stageLife, because onRemoved ends the latter and these
// two belong to the screen object itself.
SelectMultipleFacebookFriendsScreen::SelectMultipleFacebookFriendsScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

// Repeats the clean-up of onRemoved for a screen destroyed without having left the display. After
// onRemoved the three members are null, so nothing is undone twice.
SelectMultipleFacebookFriendsScreen::~SelectMultipleFacebookFriendsScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_list) _list->dispose();
    if (_thumbnails) _thumbnails->dispose();
}

// _built is never set back, so the build runs at most once per screen object.
void SelectMultipleFacebookFriendsScreen::onAdded() {
    if (_built) return;
    _built = true;
    build();
}

// Ends the listeners first, so no tap reaches a list that is being disposed of. _lifetime goes on:
// an answer to a request can still arrive after this, which is why later code tests _list and
// _thumbnails for null.
void SelectMultipleFacebookFriendsScreen::onRemoved() {
    _stageLife.end();
    if (_list) {
        _list->dispose();
        _list.reset();
    }
    if (_thumbnails) {
        _thumbnails->dispose();
        _thumbnails.reset();
    }
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

// The order of the steps matters: the pools must exist before the lists that draw from them, the
// bars must be scaled before their heights are measured, and the strip is refreshed once its
// thumbnail list is there.
void SelectMultipleFacebookFriendsScreen::build() {
    // 1.
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    if (auto stage = UIUtils::stage()) stage->setColor(0xFFFFFF);
    // One factor from the width serves both axes, so the clips keep their proportions: a stage
    // twice as wide as DEFAULT_WIDTH gives 2.
    const double scale = UIUtils::stageWidth() / UIUtils::DEFAULT_WIDTH;
    ClipLibrary& clips = ClipLibrary::instance();
    _header = clips.create(HEADER);
    _footer = clips.create(FOOTER);
    _strip = clips.create(STRIP);
    _header->setName("header");
    _footer->setName("footer");
    _strip->setName("strip");
    for (const auto& part : {_header, _footer, _strip}) {
        part->setScaleX(scale);
        part->setScaleY(scale);
    }
    // 2.
    selectMultipleFacebookFriendsScreenSetLabel(_header, "headerText", "FRIENDS_TITLE");
    selectMultipleFacebookFriendsScreenSetLabel(_footer, "button.text", "INVITE_TOOLTIP_TITLE");
    if (auto button = _footer->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { send(); }, _stageLife);
    }
    if (auto back = _header->getChildByName("backButton")) {
        ButtonHelper::setupButton(back);
        // The local variable back hides the method of that name, hence the explicit this.
        back->addEventListener(MouseEvent::CLICK, [this] { this->back(); }, _stageLife);
    }
    // 3.
    _rowPool = std::make_shared<Pool>(
        [] {
            auto row = ClipLibrary::instance().create(ROW);
            // With its children deaf to touches, a tap on the picture or the checkbox counts as a
            // tap on the row.
            row->setMouseChildren(false);
            cutToDisc(holderOf(row, "picture.picture"));
            return DisplayObjectPtr(row);
        },
        [this](DisplayObjectPtr& row) { release(row, "picture.picture"); });
    // The letter tabs take no touches and hold no picture, so this pool needs no release step.
    _letterPool = std::make_shared<Pool>([] {
        auto tab = ClipLibrary::instance().create(LETTER);
        tab->setMouseEnabled(false);
        tab->setMouseChildren(false);
        return DisplayObjectPtr(tab);
    });
    // A thumbnail is itself the framed picture, so its holder sits at "picture", while a row has
    // it one level deeper at "picture.picture". The release path must name the holder that
    // pictures are loaded into, or the wrong counter would rise.
    _thumbnailPool = std::make_shared<Pool>(
        [] {
            auto thumbnail = ProfilePicture::createDefaultProfileClip(0, 0, PIC_SIZE, "normal");
            thumbnail->setMouseChildren(false);
            return DisplayObjectPtr(thumbnail);
        },
        [this](DisplayObjectPtr& thumbnail) { release(thumbnail, "picture"); });
    // 4.
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(_strip->getChildByName("thumbnails"))) {
        // The thumbnail list becomes a child of the container, so its area is given in the
        // container's own units: 600 wide at scale 2 makes 300. The lower bound keeps a zero scale
        // from dividing by zero.
        const Rectangle area{0, 0, container->width() / std::max(container->scaleX(), 1e-9),
                             container->height() / std::max(container->scaleY(), 1e-9)};
        // Each item takes 80 units, 75 for the picture and 5 for the gap, so the third thumbnail
        // starts at 160.
        _thumbnails = ScrollList::create(
            ScrollList::SCROLL_LIST_ORIENTATION_HORIZONTAL, _selectionValue, area,
            [](const Value&) { return Rectangle{0, 0, PIC_SIZE + PIC_PADDING, PIC_SIZE}; },
            [this](const Value& item) { return makeThumbnail(item); },
            [this](const DisplayObjectPtr& thumbnail) { _thumbnailPool->push(thumbnail); });
        if (_thumbnails) {
            if (const auto& scroller = _thumbnails->scrollController()) {
                scroller->setDisplayHorizontalScrollbar(false);
                scroller->setDisplayVerticalScrollbar(false);
            }
            // A tap on a thumbnail takes that friend out of the choice.
            _thumbnails->addEventListener(
                ScrollListEvent::CLICK,
                [this](ScrollListEvent& e) { removeFromSelection(e.data().as<FacebookFriend>()); }, _stageLife);
            container->addChild(_thumbnails);
        }
    }
    // 5.
    const double listHeight =
        (UIUtils::stageHeight() - (_header->height() + _strip->height() + _footer->height())) / scale + 3;
    // The bars are already scaled, but the list scales itself below, so the room left over is
    // divided by the scale. Stage 1000, bars 400 together and scale 2 give 600 / 2 + 3 = 303
    // units, or 606 pixels; the footer starts 603 pixels below the strip, so the list ends just
    // beneath it. Bars taller than the stage give height 0, not a negative one.
    _list = std::make_shared<AlphabetizedScrollList>(
        Value::list(), Rectangle{0, 0, UIUtils::DEFAULT_WIDTH, std::max(0.0, listHeight)},
        [](const Value& item) {
            auto f = item.as<FacebookFriend>();
            return f ? f->getFullName() : std::string();
        },
        _rowPool,
        [this](const DisplayObjectPtr& row, const Value& item, bool load) {
            setupRow(std::dynamic_pointer_cast<MovieClip>(row), item.as<FacebookFriend>(), load);
        },
        _letterPool,
        [](const DisplayObjectPtr& tab, const std::string& letter) {
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(tab))
                if (auto text = clip->getDescendantAs<TextField>("letter")) text->setText(letter);
        });
    // Takes up friends loaded before the build; otherwise this is the empty list.
    _list->setDataProvider(_listed);
    _list->setScaleX(scale);
    _list->setScaleY(scale);
    _list->addEventListener(
        ScrollListEvent::CLICK,
        [this](ScrollListEvent& e) {
            // The list reports letters as well as friends, each as an object with a type and data.
            // Only entries of type ELEMENT carry a friend to toggle.
            const Value& descriptor = e.data();
            if (!descriptor.isObject() || descriptor["type"].toText() != AlphabetizedScrollList::ELEMENT) return;
            toggle(descriptor["data"].as<FacebookFriend>(), e.listElement());
        },
        _stageLife);
    // 6.
    _strip->setY(_header->height());
    _list->setY(_strip->y() + _strip->height());
    _footer->setY(UIUtils::stageHeight() - _footer->height() + 3);
    // The list goes in first, so that the bars are drawn over it where they overlap.
    addChild(_list);
    addChild(_header);
    addChild(_strip);
    addChild(_footer);
    // Needs both the strip and its thumbnails, and also shows a choice made through toggle before
    // the build.
    refreshStrip();
    // 7.
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    // Shown before the fetch starts, so that even an immediate answer finds it there to remove.
    // The handler captures nothing and looks the manager up again, so it doesn't depend on this
    // screen still existing. It ignores the result: the list is filled by loadFriends.
    if (screens) screens->showLoadingScreen();
    SessionController::instance().fetchFacebookFriendsData(nullptr, nullptr)->onResult([] {
        if (auto* current = dynamic_cast<ScreenManager*>(IScreenManager::installed())) current->removeLoadingScreen();
    });
}

void SelectMultipleFacebookFriendsScreen::loadFriends(const Value& friends) {
    // The unfiltered friends are kept because the selection-done signal passes them on. Anything
    // but a list counts as no friends.
    _lastFriends = friends.isList() ? friends : Value::list();
    // Without a session or user, no one is left out for having been invited; the test for friends
    // who already play still applies.
    std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    std::vector<std::string> invited;
    const bool flagged = user && user->hasFlag(INVITED_FLAG);
    if (flagged) {
        const Value names = user->getFlagValue(INVITED_FLAG);
        for (std::size_t i = 0; i < names.size(); ++i) invited.push_back(names[i].toText());
    }
    Value::List listed;
    for (std::size_t i = 0; i < _lastFriends.size(); ++i) {
        auto f = _lastFriends[i].as<FacebookFriend>();
        if (!f || f->getIsPlaying()) continue;
        // The whole name must match: a flag with "Ann Lee" hides that friend but not "Ann
        // Lee-Ray".
        if (flagged && std::find(invited.begin(), invited.end(), f->getFullName()) != invited.end()) continue;
        listed.emplace_back(std::static_pointer_cast<Object>(f));
    }
    _listed = Value::list(std::move(listed));
    // _list is null before the build and after removal; _listed then keeps the result. The
    // selection is not touched by a new load.
    if (_list) _list->setDataProvider(_listed);
}

void SelectMultipleFacebookFriendsScreen::setupRow(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend,
                                                   bool doLoad) {
    // Rows are reused, so each part is set again here, and a row that is not to load a picture has
    // its holder emptied instead.
    if (!row || !facebookFriend) return;
    // The frame is set before the holder is looked up, because a clip's children can differ from
    // frame to frame.
    selectMultipleFacebookFriendsScreenGoTo(row->getChildByName("picture"), 1);
    if (auto holder = holderOf(row, "picture.picture")) {
        if (doLoad && !facebookFriend->getPictureURL().empty())
            loadPicture(facebookFriend, holder);
        else if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder))
            container->removeChildren();
    }
    if (auto name = row->getDescendantAs<TextField>("friendName")) FontManager::setFormatedText(name, facebookFriend->getFullName());
    selectMultipleFacebookFriendsScreenGoTo(row->getChildByName("checkbox"), isSelected(facebookFriend) ? SELECTED_LOOK : EMPTY_LOOK);
    row->setCacheAsBitmap(true);
}

// The clip taken from the pool here goes back through the last callback given to the thumbnail
// list in build.
DisplayObjectPtr SelectMultipleFacebookFriendsScreen::makeThumbnail(const Value& item) {
    auto facebookFriend = item.as<FacebookFriend>();
    DisplayObjectPtr thumbnail = _thumbnailPool->pop();
    selectMultipleFacebookFriendsScreenGoTo(thumbnail, 1);
    if (auto holder = holderOf(thumbnail, "picture"); holder && facebookFriend) loadPicture(facebookFriend, holder);
    return thumbnail;
}

void SelectMultipleFacebookFriendsScreen::loadPicture(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& holder) {
    // The counter is read before the request starts. If it reads 4 now and the clip is released
    // meanwhile, it stands at 5 when the picture arrives, and the picture is dropped.
    const int ref = reference(holder);
    const Guard alive = _lifetime.guard();
    PictureManager::loadFacebookUserPicture(
        facebookFriend, facebookFriend->getOpponentId(),
        [this, alive, ref](const BitmapDataPtr& picture, const DisplayObjectPtr& container) {
            // The guard is tested before this is used, since the screen may be gone by then.
            if (!alive.expired()) onPictureLoaded(ref, picture, container);
        },
        holder, &CachedAssetType::PROFILE_SMALL);
}

void SelectMultipleFacebookFriendsScreen::onPictureLoaded(int ref, const BitmapDataPtr& picture,
                                                          const DisplayObjectPtr& holder) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
    // A failed load leaves the holder as it is.
    if (!container || !picture || ref != reference(holder)) return;
    container->removeChildren();
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    // A picture of side 240 is placed from -20 to 220, beyond the row's mask of 6 to 194 on all
    // sides, so its edges stay hidden. Pictures of other proportions are forced into the square.
    bitmap->setWidth(PICTURE_SIZE);
    bitmap->setHeight(PICTURE_SIZE);
    // Centred on the 200-unit disc the holder is cut to.
    bitmap->setX(100 - PICTURE_SIZE / 2);
    bitmap->setY(100 - PICTURE_SIZE / 2);
    container->addChild(bitmap);
}

void SelectMultipleFacebookFriendsScreen::release(const DisplayObjectPtr& object, const char* holderPath) {
    if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(holderOf(object, holderPath))) {
        holder->removeChildren();
        // The map holds its keys weakly and doesn't keep clips alive; entries of destroyed holders
        // are dropped here so that it doesn't grow without end.
        std::erase_if(_pictureReferences, [](const auto& entry) { return entry.first.expired(); });
        // A holder seen for the first time goes from 0 to 1, which already differs from the 0 that
        // reference gives for an unknown one.
        ++_pictureReferences[std::static_pointer_cast<DisplayObject>(holder)];
    }
}

int SelectMultipleFacebookFriendsScreen::reference(const DisplayObjectPtr& holder) const {
    const auto it = _pictureReferences.find(holder);
    return it == _pictureReferences.end() ? 0 : it->second;
}

// Compares objects, not ids: the same friend loaded again as a new object does not count as
// selected. toggle checks the ids for that case.
bool SelectMultipleFacebookFriendsScreen::isSelected(const FacebookFriendPtr& facebookFriend) const {
    return std::find(_selection.begin(), _selection.end(), facebookFriend) != _selection.end();
}

void SelectMultipleFacebookFriendsScreen::toggle(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& row) {
    if (!facebookFriend) return;
    if (!isSelected(facebookFriend)) {
        // After a reload the same person can come as a different object; the id keeps them from
        // being chosen and invited twice.
        const bool sameId = std::any_of(_selection.begin(), _selection.end(), [&](const FacebookFriendPtr& s) {
            return s->getFacebookId() == facebookFriend->getFacebookId();
        });
        if (sameId) return;
        // With 14 chosen one more is accepted; with 15 it is refused, whether or not the popup can
        // be shown. Taking someone out is possible at any count.
        if (static_cast<int>(_selection.size()) >= SELECT_LIMIT) {
            auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
            ITranslationManager* texts = translations();
            if (screens && texts)
                screens->showOneButtonPopup(texts->getText("MULTI_FRIEND_SELECTION_TOO_MANY_TITLE"),
                                            texts->getText("MULTI_FRIEND_SELECTION_TOO_MANY_BODY",
                                                           Value::object({{"max", SELECT_LIMIT}})),
                                            nullptr, texts->getText("OK_BTN"), true);
            return;
        }
        _selection.push_back(facebookFriend);
    } else {
        std::erase(_selection, facebookFriend);
    }
    // Must follow the change to _selection, which both calls read.
    showCheckbox(facebookFriend, row);
    refreshStrip();
}

void SelectMultipleFacebookFriendsScreen::showCheckbox(const FacebookFriendPtr& facebookFriend, DisplayObjectPtr row) {
    if (!row && _list && _list->scrollList()) {
        // Without a known row, the friend's entry is sought by index: the inner list's items and
        // its elements run in parallel, and the loop stops at the shorter of the two. A friend
        // with no clip there draws nothing.
        const ScrollList& inner = *_list->scrollList();
        const Value& items = inner.dataProvider();
        for (std::size_t i = 0; i < items.size() && i < inner.elements().size(); ++i)
            if (items[i]["data"].as<FacebookFriend>() == facebookFriend) row = inner.elements()[i];
    }
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(row))
        selectMultipleFacebookFriendsScreenGoTo(clip->getChildByName("checkbox"), isSelected(facebookFriend) ? SELECTED_LOOK : EMPTY_LOOK);
}

void SelectMultipleFacebookFriendsScreen::removeFromSelection(const FacebookFriendPtr& facebookFriend) {
    // A second tap on a thumbnail whose friend is already out does nothing.
    if (!facebookFriend || !isSelected(facebookFriend)) return;
    std::erase(_selection, facebookFriend);
    // The tap came from the strip, so the row is unknown; the whole list is refreshed after the
    // selection has changed.
    if (_list) _list->refresh();
    refreshStrip();
}

void SelectMultipleFacebookFriendsScreen::refreshStrip() {
    _selectionValue = listOf(_selection);
    if (_strip) {
        // The frame comes first, so that the fields below are looked up in the look now shown.
        _strip->gotoAndStop(_selection.empty() ? EMPTY_LOOK : SELECTED_LOOK);
        if (auto count = _strip->getDescendantAs<TextField>("count"))
            count->setText(_selection.empty() ? std::string() : std::to_string(_selection.size()));
        if (_selection.empty()) selectMultipleFacebookFriendsScreenSetLabel(_strip, "instruction", "TAP_FRIENDS_INVITE");
    }
    if (_thumbnails) _thumbnails->setDataProvider(_selectionValue);
}

void SelectMultipleFacebookFriendsScreen::send() {
    if (_selection.empty()) return;
    std::vector<std::string> ids;
    for (const auto& f : _selection) ids.push_back(f->getFacebookId());
    IShareController* share = IShareController::installed();
    // Without a share controller nothing is sent or reported, and the selection stays.
    if (!share) return;
    // Bound to _lifetime, so an answer that comes after the screen has left the display is still
    // reported, as long as the object exists.
    const Guard alive = _lifetime.guard();
    share->sendRequestsToFriends(ids, [this, alive](const Value& result) {
        if (!alive.expired()) onRequestResult(result);
    });
}

void SelectMultipleFacebookFriendsScreen::onRequestResult(const Value& result) {
    // Three outcomes: no params text is logged and clears the choice, params without a recipient
    // clear it silently, and params with at least one recipient keep it whole.
    const std::string params = result.isObject() ? result.get("params").text() : std::string();
    if (params.empty()) {
        Logger::deprecatedError(INVALID_RETURN_ERROR, Json::stringify(result));
        _selection.clear();
    } else if (readRecipients(params).empty()) {
        _selection.clear();
    }
    if (_selection.empty()) {
        if (_list) _list->refresh();
        refreshStrip();
    }
    // Runs on each outcome, so a listener can tell by an empty first list that no one was invited.
    _onSelectionDone.dispatch(listOf(_selection), _lastFriends);
}

// Splits the text at "&" and keeps the values with an indexed name:
// "request=9&to%5B0%5D=12&to%5B1%5D=34" gives "12" and "34".
std::vector<std::string> SelectMultipleFacebookFriendsScreen::readRecipients(const std::string& params) {
    static const TextPattern indexed(R"(\w+\[[0-9]+\])");
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= params.size()) {
        std::size_t end = params.find('&', start);
        if (end == std::string::npos) end = params.size();
        const std::string part = params.substr(start, end - start);
        const std::size_t eq = part.find('=');
        // Unescaped before the test, because brackets may arrive as %5B and %5D.
        const std::string name = DeepLinkLogIn::unescape(part.substr(0, eq));
        if (eq != std::string::npos && indexed.contains(name)) {
            // The value ends at a second equals sign: "to[0]=5=6" gives "5".
            const std::size_t next = part.find('=', eq + 1);
            out.push_back(DeepLinkLogIn::unescape(part.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1)));
        }
        // After the last part start is one past the size, which ends the loop; an empty text
        // passes once with an empty part and yields nothing.
        start = end + 1;
    }
    return out;
}

// Serves both the header button and the device's back button. Leaving this way does not dispatch
// the selection-done signal.
void SelectMultipleFacebookFriendsScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

}  // namespace qx
