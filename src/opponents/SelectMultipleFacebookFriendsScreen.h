#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IFriendsSelectionScreen.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

class AlphabetizedScrollList;

// The choice of up to 15 Facebook friends who don't use the app, invited together in one game
// request; the outcome is reported to whoever opened the screen. Friends whose full name is in
// the player's "InvitedFacebookFriendsNameForPlaylist" flag are left out. It stores nothing.
class SelectMultipleFacebookFriendsScreen : public Sprite, public IFriendsSelectionScreen {
public:
    static constexpr int SELECT_LIMIT = 15;
    static constexpr double PIC_SIZE = 75;
    static constexpr double PIC_PADDING = 5;
    // Side of a loaded picture in its holder.
    static constexpr double PICTURE_SIZE = 240;
    static constexpr const char* INVITED_FLAG = "InvitedFacebookFriendsNameForPlaylist";
    static constexpr const char* INVALID_RETURN_ERROR = "invalid return from facebook invite";

    SelectMultipleFacebookFriendsScreen();
    ~SelectMultipleFacebookFriendsScreen() override;

    // IFriendsSelectionScreen.
    void loadFriends(const Value& friends) override;
    // (selected friends, the friends last loaded): once per answer of the request dialog.
    Signal<Value, Value>& onSelectionDone() override { return _onSelectionDone; }

    // The recipients a dialog's params text names: the values of its parts named like "to[0]".
    static std::vector<std::string> readRecipients(const std::string& params);

    const std::vector<FacebookFriendPtr>& selection() const { return _selection; }
    // The friends listed now.
    const Value& listed() const { return _listed; }
    const std::shared_ptr<AlphabetizedScrollList>& list() const { return _list; }
    const std::shared_ptr<ScrollList>& thumbnailList() const { return _thumbnails; }
    const MovieClipPtr& strip() const { return _strip; }
    const MovieClipPtr& footer() const { return _footer; }
    const MovieClipPtr& header() const { return _header; }

    // The row taps and the footer, as the lists and the button deliver them.
    void toggle(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& row = nullptr);
    void removeFromSelection(const FacebookFriendPtr& facebookFriend);
    void send();

private:
    using Pool = DynamicPool<DisplayObjectPtr>;

    void onAdded();
    void onRemoved();
    void build();
    void setupRow(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend, bool doLoad);
    DisplayObjectPtr makeThumbnail(const Value& item);
    void loadPicture(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& holder);
    void onPictureLoaded(int reference, const BitmapDataPtr& picture, const DisplayObjectPtr& holder);
    void release(const DisplayObjectPtr& object, const char* holderPath);
    void refreshStrip();
    // The checkbox of the friend's row on display (row, when known) follows the selection.
    void showCheckbox(const FacebookFriendPtr& facebookFriend, DisplayObjectPtr row);
    void onRequestResult(const Value& result);
    void back();
    bool isSelected(const FacebookFriendPtr& facebookFriend) const;
    int reference(const DisplayObjectPtr& holder) const;

    std::vector<FacebookFriendPtr> _selection;
    Value _selectionValue = Value::list();
    Value _lastFriends = Value::list();
    Value _listed = Value::list();
    Signal<Value, Value> _onSelectionDone;
    std::shared_ptr<Pool> _rowPool;
    std::shared_ptr<Pool> _letterPool;
    std::shared_ptr<Pool> _thumbnailPool;
    std::map<std::weak_ptr<DisplayObject>, int, std::owner_less<std::weak_ptr<DisplayObject>>> _pictureReferences;
    MovieClipPtr _header;
    MovieClipPtr _footer;
    MovieClipPtr _strip;
    std::shared_ptr<AlphabetizedScrollList> _list;
    std::shared_ptr<ScrollList> _thumbnails;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    bool _built = false;
    Lifetime _stageLife;
    Lifetime _lifetime;
};

}  // namespace qx
