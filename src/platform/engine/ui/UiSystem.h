#pragma once
// The UI state shared by all widgets: the selected control (keyboard or pad focus).

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

class UiSystem {
public:
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object) { selected_ = object ? object->ref() : Ref<GameObject>(); }

private:
    Ref<GameObject> selected_;
};

} // namespace engine
