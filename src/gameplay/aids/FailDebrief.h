#pragma once
// The fail panel's debrief: what ended the run (the fifth hit and what it struck, the water, a
// drop), one line on what to do instead, and the rules of the road broken on the way (a red
// light, a turn without the indicator, too fast at a check). It only watches the run.

#include "gameplay/aids/HitFeedback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <optional>
#include <string>
#include <vector>

namespace aids {

enum class FailCause { Hits, Water, Drop };

struct Debrief {
    std::string what, tip, alsoNoted;
};
/// The debrief for a run that ended by `cause` (with the last hit's kind for Hits) after the
/// rule faults `faults` (texts such as "ran a red light").
Debrief debriefFor(FailCause cause, std::optional<HitKind> lastHit, const std::vector<std::string>& faults);

class FailDebrief : public engine::Component {
public:
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::Text> what, tip, alsoNoted;

    void hit(HitKind kind) { lastHit_ = kind; }
    /// A rule trigger the vehicle entered, with its speed then.
    void entered(const std::string& tag, float kmh);

    void update() override;

private:
    std::optional<HitKind> lastHit_;
    std::optional<FailCause> ending_;
    std::vector<std::string> faults_;
    bool shown_ = false;
};

} // namespace aids
