#pragma once
// Holds a scene's game time still while the application is paused: the phone sent it to the
// background or took its focus, or a full-screen ad covers it. On return the game goes on at
// the speed it had, so nothing of a run happens unseen.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace scenes {

class FreezeWhileAway : public engine::Component {
public:
    /// The scene's own ad covers. An ad shown while one is up is the one the scene asked for
    /// behind it, at the end of a run or on the way out: its timed waits go on as they are.
    std::vector<engine::Ref<engine::GameObject>> covers;

    void onApplicationPause(bool paused) override;

private:
    bool frozen_ = false;
    float timeScale_ = 1;
};

} // namespace scenes
