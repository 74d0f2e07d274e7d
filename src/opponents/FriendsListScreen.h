#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/util/DynamicPool.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IFriendsListView.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class AlphabetizedScrollList;

// The player's Facebook friends who use the app, in one alphabetized list with a letter header
// before each group: a tap on a row starts a game with that friend, or opens the one running.
// The footer opens Facebook's dialog for inviting friends. The screen keeps the last friends it
// was given and rebuilds its rows from them each time it is added to the display.
class FriendsListScreen : public Sprite, public ITransitionScreen, public IFriendsListView {
public:
    static constexpr const char* HEADER_LINKAGE_NAME = "FBHeader";
    static constexpr const char* FOOTER_LINKAGE_NAME = "FbInviteFriendsFooter";
    // Side of a loaded picture in its holder.
    static constexpr double PICTURE_SIZE = 220;

    explicit FriendsListScreen(const Value& friends = {});
    ~FriendsListScreen() override;

    // IFriendsListView: keeps a copy; refills the list at once unless it is empty.
    void update(const Value& friends) override;

    // ITransitionScreen.
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    const Value& friends() const { return _friends; }
    const std::shared_ptr<AlphabetizedScrollList>& list() const { return _list; }
    const MovieClipPtr& header() const { return _header; }
    const MovieClipPtr& footer() const { return _footer; }
    // The request counter of a picture holder (0 when it has none).
    int pictureReference(const DisplayObjectPtr& holder) const;

protected:
    // Fills a friend row; doLoad is false while the list only measures it.
    virtual void setupFbElement(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend, bool doLoad);
    virtual void elementClickedAction(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& row);
    virtual void goBack();
    void setupLetterHeader(const MovieClipPtr& row, const std::string& letter);
    // A picture for holder, asked for when its counter was reference.
    void onPictureLoaded(int reference, const BitmapDataPtr& picture, const DisplayObjectPtr& holder);
    // The picture callback for a row's holder, carrying its counter now.
    std::function<void(const BitmapDataPtr&, const DisplayObjectPtr&)> pictureCallback(const DisplayObjectPtr& holder);
    // The default name format restored on the row, then the friend's full name.
    void writeName(const MovieClipPtr& row, const FacebookFriend& facebookFriend);
    static DisplayObjectPtr pictureHolder(const MovieClipPtr& row);
    static void playClick();

private:
    using Pool = DynamicPool<DisplayObjectPtr>;

    void onAdded();
    void onRemoved();
    void build();
    void teardown();
    void makeHeader();
    void makeFooter();
    void makeList();
    void onOrientationChanged();
    void releaseRow(DisplayObjectPtr& row);

    Value _friends;
    std::shared_ptr<Pool> _pool;
    std::shared_ptr<AlphabetizedScrollList> _list;
    MovieClipPtr _header;
    MovieClipPtr _footer;
    std::optional<TextFormat> _defaultNameFormat;
    std::map<std::weak_ptr<DisplayObject>, int, std::owner_less<std::weak_ptr<DisplayObject>>> _pictureReferences;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    Lifetime _stageLife;
    Lifetime _lifetime;
};

}  // namespace qx
