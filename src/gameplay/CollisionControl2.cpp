/*
 * Turns the vehicle's contacts into lost hits, good or bad feedback, failed runs and paid
 * finishes. A collision with a tagged object goes to countHit(), which lowers the shared count and
 * fails the run when it runs out. A trigger's tag picks a rule that fills a Sequence, which this
 * component then starts. The GamePlay2 instance holds the run's state, sounds and panels; it can
 * be absent, so it is looked up and tested at each use. Once the run is over, new hits and
 * triggers are ignored, but nothing here cancels sequences already started.
 */
#include "gameplay/CollisionControl2.h"

#include "core/AdGatedWait.h"
#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "gameplay/VehicleChildren.h"
#include "gameplay/VehicleLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cstdint>

engine::Ref<CollisionControl2>& CollisionControl2::Instance(engine::Engine& engine) {
    return engine.instanceOf<CollisionControl2>();
}

using gameplay::setActive;
using gameplay::setChildActive;

namespace {

engine::GameObject* player(engine::Engine& e) {
    return CarSelection::activePlayer(e);
}

GamePlay2* game(engine::Engine& e) {
    return GamePlay2::Instance(e).get();
}

// Once the run has failed or the vehicle has parked, nothing more counts.
bool runOver(engine::Engine& e) {
    // Without a live GamePlay2 the run counts as not over, so hits are still counted.
    GamePlay2* g = game(e);
    return g && g->runOver();
}

// The sound is named by a pointer to member, as in play(e, &GamePlay2::Crash), so the tests for a
// missing game or sound stand in one place.
void play(engine::Engine& e, const GamePlay2::SoundRef GamePlay2::*sound) {
    if (GamePlay2* g = game(e); g && g->*sound)
        (g->*sound)->play();
}

// The index is a place in GamePlay2::Instructions. The rules below use 0 for the right indicator,
// 1 for the left, 2 for stop, 3 for slow, and 4 and 5 for the signal.
void instruction(engine::Engine& e, int index, bool shown) {
    if (GamePlay2* g = game(e))
        setActive(gameplay::entry(g->Instructions, index), shown);
}

// Only the component is disabled: the object and its children stay, so a highlight can still be
// shown on it. An object without a C is left as it is.
template <class C> void switchOff(engine::GameObject& o) {
    if (auto* c = o.getComponent<C>())
        c->setEnabled(false);
}

// Unlike failingHit(), this leaves the vehicle active and retags nothing.
void failRun(engine::Engine& e) {
    gameplay::killEngine(player(e));
    if (GamePlay2* g = game(e))
        g->LevelFail();
}

// An indicator instruction: the lane cubes switch and the game slows while it shows.
void indicator(engine::Engine& e, engine::Sequence& s, int index) {
    // The steps run after this function has returned, so `index` is captured by value. The
    // instruction is still showing when the time scale goes back to 1; the "CheckIndicator" rule
    // is what hides entries 0 and 1.
    s.then([&e, index] {
         if (GamePlay2* g = game(e)) {
             setActive(g->CheckCubes, true);
             setActive(g->GoodJObCubes, false);
             g->engine().time().setTimeScale(0.7f);
         }
         instruction(e, index, true);
     })
        .wait(0.8)
        .then([&e] {
            if (GamePlay2* g = game(e))
                g->engine().time().setTimeScale(1);
        });
}

// An instruction shown for one second.
void flash(engine::Engine& e, engine::Sequence& s, int index) {
    s.then([&e, index] { instruction(e, index, true); }).wait(1).then([&e, index] {
        instruction(e, index, false);
    });
}

// The speed limits of the "Act" and "Actslow" checks (km/h).
constexpr float kStopLimit = 15;
constexpr float kSlowGood = 34, kSlowBad = 36;

} // namespace

CollisionControl2::CollisionControl2() {
    operation("act", [this] { act(); });
    operation("actslow", [this] { actslow(); });
    operation("Good", [this] { Good(); });
    operation("NotGood", [this] { NotGood(); });
    operation("CompPnlAds", [this] { CompPnlAds(); });
}

void CollisionControl2::awake() {
    // A second instance destroys its whole game object and returns before it reaches the slot, so
    // the first one stays registered.
    if (Instance(engine()) && Instance(engine()).get() != this) {
        engine().destroy(gameObject());
        return;
    }
    Instance(engine()) = ref<CollisionControl2>();
}

// Takes one hit off the count and logs it. From a count of 5, the first call logs "4 hits left",
// the fourth "1 hit left", and the fifth reaches 0 and fails the run. The test at the top keeps
// later contacts from lowering the count further or failing the run twice.
void CollisionControl2::countHit(engine::GameObject& cause) {
    if (runOver(engine()))
        return;
    play(engine(), &GamePlay2::Crash);
    engine().device().vibrate();
    const int left = --ClashCounting::clashvalue(engine());
    std::string line =
        "Hit: " + cause.name() + ", " + std::to_string(left) + (left == 1 ? " hit left" : " hits left");
    // The position is logged before failingHit() can switch the vehicle off.
    if (engine::GameObject* car = player(engine()))
        line += ", the car at " + engine::groundText(car->transform().position());
    engine().log().info(line);
    if (left <= 0)
        failingHit(cause);
}

void CollisionControl2::failingHit(engine::GameObject& cause) {
    engine::GameObject* car = player(engine());
    if (car)
        car->setActive(false);
    // With its tag gone, the object no longer matches "Obstacle" or "onetouch" in a later contact.
    cause.setTag("Untagged");
    engine().log().info("Level failed");
    if (car)
        if (engine::GameObject* c = car->child(gameplay::vehicleChild::EngineSound))
            c->setActive(false);
    if (GamePlay2* g = game(engine()))
        g->LevelFail();
}

void CollisionControl2::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || runOver(engine()))
        return;
    engine::GameObject& other = *collision.gameObject;
    // Both checks run: the first may retag the object on a failing hit.
    if (other.compareTag("Obstacle")) {
        // In mode 2 the obstacle's first child lights up; in mode 1 the player gets the bad
        // feedback instead. Both cost a hit, while in other modes an "Obstacle" costs nothing.
        if (core::selection(engine()).modeno == 2) {
            if (engine::GameObject* highlight = other.child(0))
                highlight->setActive(true);
            countHit(other);
        } else if (core::selection(engine()).modeno == 1) {
            NotGood();
            engine().log().info("Obstacel done");
            countHit(other);
        }
    }
    if (other.compareTag("onetouch")) {
        // The mesh collider goes off before the hit is counted, so this object cannot be struck
        // through it again. The hit counts in every mode, unlike that of an "Obstacle".
        switchOff<engine::MeshCollider>(other);
        if (engine::GameObject* highlight = other.child(0))
            highlight->setActive(true);
        countHit(other);
    }
}

// The table is built on the first call and shared by all instances, so a rule captures nothing and
// receives the component as an argument. A rule adds steps to `s` and leaves starting them to
// onTriggerEnter(). Steps that need the touched object later hold a ref() to it and test it,
// because it may be gone by then.
const CollisionControl2::TriggerRules& CollisionControl2::triggerRules() {
    // Each tag's steps; an object carries one tag, so the walk through the checks is the steps
    // of the one that matches.
    static const TriggerRules rules = {
        {"WaterFlow",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             engine::Engine& e = self.engine();
             s.then([&e] { play(e, &GamePlay2::WaterFall); }).wait(1.5).then([&e] { failRun(e); });
         }},
        {"GreenSignal",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             // Entry 5 was switched on by "SignalIns", which hides only entry 4 after its second;
             // passing either signal takes 5 away.
             s.then([&self] {
                 self.Good();
                 instruction(self.engine(), 5, false);
             });
         }},
        {"RedSignal",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             s.then([&self] {
                 self.NotGood();
                 instruction(self.engine(), 5, false);
             });
         }},
        {"RightIndicator", [](CollisionControl2& self, engine::GameObject&,
                              engine::Sequence& s) { indicator(self.engine(), s, 0); }},
        {"LeftIndicator", [](CollisionControl2& self, engine::GameObject&,
                             engine::Sequence& s) { indicator(self.engine(), s, 1); }},
        {"StopIns", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { flash(self.engine(), s, 2); }},
        {"SlowIns", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { flash(self.engine(), s, 3); }},
        {"SignalIns",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             engine::Engine& e = self.engine();
             s.then([&e] { instruction(e, 4, true), instruction(e, 5, true); }).wait(1).then([&e] {
                 instruction(e, 4, false);
             });
         }},
        {"CheckIndicator",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             s.then([&self] {
                 self.NotGood();
                 instruction(self.engine(), 0, false);
                 instruction(self.engine(), 1, false);
             });
         }},
        {"GoodJob", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { s.then([&self] { self.Good(); }); }},
        {"CarFall", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { s.wait(1).then([&e = self.engine()] { failRun(e); }); }},
        {"compelete",
         [](CollisionControl2&, engine::GameObject& other, engine::Sequence& s) {
             s.wait(0.5).then([o = other.ref()] { setActive(o, false); });
         }},
        {"male",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
             // The capsule collider goes off first, so the same person is not run into again
             // during the 2 s. The hit is counted only after the wait, and countHit() drops it if
             // the run has ended meanwhile.
             s.then([&self, o = other.ref()] {
                  if (o)
                      switchOff<engine::CapsuleCollider>(*o);
                  setChildActive(o, 0, true);
                  setActive(self.malevoice, true);
              })
                 .wait(2)
                 .then([&self, o = other.ref()] {
                     setChildActive(o, 0, false);
                     setActive(self.malevoice, false);
                     setChildActive(o, 0, true);
                     if (o)
                         self.countHit(*o);
                 });
         }},
        {"female",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
             // Shows the child and plays the voice for 2 s as above, but costs no hit and leaves
             // the collider on.
             s.then([&self, o = other.ref()] {
                  setChildActive(o, 0, true);
                  setActive(self.femalevoice, true);
              })
                 .wait(2)
                 .then([&self, o = other.ref()] {
                     setActive(self.femalevoice, false);
                     setChildActive(o, 0, false);
                 });
         }},
        {"finish",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
             // In any other mode the sequence stays empty and the finish has no effect.
             if (const int mode = core::selection(self.engine()).modeno; mode == 1 || mode == 2)
                 self.finishSteps(other, s);
         }},
        {"Act",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
             // Switching the box collider off makes this a check that is taken once; "Actslow"
             // leaves its collider on.
             s.then([&self, o = other.ref()] {
                 if (o)
                     switchOff<engine::BoxCollider>(*o);
                 self.act();
             });
         }},
        {"Actslow", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { s.then([&self] { self.actslow(); }); }},
    };
    return rules;
}

// An unknown tag is ignored. Filling the steps normally changes nothing in the game yet; the
// exception is "finish", where finishSteps() ends the driving while it fills them.
void CollisionControl2::onTriggerEnter(engine::Collider& collider) {
    if (runOver(engine()))
        return;
    engine::GameObject& other = collider.gameObject();
    const TriggerRules& rules = triggerRules();
    auto rule = rules.find(other.tag());
    if (rule == rules.end())
        return;
    engine::Sequence steps;
    rule->second(*this, other, steps);
    startSequence(std::move(steps));
}

void CollisionControl2::onTriggerStay(engine::Collider& other) {
    // This is called again while the vehicle stands in the bay, so the sound's object is simply
    // set active each time; silenceBay() is the counterpart.
    if (GamePlay2* g = game(engine()); g && g->ParkSound && other.gameObject().compareTag("Park"))
        g->ParkSound->gameObject().setActive(true);
}

void CollisionControl2::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Park"))
        silenceBay();
}

void CollisionControl2::onDisable() {
    // A hidden vehicle leaves no trigger, so the bay it stood in falls silent here.
    silenceBay();
}

void CollisionControl2::silenceBay() {
    if (GamePlay2* g = game(engine()); g && g->ParkSound)
        g->ParkSound->gameObject().setActive(false);
}

// Exactly 15 km/h gives neither feedback.
void CollisionControl2::act() {
    const float speed = gameplay::currentSpeed(player(engine()));
    if (speed < kStopLimit)
        Good();
    else if (speed > kStopLimit)
        NotGood();
}

// Between the two limits there is no verdict: 34 is good, 36 is bad, and 35 brings up nothing.
void CollisionControl2::actslow() {
    const float speed = gameplay::currentSpeed(player(engine()));
    if (speed <= kSlowGood)
        Good();
    else if (speed >= kSlowBad)
        NotGood();
}

void CollisionControl2::Good() {
    feedback(goodvoice, goodpng);
}

void CollisionControl2::NotGood() {
    feedback(notgood, notgoodpng);
}

// Shows both objects for 1.5 s in a sequence of its own, so the caller goes on at once. The
// references are captured by value because the parameters are gone by the time the steps run.
void CollisionControl2::feedback(const ObjectRef& voice, const ObjectRef& image) {
    startSequence(engine::Sequence()
                      .then([voice, image] {
                          setActive(voice, true);
                          setActive(image, true);
                      })
                      .wait(1.5)
                      .then([voice, image] {
                          setActive(voice, false);
                          setActive(image, false);
                      }));
}

// Adds the parking steps: the first stops the vehicle, switches to the parked view and pays 2000
// coins; after 10 s the second completes the level and starts the closing ad wait.
// endDrivingParked() is called here, outside the steps, so the run is already over before the
// sequence starts.
void CollisionControl2::finishSteps(engine::GameObject& other, engine::Sequence& s) {
    ObjectRef o = other.ref();
    // The run is over from the moment the vehicle parks: pausing, further contacts and a second
    // finish would pay the bay again.
    if (GamePlay2* g = game(engine()))
        g->endDrivingParked();
    s.then([this, o] {
         engine::GameObject* car = player(engine());
         GamePlay2* g = game(engine());
         // Only mode 2 moves the vehicle onto a prepared pose. Levels count from 1 and the list
         // from 0, so level 3 takes entry 2; if that entry is empty, the vehicle stays where it
         // stopped.
         if (core::selection(engine()).modeno == 2 && car && g)
             if (ObjectRef pose =
                     gameplay::entry(g->FinishPositions, core::selection(engine()).levelNo - 1)) {
                 car->transform().setPosition(pose->transform().position());
                 car->transform().setRotation(pose->transform().rotation());
             }
         if (o)
             switchOff<engine::BoxCollider>(*o);
         gameplay::killEngine(car);
         if (g) {
             // The camera's parent goes off here and the vehicle's ParkedView child comes on
             // below, which changes the view.
             if (g->VehicleCam && g->VehicleCam->parent())
                 g->VehicleCam->parent()->setActive(false);
             setActive(g->bgmusic, false);
             setActive(g->Controlls, false);
         }
         setActive(winsound, true);
         if (car) {
             // A kinematic body is not moved by forces, so the vehicle keeps its parked pose
             // during the 10 s.
             if (auto* body = car->getComponent<engine::Rigidbody>())
                 body->isKinematic = true;
             if (engine::GameObject* c = car->child(gameplay::vehicleChild::ParkedView))
                 c->setActive(true);
         }
         setChildActive(o, 0, false);
         setChildActive(o, 1, true);
         // One step of the store, so a copy of the game paying in at the same moment counts too.
         engine().prefs().addInt(keys::Coin, 2000);
     })
        .wait(10)
        .then([this, o] {
            // The vehicle and the game are looked up again, since either may have gone during the
            // wait.
            if (engine::GameObject* car = player(engine()))
                if (engine::GameObject* c = car->child(gameplay::vehicleChild::ParkedView))
                    c->setActive(false);
            GamePlay2* g = game(engine());
            if (g)
                g->LevelComplete();
            setActive(winsound, false);
            if (g)
                setActive(g->bgmusic, true);
            setActive(o, false);
            CompPnlAds();
        });
}

// Hides the banners, waits 1.5 s, offers the interstitial, and 0.15 s later swaps the ad panel for
// the completion panel. The vehicle is switched off only in that last step, after its parked view
// has been put away.
void CollisionControl2::CompPnlAds() {
    startSequence(core::adGatedSequence(engine())({
        .before = [this] { withAds(engine(), &AdsManager::hideAllAdmobBanners); },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.15,
        .finally =
            [this] {
                // Without a LevelSelection only the panels are skipped; the vehicle still goes off
                // and the banners come back.
                if (LevelSelection* levels = LevelSelection::Instance(engine()).get()) {
                    setActive(levels->CmpAdsPnl, false);
                    setActive(levels->CmpPnl, true);
                }
                if (engine::GameObject* car = player(engine()))
                    car->setActive(false);
                withAds(engine(), &AdsManager::showAdMobRectangleBannerBottomLeft,
                        &AdsManager::showAdMobBannerTopRight);
            },
        .placement = "level-complete",
    }));
}
