#pragma once

namespace qx {

// The steps the screen animator runs on the leaving and the arriving screen of a change.
class ITransitionScreen {
public:
    virtual ~ITransitionScreen() = default;
    // On the arriving screen, before it is added: texts, tap handlers, orientation listeners.
    virtual void prepareForTransitionIn() = 0;
    // On the arriving screen once it stands in its place and the leaving one is gone.
    virtual void prepareForTransitionAsComplete() = 0;
    // On the leaving screen, before anything moves.
    virtual void prepareForTransitionOut() = 0;
};

}  // namespace qx
