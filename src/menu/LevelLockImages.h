#pragma once
// The driving-school level panel's locks: each time the panel opens, the stored progress
// decides which level buttons can be pressed.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

class LevelLockImages : public engine::Component {
public:
    /// The last enabled instance.
    static engine::Ref<LevelLockImages>& Instance(engine::Engine& engine);

    /// Lock pictures, one per lockable level button, in level order.
    std::vector<engine::Ref<engine::GameObject>> levels;
    /// The lockable level buttons, index for index with `levels`.
    std::vector<engine::Ref<engine::GameObject>> Levelbtns;
    /// The stored "levels" value read when enabled.
    int a = 0;

    void onEnable() override;

private:
    void unlock(int a);
    void open(std::size_t index);
};
