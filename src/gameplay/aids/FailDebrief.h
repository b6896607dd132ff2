#pragma once
// The fail panel's debrief: what ended the run (the fifth hit and what it struck, the water, a
// drop), one line on what to do instead, and the rules of the road broken on the way (a red
// light, the wrong lane, the wrong way at a turn, too fast at a check), with a still of the moment that
// ended it. It only watches the run.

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

/// The still of the moment a run failed, as the fail panel's picture names it.
inline constexpr const char* kFailStill = "still:fail";

class FailDebrief : public engine::Component {
public:
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::Text> what, tip, alsoNoted;
    /// The image that shows the still; shown only when the still has a picture.
    engine::Ref<engine::GameObject> picture;

    /// A hit, seen before the rules count it (the vehicle is still in view then).
    void hit(HitKind kind);
    /// A rule trigger the vehicle entered, with its speed then.
    void entered(const engine::GameObject& zone, float kmh);

    void update() override;

private:
    /// Takes the still from the camera that draws the picture, while the run is on.
    void takeStill();

    std::optional<HitKind> lastHit_;
    std::optional<FailCause> ending_;
    std::vector<std::string> faults_;
    bool shown_ = false, stillDrawn_ = false;
};

} // namespace aids
