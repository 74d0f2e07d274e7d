/*
 * Wraps a drawn clip, or a new empty one when given null, and hangs scripts on its loading and
 * playing frames that halt the progress child. The scripts look that child up by name on each run
 * and are tied to the button's lifetime, because they capture this.
 */
#include "quiz/BasePlayMusicButton.h"

#include "platform/clips/ClipLibrary.h"
#include "quiz/Song.h"
#include "ui/helpers/BasePlayMusicButtonHelper.h"

namespace qx {

BasePlayMusicButton::BasePlayMusicButton(MovieClipPtr clip) : _clip(clip ? std::move(clip) : std::make_shared<MovieClip>()) {
    BasePlayMusicButtonHelper::setupButton(_clip);
    // Frame numbers start at 1 and script indices at 0: without a loading label, fallback frame 2
    // gets its script at index 1. A clip with too few frames gets none.
    const int loading = _clip->frameOfLabel(LOADING).value_or(2);
    const int playing = _clip->frameOfLabel(PAUSE).value_or(3);
    if (loading <= _clip->totalFrames())
        _clip->addFrameScript(loading - 1, [this] {
            if (auto progress = musicPlayingProgress(); progress && progress->currentFrame() == 1) progress->stop();
        }, _life.guard());
    if (playing <= _clip->totalFrames())
        _clip->addFrameScript(playing - 1, [this] {
            if (auto progress = musicPlayingProgress()) progress->stop();
        }, _life.guard());
}

std::shared_ptr<BasePlayMusicButton> BasePlayMusicButton::create(std::string_view linkageName) {
    return std::make_shared<BasePlayMusicButton>(ClipLibrary::instance().create(linkageName));
}

MovieClipPtr BasePlayMusicButton::musicPlayingProgress() const {
    return std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("musicPlayingProgress"));
}

}  // namespace qx
