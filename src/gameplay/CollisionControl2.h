#pragma once
// The referee of a level run, on every player vehicle: contacts with tagged objects cost hits,
// tagged trigger volumes show instructions, judge the driver, fail the run or finish the level.

#include "gameplay/SceneRefs.h"
#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <string>

class CollisionControl2 : public engine::Component {
public:
    CollisionControl2();

    static engine::Ref<CollisionControl2>& Instance(engine::Engine& engine);

    using ObjectRef = gameplay::ObjectRef;
    /// Exhaust smoke, shown when the player starts.
    ObjectRef CarSmoke;
    ObjectRef malevoice, femalevoice;
    ObjectRef goodvoice, goodpng;
    ObjectRef notgood, notgoodpng;
    ObjectRef winsound;

    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;

    /// Speed checks of the "Act" and "Actslow" triggers.
    void act();
    void actslow();
    void Good();
    void NotGood();
    /// The completion panel behind an interstitial.
    void CompPnlAds();

private:
    /// What entering a trigger volume with the tag does: the steps it adds to `steps`.
    using TriggerRule = void (*)(CollisionControl2& self, engine::GameObject& other, engine::Sequence& steps);
    using TriggerRules = std::map<std::string, TriggerRule, std::less<>>;
    static const TriggerRules& triggerRules();

    void countHit(engine::GameObject& cause);
    void failingHit(engine::GameObject& cause);
    void feedback(const ObjectRef& voice, const ObjectRef& image);
    void finishSteps(engine::GameObject& other, engine::Sequence& steps);
    void silenceBay();
};
