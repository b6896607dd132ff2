/*
 * Drives the ad manager's banner slots against a simulated network and compares two views of the
 * result: the flags kept in each slot and the banners the network has on screen. A show, by
 * operation name through call() or by a direct method, fills a slot and sends its request at once,
 * while the load's outcome arrives as the clock is advanced. Tests therefore read requests and
 * sizes right after a show, but loaded, showing and the screen after advance(). Hides work by
 * screen position, so one of them can cover several slots.
 */
#include "AdsFixture.h"

#include <functional>
#include <set>

using namespace ads_test;
using ads::AdFormat;
using ads::AdPosition;

namespace {

class Banners : public AdsTest {
protected:
    // A running total since the network was made, indexed by the format's enum value. Tests
    // compare it with small absolute numbers, which relies on nothing having been requested before
    // they start.
    int bannerRequests() { return net->stats().requests[static_cast<int>(AdFormat::Banner)]; }
};

// Row i of the static table describes slot i of the manager, so one index serves both arrays
// throughout. Adding a row in the middle of one without the other breaks every later check.
TEST_F(Banners, EveryNamedShowFillsItsOwnRowAndEveryGroupHideCoversItsPosition) {
    std::set<std::string> named;
    for (int i = 0; i < AdsManager::kBannerSlotCount; ++i) {
        const auto& row = AdsManager::bannerSlotTable[i];
        // An empty operation name marks a slot that cannot be shown by name; it stays without a
        // view and is left out of all the counts below.
        if (!*row.show)
            continue;
        named.insert(row.show);
        ASSERT_TRUE(mgr->call(row.show)) << row.show;
        ASSERT_NE(mgr->bannerSlots[i].view, nullptr) << row.show;
        // No time passes between the shows, so the last banner in the network's list is the one
        // this row has just created.
        auto newest = net->banners().back();
        EXPECT_EQ(newest.position, row.position) << row.show;
    }
    // The names go into a set, so two rows sharing a show name would leave fewer than 26 entries
    // and fail here.
    EXPECT_EQ(named.size(), 26u);
    EXPECT_EQ(mgr->bannerSlot("bannerViewCustomWidthAdaptiveCentre")->view, nullptr); // no show operation
    advance(1);
    EXPECT_EQ(net->bannersOnScreen().size(), 26u);

    for (const auto& hide : AdsManager::bannerHideTable) {
        SCOPED_TRACE(hide.name);
        ASSERT_TRUE(mgr->call(hide.name));
        // A group hide must clear the flag of each slot at its position and leave the rest alone:
        // a slot is expected to show exactly when its row has a show name and another position.
        for (int i = 0; i < AdsManager::kBannerSlotCount; ++i)
            EXPECT_EQ(mgr->bannerSlots[i].showing,
                      *AdsManager::bannerSlotTable[i].show &&
                          AdsManager::bannerSlotTable[i].position != hide.position)
                << AdsManager::bannerSlotTable[i].view;
        for (auto& b : net->bannersOnScreen())
            EXPECT_NE(b.position, hide.position);
        // Everything is brought back before the next hide, so each table entry is tested from the
        // same full screen of 26 and cannot pass on the work of an earlier one.
        for (int i = 0; i < AdsManager::kBannerSlotCount; ++i)
            if (*AdsManager::bannerSlotTable[i].show)
                mgr->showBannerSlot(i);
        EXPECT_EQ(net->bannersOnScreen().size(), 26u);
    }
    const int requests = bannerRequests();
    mgr->hideAllAdmobBanners();
    EXPECT_TRUE(net->bannersOnScreen().empty());
    for (auto& slot : mgr->bannerSlots)
        EXPECT_FALSE(slot.showing);
    EXPECT_EQ(bannerRequests(), requests); // hides and re-shows requested nothing
}

TEST_F(Banners, TheBoundaryOperationsReachTheirSlots) {
    AdsManager& m = *mgr;
    // Each direct method is paired with the view name of the slot it must fill. The lambdas hold
    // the manager by reference and run in the loop below, within its lifetime.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"bannerViewTopLeft", [&] { m.showAdMobBannerTopLeft(); }},
        {"bannerViewTopRight", [&] { m.showAdMobBannerTopRight(); }},
        {"bannerViewBottomLeft", [&] { m.showAdMobBannerBottomLeft(); }},
        {"bannerViewRectangleBottomLeft", [&] { m.showAdMobRectangleBannerBottomLeft(); }},
        {"bannerViewRectangleTopLeft", [&] { m.showAdMobRectangleBannerTopLeft(); }},
    };
    for (const auto& [view, show] : cases) {
        show();
        EXPECT_NE(m.bannerSlot(view)->view, nullptr) << view;
    }
    advance(1);
    // One hide takes both the standard and the rectangle banner in that corner. After the
    // bottom-left hide the top-right banner is the last one left, which is why the final hide must
    // empty the screen.
    mgr->hideAdmobTopLeftBanner();
    EXPECT_FALSE(mgr->bannerSlot("bannerViewTopLeft")->showing);
    EXPECT_FALSE(mgr->bannerSlot("bannerViewRectangleTopLeft")->showing);
    mgr->hideAdmobBottomLeftBanner();
    EXPECT_FALSE(mgr->bannerSlot("bannerViewRectangleBottomLeft")->showing);
    EXPECT_TRUE(mgr->bannerSlot("bannerViewTopRight")->showing);
    mgr->hideAdmobTopRightBanner();
    EXPECT_TRUE(net->bannersOnScreen().empty());
}

TEST_F(Banners, SizesFollowTheirKinds) {
    // The size kind is compared along with the numbers. The custom-width case shows that narrowing
    // from 800 to 500 dp leaves the adaptive height at 54.
    struct Case {
        const char* show;
        ads::AdSize size;
    };
    // Landscape: the screen is 800 dp wide and 360 high, so adaptive banners are 54 dp high.
    for (auto c :
         {Case{"showAdMobBannerTop", {320, 50}}, Case{"showAdMobRectangleBannerTop", {300, 250}},
          Case{"showAdMobRectangleBannerBottomLeftFullHeight", {300, 600}},
          Case{"showAdmobAdpativeBannerTop", {800, 54, ads::AdSize::Kind::AnchoredAdaptive}},
          Case{"showAdmobAdpativeBannerTopCustomWidth", {500, 54, ads::AdSize::Kind::AnchoredAdaptive}},
          Case{"showAdmobSmartBannerTop", {ads::AdSize::FullWidth, 32, ads::AdSize::Kind::Smart}}}) {
        // The size is fixed when the view is created, so it can be read without waiting for the
        // load.
        mgr->call(c.show);
        EXPECT_EQ(net->banners().back().size, c.size) << c.show;
    }
}

TEST_F(Banners, IdentifierRotationSkipsEmptyEntriesAndWraps) {
    struct Case {
        std::vector<std::string> ids;
        bool testAds;
        std::vector<std::string> expectedUnits;
        std::vector<int> incs;
    };
    const std::string test = AdsManager::testBannerId;
    // bannerInc is the index the next request will use. With a, empty, c the calls take index 0
    // (a), 1 (empty, so the test unit goes out in its place), 2 (c, after which the index wraps to
    // 0) and 0 again, leaving 1, 2, 0, 1. With no identifiers, or with test ads on, the test unit
    // is used and the index does not move.
    for (const auto& c : {Case{{"a", "", "c"}, false, {"a", test, "c", "a"}, {1, 2, 0, 1}},
                          Case{{}, false, {test, test, test, test}, {0, 0, 0, 0}},
                          Case{{"a", "b"}, true, {test, test, test, test}, {0, 0, 0, 0}}}) {
        mgr->admobBannerIds = c.ids;
        mgr->ShowTestAds = c.testAds;
        // The index outlives a case, so it is reset; the request log grows as well, hence the
        // starting count in from.
        mgr->bannerInc = 0;
        std::vector<int> incs;
        int from = net->requestCount();
        for (int i = 0; i < 4; ++i) {
            mgr->call("showAdMobBannerTop"); // not loaded yet: every call makes a new banner
            incs.push_back(mgr->bannerInc);
        }
        EXPECT_EQ(units(AdFormat::Banner, from), c.expectedUnits);
        EXPECT_EQ(incs, c.incs);
    }
}

TEST_F(Banners, ShowingTwiceBeforeTheLoadReplacesTheFirstView) {
    mgr->call("showAdmobSmartBannerTop");
    // The local pointer keeps the first view alive after the slot lets go of it, so the second
    // cannot be given the same address and the comparison means something.
    auto first = mgr->bannerSlot("bannerViewSmartTop")->view;
    mgr->call("showAdmobSmartBannerTop");
    auto second = mgr->bannerSlot("bannerViewSmartTop")->view;
    EXPECT_NE(first, second);
    // A request is counted when it leaves, so the replaced view still counts here although the
    // network no longer lists its banner below.
    EXPECT_EQ(bannerRequests(), 2);
    advance(1);
    ASSERT_EQ(net->banners().size(), 1u); // the first was destroyed and sent nothing
    EXPECT_TRUE(mgr->bannerSlot("bannerViewSmartTop")->loaded);
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
}

TEST_F(Banners, ShowHideShowKeepsTheLoadedView) {
    mgr->showAdMobBannerTopLeft();
    advance(1);
    // The slot is fetched once and read again after each step; the view inside it is copied, to
    // prove later that the same object came back.
    auto* slot = mgr->bannerSlot("bannerViewTopLeft");
    auto view = slot->view;
    EXPECT_TRUE(slot->loaded && slot->showing);
    mgr->hideAdmobTopLeftBanner();
    // A hide clears showing but keeps loaded, and loaded is what lets the next show reuse the view
    // instead of requesting another.
    EXPECT_TRUE(slot->loaded);
    EXPECT_FALSE(slot->showing);
    EXPECT_TRUE(net->bannersOnScreen().empty());
    mgr->showAdMobBannerTopLeft();
    EXPECT_EQ(slot->view, view);
    EXPECT_TRUE(slot->showing);
    EXPECT_EQ(bannerRequests(), 1);
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
    mgr->showAdMobBannerTopLeft(); // repeated freely
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
}

TEST_F(Banners, AHideBeforeTheLoadEndsLoadedButNotShowing) {
    mgr->showAdMobBannerTopRight();
    // The hide reaches a view whose request is still out. The load that follows must set loaded
    // without turning showing back on.
    mgr->hideAdmobTopRightBanner();
    advance(1);
    auto* slot = mgr->bannerSlot("bannerViewTopRight");
    EXPECT_TRUE(slot->loaded);
    EXPECT_FALSE(slot->showing); // as the view: it stays hidden
    // The next show brings it up without a new request.
    EXPECT_TRUE(net->bannersOnScreen().empty());
    mgr->showAdMobBannerTopRight();
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
    EXPECT_EQ(bannerRequests(), 1);
}

TEST_F(Banners, AFailedLoadClearsBothFlagsAndTheNextShowRequestsAgain) {
    // A fill rate of 0 makes each request come back without an ad, and 1 fills each of them.
    net->format(AdFormat::Banner).fillRate = 0;
    mgr->call("showAdmobSmartBannerBottom");
    advance(1);
    auto* slot = mgr->bannerSlot("bannerViewSmartBottom");
    // The failed view stays in its slot, so a view pointer that is not null does not mean there is
    // a banner to show; the loaded flag decides that.
    EXPECT_NE(slot->view, nullptr);
    EXPECT_FALSE(slot->loaded);
    EXPECT_FALSE(slot->showing);
    net->format(AdFormat::Banner).fillRate = 1;
    mgr->call("showAdmobSmartBannerBottom");
    EXPECT_EQ(bannerRequests(), 2);
    advance(1);
    EXPECT_TRUE(slot->loaded && slot->showing);
}

TEST_F(Banners, TheCollapsibleVariantAddsTheExtraForTopAndBottomOnly) {
    // An empty string stands for a position that must send no extra at all, rather than an extra
    // with an empty value.
    for (auto [position, extra] : {std::pair{AdPosition::Top, "top"}, std::pair{AdPosition::Bottom, "bottom"},
                                   std::pair{AdPosition::TopLeft, ""}}) {
        auto view = mgr->ShowAdmobBannerCollapsible(nullptr, ads::kBannerSize, position);
        const auto& extras = net->requests().back().request.extras;
        if (*extra)
            EXPECT_EQ(extras, (std::map<std::string, std::string>{{"collapsible", extra}}));
        else
            EXPECT_TRUE(extras.empty());
        // The test drops each view itself, so the three do not pile up on the network.
        view->destroy();
    }
    mgr->call("showAdMobBannerTop");
    EXPECT_TRUE(net->requests().back().request.extras.empty());
}

TEST_F(Banners, ANoticeForAReplacedViewChangesNothing) {
    mgr->showAdMobBannerBottomLeft();
    auto old = mgr->bannerSlot("bannerViewBottomLeft")->view;
    // Emptying the slot by hand gives the state after a replacement: the old view is alive through
    // the local pointer, but no slot holds it. The notice is matched by that pointer, so it must
    // leave the flags of all slots as they were.
    mgr->bannerSlot("bannerViewBottomLeft")->view = nullptr;
    mgr->changeBannerBools(old.get(), true);
    for (auto& slot : mgr->bannerSlots)
        EXPECT_FALSE(slot.loaded);
}

} // namespace
