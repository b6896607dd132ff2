#include "gameplay/CollisionControl2.h"

#include "core/AdGatedWait.h"
#include "core/PrefKeys.h"
#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "gameplay/VehicleChildren.h"
#include "gameplay/VehicleLink.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cstdint>

engine::Ref<CollisionControl2> CollisionControl2::Instance;

using gameplay::setActive;
using gameplay::setChildActive;

namespace {

engine::GameObject* player() {
    return CarSelection::activePlayer();
}

GamePlay2* game() {
    return GamePlay2::Instance.get();
}

// Once the run has failed or the vehicle has parked, nothing more counts.
bool runOver() {
    GamePlay2* g = game();
    return g && g->runOver();
}

void play(const GamePlay2::SoundRef GamePlay2::*sound) {
    if (GamePlay2* g = game(); g && g->*sound)
        (g->*sound)->play();
}

void instruction(int index, bool shown) {
    if (GamePlay2* g = game())
        setActive(gameplay::entry(g->Instructions, index), shown);
}

template <class C> void switchOff(engine::GameObject& o) {
    if (auto* c = o.getComponent<C>())
        c->setEnabled(false);
}

void failRun() {
    gameplay::killEngine(player());
    if (GamePlay2* g = game())
        g->LevelFail();
}

// An indicator instruction: the lane cubes switch and the game slows while it shows.
void indicator(engine::Sequence& s, int index) {
    s.then([index] {
         if (GamePlay2* g = game()) {
             setActive(g->CheckCubes, true);
             setActive(g->GoodJObCubes, false);
             g->engine().time().setTimeScale(0.7f);
         }
         instruction(index, true);
     })
        .wait(0.8)
        .then([] {
            if (GamePlay2* g = game())
                g->engine().time().setTimeScale(1);
        });
}

// An instruction shown for one second.
void flash(engine::Sequence& s, int index) {
    s.then([index] { instruction(index, true); }).wait(1).then([index] { instruction(index, false); });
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
    if (Instance && Instance.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    Instance = ref<CollisionControl2>();
}

void CollisionControl2::countHit(engine::GameObject& cause) {
    if (runOver())
        return;
    play(&GamePlay2::Crash);
    engine().device().vibrate();
    if (--ClashCounting::clashvalue <= 0)
        failingHit(cause);
}

void CollisionControl2::failingHit(engine::GameObject& cause) {
    engine::GameObject* car = player();
    if (car)
        car->setActive(false);
    cause.setTag("Untagged");
    engine().log().info("Level failed");
    if (car)
        if (engine::GameObject* c = car->child(gameplay::vehicleChild::EngineSound))
            c->setActive(false);
    if (GamePlay2* g = game())
        g->LevelFail();
}

void CollisionControl2::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || runOver())
        return;
    engine::GameObject& other = *collision.gameObject;
    // Both checks run: the first may retag the object on a failing hit.
    if (other.compareTag("Obstacle")) {
        if (Mainmenu2::modeno == 2) {
            if (engine::GameObject* highlight = other.child(0))
                highlight->setActive(true);
            countHit(other);
        } else if (Mainmenu2::modeno == 1) {
            NotGood();
            engine().log().info("Obstacel done");
            countHit(other);
        }
    }
    if (other.compareTag("onetouch")) {
        switchOff<engine::MeshCollider>(other);
        if (engine::GameObject* highlight = other.child(0))
            highlight->setActive(true);
        countHit(other);
    }
}

const CollisionControl2::TriggerRules& CollisionControl2::triggerRules() {
    // Each tag's steps; an object carries one tag, so the walk through the checks is the steps
    // of the one that matches.
    static const TriggerRules rules = {
        {"WaterFlow",
         [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) {
             s.then([] { play(&GamePlay2::WaterFall); }).wait(1.5).then(failRun);
         }},
        {"GreenSignal",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             s.then([&self] {
                 self.Good();
                 instruction(5, false);
             });
         }},
        {"RedSignal",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             s.then([&self] {
                 self.NotGood();
                 instruction(5, false);
             });
         }},
        {"RightIndicator",
         [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) { indicator(s, 0); }},
        {"LeftIndicator",
         [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) { indicator(s, 1); }},
        {"StopIns", [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) { flash(s, 2); }},
        {"SlowIns", [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) { flash(s, 3); }},
        {"SignalIns",
         [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) {
             s.then([] { instruction(4, true), instruction(5, true); }).wait(1).then([] {
                 instruction(4, false);
             });
         }},
        {"CheckIndicator",
         [](CollisionControl2& self, engine::GameObject&, engine::Sequence& s) {
             s.then([&self] {
                 self.NotGood();
                 instruction(0, false);
                 instruction(1, false);
             });
         }},
        {"GoodJob", [](CollisionControl2& self, engine::GameObject&,
                       engine::Sequence& s) { s.then([&self] { self.Good(); }); }},
        {"CarFall",
         [](CollisionControl2&, engine::GameObject&, engine::Sequence& s) { s.wait(1).then(failRun); }},
        {"compelete",
         [](CollisionControl2&, engine::GameObject& other, engine::Sequence& s) {
             s.wait(0.5).then([o = other.ref()] { setActive(o, false); });
         }},
        {"male",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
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
             if (Mainmenu2::modeno == 1 || Mainmenu2::modeno == 2)
                 self.finishSteps(other, s);
         }},
        {"Act",
         [](CollisionControl2& self, engine::GameObject& other, engine::Sequence& s) {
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

void CollisionControl2::onTriggerEnter(engine::Collider& collider) {
    if (runOver())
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
    if (GamePlay2* g = game(); g && g->ParkSound && other.gameObject().compareTag("Park"))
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
    if (GamePlay2* g = game(); g && g->ParkSound)
        g->ParkSound->gameObject().setActive(false);
}

void CollisionControl2::act() {
    const float speed = gameplay::currentSpeed(player());
    if (speed < kStopLimit)
        Good();
    else if (speed > kStopLimit)
        NotGood();
}

void CollisionControl2::actslow() {
    const float speed = gameplay::currentSpeed(player());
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

void CollisionControl2::finishSteps(engine::GameObject& other, engine::Sequence& s) {
    ObjectRef o = other.ref();
    // The run is over from the moment the vehicle parks: pausing, further contacts and a second
    // finish would pay the bay again.
    if (GamePlay2* g = game())
        g->endDriving();
    s.then([this, o] {
         engine::GameObject* car = player();
         GamePlay2* g = game();
         if (Mainmenu2::modeno == 2 && car && g)
             if (ObjectRef pose = gameplay::entry(g->FinishPositions, Mainmenu2::levelNo - 1)) {
                 car->transform().setPosition(pose->transform().position());
                 car->transform().setRotation(pose->transform().rotation());
             }
         if (o)
             switchOff<engine::BoxCollider>(*o);
         gameplay::killEngine(car);
         if (g) {
             if (g->VehicleCam && g->VehicleCam->parent())
                 g->VehicleCam->parent()->setActive(false);
             setActive(g->bgmusic, false);
             setActive(g->Controlls, false);
         }
         setActive(winsound, true);
         if (car) {
             if (auto* body = car->getComponent<engine::Rigidbody>())
                 body->isKinematic = true;
             if (engine::GameObject* c = car->child(gameplay::vehicleChild::ParkedView))
                 c->setActive(true);
         }
         setChildActive(o, 0, false);
         setChildActive(o, 1, true);
         // A balance near the largest stops there instead of wrapping to a negative one.
         engine::PreferenceStore& prefs = engine().prefs();
         const std::int64_t paid = std::int64_t{prefs.getInt(keys::Coin, 0)} + 2000;
         prefs.setInt(keys::Coin, static_cast<std::int32_t>(std::min<std::int64_t>(paid, INT32_MAX)));
     })
        .wait(10)
        .then([this, o] {
            if (engine::GameObject* car = player())
                if (engine::GameObject* c = car->child(gameplay::vehicleChild::ParkedView))
                    c->setActive(false);
            GamePlay2* g = game();
            if (g)
                g->LevelComplete();
            setActive(winsound, false);
            if (g)
                setActive(g->bgmusic, true);
            setActive(o, false);
            CompPnlAds();
        });
}

void CollisionControl2::CompPnlAds() {
    startSequence(core::adGatedSequence(engine())({
        .before = [this] { withAds(engine(), &AdsManager::hideAllAdmobBanners); },
        .firstWait = 1.5,
        .afterInterstitial = {},
        .secondWait = 0.15,
        .finally =
            [this] {
                if (LevelSelection* levels = LevelSelection::Instance.get()) {
                    setActive(levels->CmpAdsPnl, false);
                    setActive(levels->CmpPnl, true);
                }
                if (engine::GameObject* car = player())
                    car->setActive(false);
                withAds(engine(), &AdsManager::showAdMobRectangleBannerBottomLeft,
                        &AdsManager::showAdMobBannerTopRight);
            },
    }));
}
