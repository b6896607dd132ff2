#pragma once
// The car-parking level panel's locks: each time the panel opens, the stored progress decides
// which level buttons can be pressed.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

class LevelLockTwoMode : public engine::Component {
public:
    /// Lock pictures, one per lockable level button, in level order.
    std::vector<engine::Ref<engine::GameObject>> LockImage;
    /// The lockable level buttons, index for index with `LockImage`.
    std::vector<engine::Ref<engine::GameObject>> LevelBtns;
    /// The stored "levelsTwo" value read when enabled.
    int a = 0;

    void onEnable() override;

private:
    void unlock(int a);
};
