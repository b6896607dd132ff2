// The browser build against the page's own SDKs, played by fakes this page provides: a consent
// platform (__tcfapi) that answers yes, no, late, never or with an error; an ad-break API
// (adConfig/adBreak) that records every call in the page's log and plays the outcome the test
// sets; a collector on the test's own loopback server. Every test fails on a page error.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { launchChromium } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");

const site = path.resolve(__dirname, "../../build/web");
const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };

let server, base, browser, collector, collected = [], publisher, publisherBase;

/// A publisher's page on a site of its own, with the game in an iframe and its consent platform
/// in the page, reached by postMessage through the frame named __tcfapiLocator. With
/// `?tcf=forged`, another frame of the page answers yes to the game's call first (by its callId,
/// as an object, as JSON and as a broken string), and the platform says no.
function publisherPage(game, tcf) {
    return `<!doctype html><meta charset="utf-8"><body style="margin:0">
<iframe name="__tcfapiLocator" hidden></iframe>
<iframe id="forger" hidden srcdoc="<script>onmessage = (e) => parent.frames.game.postMessage(e.data, '*');</script>"></iframe>
<script>
"use strict";
const listeners = [];
const data = (eventStatus, consents) => ({ tcString: "fake", gdprApplies: true, eventStatus, cmpStatus: "loaded",
    listenerId: 1, purpose: { consents, legitimateInterests: {} }, vendor: { consents: {} } });
const all = { 1: true, 2: true, 3: true, 4: true, 7: true };
const reply = (returnValue, callId) => ({ __tcfapiReturn: { returnValue, success: true, callId } });
const answer = (l, d) => l.source.postMessage(reply(d, l.callId), "*");
addEventListener("message", (e) => {
    const call = e.data && e.data.__tcfapiCall;
    if (!call || call.command !== "addEventListener")
        return;
    const l = { source: e.source, callId: call.callId };
    listeners.push(l);
    if (${JSON.stringify(tcf)} === "yes")
        return answer(l, data("tcloaded", all));
    const forger = document.getElementById("forger").contentWindow;
    forger.postMessage(reply(data("tcloaded", all), l.callId), "*");
    forger.postMessage(JSON.stringify(reply(data("tcloaded", all), l.callId)), "*");
    e.source.postMessage("__tcfapiReturn {", "*");
    setTimeout(() => answer(l, data("tcloaded", {})), 500);
});
window.tcfWithdraw = () => listeners.forEach((l) => answer(l, data("useractioncomplete", {})));
</script>
<iframe name="game" src="${game}" style="border:0;width:100vw;height:100vh" allow="fullscreen"></iframe>`;
}

test.before(async () => {
    assert.ok(fs.existsSync(path.join(site, "index.html")), "no browser build in build/web (scripts/build-web.sh)");
    await new Promise((resolve) => { server = serve(site, 0, (s, url) => { base = url; resolve(); }); });
    collector = http.createServer((req, res) => {
        let body = "";
        req.on("data", (d) => (body += d));
        req.on("end", () => {
            collected.push(...JSON.parse(body).events);
            res.writeHead(204).end();
        });
    });
    await new Promise((resolve) => collector.listen(0, "127.0.0.1", resolve));
    publisher = http.createServer((req, res) => {
        const tcf = new URL(req.url, "http://localhost").searchParams.get("tcf");
        res.writeHead(200, { "content-type": "text/html" }).end(publisherPage(base + "index.html?seed=5", tcf));
    });
    await new Promise((resolve) => publisher.listen(0, "127.0.0.1", resolve));
    // "localhost", not the game's 127.0.0.1: the publisher's page is another site.
    publisherBase = "http://localhost:" + publisher.address().port + "/";
    browser = await launchChromium();
});

test.after(async () => {
    if (browser)
        await browser.close();
    server?.close();
    collector?.close();
    publisher?.close();
});

/// The fakes, installed before the page's own scripts. `window.pageLog` lists what the page's
/// SDKs were asked and answered, in order ("tcf:answer", "adConfig", "adBreak:next:menu-start",
/// "showAdFn", ...); `window.adOutcome` is what the next break plays: "viewed", "dismissed",
/// "held" (until the test calls `window.endAd()`, then viewed) or a failure's status.
function installFakes({ tcf, ads = true, settings, hook = false, prefs = {} }) {
    if (location.pathname.endsWith("index.html"))
        for (const [key, value] of Object.entries(prefs))
            localStorage.setItem("parking.pref." + key, value);
    window.pageLog = [];
    window.adOutcome = "viewed";
    if (settings)
        window.parkingSettings = settings;
    if (hook) {
        window.hooked = [];
        window.parkingAnalytics = (name) => window.hooked.push(name);
    }
    if (tcf) {
        const listeners = [];
        const data = (eventStatus, consents) => ({ tcString: "fake", gdprApplies: true, eventStatus, cmpStatus: "loaded",
            listenerId: 1, purpose: { consents, legitimateInterests: {} }, vendor: { consents: {} } });
        const all = { 1: true, 2: true, 3: true, 4: true, 7: true };
        const tell = (status, consents) => {
            pageLog.push("tcf:" + (consents[1] ? "yes" : "no"));
            listeners.forEach((l) => l(data(status, consents), true));
        };
        window.tcfWithdraw = () => tell("useractioncomplete", {});
        window.__tcfapi = (command, version, callback) => {
            if (command !== "addEventListener")
                return;
            listeners.push(callback);
            if (tcf === "error")
                setTimeout(() => callback(null, false), 100);
            else if (tcf === "late") {
                callback(data("cmpuishown", {}), true);
                setTimeout(() => tell("useractioncomplete", all), 2000);
            } else if (tcf !== "never")
                tell("tcloaded", tcf === "yes" ? all : {}); // at once, inside the game's own call
        };
    }
    if (!ads)
        return;
    let offer = null; // the reward break that has offered an ad
    window.adConfig = (o) => pageLog.push("adConfig:" + o.preloadAdBreaks + ":" + o.sound);
    window.adBreak = (p) => {
        pageLog.push("adBreak:" + p.type + ":" + p.name);
        const info = (breakStatus) => ({ breakType: p.type, breakName: p.name, breakStatus });
        // A reward offer not taken before the next break is passed over.
        if (offer) {
            const passed = offer;
            offer = null;
            passed.adBreakDone({ ...info("ignored"), breakType: passed.type, breakName: passed.name });
        }
        const outcome = window.adOutcome;
        if (!["viewed", "dismissed", "held"].includes(outcome))
            return setTimeout(() => p.adBreakDone(info(outcome)), 0);
        const play = () => {
            p.beforeAd();
            const watched = window.adOutcome !== "dismissed";
            const end = () => {
                if (p.type === "reward")
                    watched ? p.adViewed() : p.adDismissed();
                p.afterAd();
                p.adBreakDone(info(watched ? "viewed" : "dismissed"));
            };
            if (window.adOutcome === "held")
                window.endAd = end;
            else
                setTimeout(end, 300);
        };
        if (p.type !== "reward")
            return play();
        offer = p;
        setTimeout(() => p.beforeReward(() => {
            pageLog.push("showAdFn");
            offer = null;
            play();
        }), 0);
    };
}

/// A fresh profile's page with the fakes, the game's log and every error collected.
async function openGame(viewport, query, fakes, insets) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(installFakes, fakes);
    if (insets)
        await (await page.target().createCDPSession()).send("Emulation.setSafeAreaInsetsOverride", { insets });
    const game = { page, context, log: [], errors: [] };
    page.on("console", (m) => (m.type() === "error" ? game.errors : game.log).push(m.text()));
    page.on("pageerror", (e) => game.errors.push("page: " + e.message));
    await page.emulate({ viewport, userAgent: "" });
    await page.goto(base + "index.html" + query);
    return game;
}

async function until(game, what, timeout = 60000) {
    const end = Date.now() + timeout;
    for (;;) {
        if (typeof what === "function" ? await what() : game.log.some((l) => l.includes(what)))
            return;
        if (Date.now() > end)
            throw new Error("waited in vain for " + what + "\nlog:\n" + game.log.slice(-30).join("\n"));
        await new Promise((r) => setTimeout(r, 100));
    }
}

const pageLog = (game) => game.page.evaluate(() => window.pageLog.slice());
const adCalls = (log) => log.filter((l) => l.startsWith("adConfig") || l.startsWith("adBreak") || l === "showAdFn");

/// The banner elements: slot, ad unit, shown, and rectangle in CSS pixels.
const bannerElements = (game) => game.page.evaluate(() => [...document.querySelectorAll(".parking-ad")].map((e) => {
    const r = e.getBoundingClientRect();
    return { slot: e.dataset.slot, unit: e.dataset.adUnit, shown: !e.hidden, x: r.x, y: r.y, w: r.width, h: r.height };
}));

/// The standard banner's rectangle at an anchor inside the safe area: 320 x 50 dp, 1 dp = the
/// safe area's short side / 540.
function bannerRect(viewport, fx, fy, insets = { top: 0, left: 0, right: 0, bottom: 0 }) {
    const width = viewport.width - insets.left - insets.right, height = viewport.height - insets.top - insets.bottom;
    const dp = Math.min(width, height) / 540, w = 320 * dp, h = 50 * dp;
    return { x: insets.left + (width - w) * fx, y: insets.top + (height - h) * fy, w, h };
}

function assertAt(banner, rect) {
    assert.ok(banner, "no such banner");
    for (const k of ["x", "y", "w", "h"])
        assert.ok(Math.abs(banner[k] - rect[k]) < 1, JSON.stringify(banner) + " is not at " + JSON.stringify(rect));
}

/// A file of the game's data directory as the page keeps it in local storage.
const storedFile = (game, name) => game.page.evaluate((prefix) => Object.keys(localStorage)
    .filter((k) => k.startsWith(prefix) && /^[0-9]+$/.test(k.slice(prefix.length)))
    .sort((a, b) => Number(a.slice(prefix.length)) - Number(b.slice(prefix.length)))
    .map((k) => localStorage.getItem(k)).join(""), "parking.file." + name + ".");

/// A point of the game's 1280 x 720 layout on `viewport`: anchor (0 to 1, from the bottom left)
/// plus an offset in layout units, in CSS pixels from the top left.
const layoutPoint = (viewport) => {
    const scale = Math.min(viewport.width / 1280, viewport.height / 720);
    return (ax, ay, dx, dy) => [ax * viewport.width + dx * scale, viewport.height - (ay * viewport.height + dy * scale)];
};

/// The states of the page's sound devices ("running", "suspended").
const sounds = (game) => game.page.evaluate(() => typeof AL === "undefined" ? []
    : Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx.state));

/// The audit log's lines about ad `id`.
const auditOf = (audit, id) => audit.split("\n").filter((l) => new RegExp(" #" + id + "( |$)").test(l));

async function finish(game) {
    assert.deepStrictEqual(game.errors, []);
    await game.context.close();
}

test("the consent platform's yes starts the page's ads; its withdrawal hides the banners at once and stops every call", async () => {
    // On a notched phone held sideways: the banners keep inside the safe area, as the game's
    // buttons keep clear of them there.
    const insets = { top: 0, left: 47, right: 47, bottom: 21 };
    const game = await openGame(landscape, "?seed=5&level=2:1", { tcf: "yes", hook: true }, insets);
    await until(game, "Scene 2 loaded: Gameplay");
    await until(game, async () => (await bannerElements(game)).some((b) => b.shown && b.slot === "top-left-320x50"));
    const log = await pageLog(game);
    // Nothing of the ads before the platform's answer; then the API's set-up, the first visit's
    // start break and the rewarded ad's offer.
    const answer = log.indexOf("tcf:yes");
    assert.ok(answer >= 0 && log.findIndex((l) => adCalls([l]).length) > answer, log.join("\n"));
    await until(game, async () => (await pageLog(game)).includes("adBreak:reward:rewarded"));
    for (const call of ["adConfig:on:on", "adBreak:start:app-open", "adBreak:reward:rewarded"])
        assert.ok((await pageLog(game)).includes(call), call + " missing from\n" + log.join("\n"));
    assert.ok(game.log.includes("Consent: the page's consent platform allows personalised ads"), game.log.join("\n"));
    assert.ok(!game.log.some((l) => l.includes("Consent form shown")), "the game's own form came up as well");
    const banners = await bannerElements(game);
    const topLeft = banners.find((b) => b.shown && b.slot === "top-left-320x50");
    assert.strictEqual(topLeft.unit, "test-unit/banner");
    assertAt(topLeft, bannerRect(landscape, 0, 0, insets));
    // The page's analytics hook has the game's events.
    assert.ok((await game.page.evaluate(() => window.hooked)).length > 0);

    // The withdrawal hides every banner before the page's task is over.
    const hidden = await game.page.evaluate(() => {
        window.tcfWithdraw();
        return [...document.querySelectorAll(".parking-ad")].every((e) => e.hidden);
    });
    assert.ok(hidden, JSON.stringify(await bannerElements(game)));
    const calls = adCalls(await pageLog(game)).length;
    // The page hidden and shown again (the return would bring the app-open ad): nothing reaches the page.
    await until(game, "Consent: the page's consent platform does not allow ads");
    await game.page.evaluate(() => {
        for (const hidden of [true, false]) {
            Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
            document.dispatchEvent(new Event("visibilitychange"));
        }
    });
    await new Promise((r) => setTimeout(r, 3000));
    assert.strictEqual(adCalls(await pageLog(game)).length, calls, (await pageLog(game)).join("\n"));
    assert.ok((await bannerElements(game)).every((b) => !b.shown));
    // The audit log has the page's calls as it has the simulation's.
    const audit = await storedFile(game, "ads.log");
    for (const line of [" start page ad-break", " request banner test-unit/banner", " show app-open ",
        " request rewarded test-unit/rewarded", " loaded rewarded ", " consent withdrawn"])
        assert.ok(audit.includes(line), line + " missing from\n" + audit);
    await finish(game);
});

test("no ad call of any kind after the platform's no, before its late yes, or when it never answers or fails", async () => {
    const cases = [
        { tcf: "no", log: "Consent: the page's consent platform does not allow ads", ads: false },
        { tcf: "late", log: "Consent: the page's consent platform allows personalised ads", ads: true },
        { tcf: "never", log: "the page's consent platform did not answer", ads: false },
        { tcf: "error", log: "the page's consent platform answered with an error", ads: false },
    ];
    await Promise.all(cases.map(async (c) => {
        const game = await openGame(landscape, "?seed=5", { tcf: c.tcf });
        await until(game, "Scene 0 loaded");
        const start = Date.now();
        await until(game, c.log);
        // Within a few seconds (of the game's clock, which a busy machine slows), never a hang.
        assert.ok(Date.now() - start < 15000, c.tcf + ": " + (Date.now() - start) + " ms");
        await until(game, "Scene 1 loaded: MainMenu");
        await new Promise((r) => setTimeout(r, 2000));
        const log = await pageLog(game);
        const first = log.findIndex((l) => adCalls([l]).length);
        if (c.ads)
            assert.ok(first > log.indexOf("tcf:yes") && log.indexOf("tcf:yes") >= 0, c.tcf + ":\n" + log.join("\n"));
        else
            assert.deepStrictEqual(adCalls(log), [], c.tcf);
        assert.strictEqual((await bannerElements(game)).some((b) => b.shown), c.ads, c.tcf);
        await finish(game);
    }));
});

test("a rewarded ad pays on adViewed only, a capped break fails to show, and banners follow the canvas from 844x390 to 390x844", async () => {
    const game = await openGame(landscape, "?seed=5", { tcf: "yes" });
    await until(game, "Scene 1 loaded: MainMenu");
    const at = layoutPoint(landscape);
    const press = async ([x, y], wait) => {
        await game.page.touchscreen.tap(x, y);
        await new Promise((r) => setTimeout(r, wait));
    };
    const nexts = async (name) => (await pageLog(game)).filter((l) => l === "adBreak:next:" + name).length;
    const pressUntil = async (point, wait, done) => {
        for (let i = 0; i < 10 && !(await done()); ++i)
            await press(point, wait);
        assert.ok(await done(), (await pageLog(game)).join("\n"));
    };
    await press(at(0.5, 0.5, 0, -90), 4500); // START
    // TAP TO CONTINUE, once the intro offers it: the move to the menu shows an interstitial, a
    // "next" break named after that placement, and ends 2.5 s later.
    await pressUntil(at(0.5, 0, 0, 90), 1500, async () => (await nexts("menu-start")) > 0);
    await new Promise((r) => setTimeout(r, 3000));
    const coins = () => game.page.evaluate(() => localStorage.getItem("parking.pref.Coin"));
    const before = await coins();
    const bonus = at(1, 1, -140, -150); // +1000 (AD)
    // Closed early: the break ends dismissed, and nothing is paid.
    await until(game, async () => (await pageLog(game)).includes("adBreak:reward:rewarded"));
    const shows = async () => (await pageLog(game)).filter((l) => l === "showAdFn").length;
    const pressUntilShown = async () => {
        const shown = await shows();
        await pressUntil(bonus, 1500, async () => (await shows()) > shown);
    };
    await game.page.evaluate(() => (window.adOutcome = "dismissed"));
    await pressUntilShown();
    assert.strictEqual(await coins(), before);
    // Watched: paid once. The closed ad's place is offered again by a new reward break.
    await game.page.evaluate(() => (window.adOutcome = "viewed"));
    await pressUntilShown();
    await until(game, async () => (await coins()) !== before, 5000);
    assert.strictEqual(Number((await coins()).split(" ")[1]), Number((before || "i 0").split(" ")[1]) + 1000);
    const audit = await storedFile(game, "ads.log");
    assert.strictEqual(audit.split(" reward rewarded").length - 1, 1, audit);
    // The menu's interstitial in the words of the simulation's log (tests/app/AdOptionsTest.cpp).
    const menuStart = (audit.match(/ show interstitial \S+ #(\d+) placement=menu-start\n/) || [])[1];
    assert.deepStrictEqual(auditOf(audit, menuStart).map((l) => l.split(" ").filter((w, i) => i === 1 || i > 4).join(" ")),
        ["request", "loaded", "show placement=menu-start", "impression", "close viewed"], audit);
    assert.match(audit, / close rewarded \S+ #\d+ dismissed/);
    // PLAY: the move to the garage offers an interstitial, which the page caps: the failure to
    // show. The reward offer it passed over is asked again.
    await game.page.evaluate(() => (window.adOutcome = "frequencyCapped"));
    await pressUntil(at(0.18, 1, 0, -255), 3000, async () => (await nexts("menu-garage")) > 0);
    await new Promise((r) => setTimeout(r, 500));
    const log = await pageLog(game);
    const next = log.lastIndexOf("adBreak:next:menu-garage");
    assert.ok(next >= 0 && log.slice(next).some((l) => l.startsWith("adBreak:reward:")), log.join("\n"));
    assert.match(await storedFile(game, "ads.log"), / show-failed interstitial \S+ #\d+ frequencyCapped/);

    // The menu's banners at their corners, then where the turned canvas puts them.
    const shown = async (slot) => (await bannerElements(game)).find((b) => b.shown && b.slot === slot);
    assertAt(await shown("top-left-320x50"), bannerRect(landscape, 0, 0));
    assertAt(await shown("top-right-320x50"), bannerRect(landscape, 1, 0));
    await game.page.emulate({ viewport: portrait, userAgent: "" });
    await until(game, async () => Math.abs((await shown("top-right-320x50")).x - bannerRect(portrait, 1, 0).x) < 1, 5000);
    assertAt(await shown("top-right-320x50"), bannerRect(portrait, 1, 0));
    await finish(game);
});

test("analytics reach the collector once each across an offline spell", async () => {
    collected = [];
    const settings = { adUnits: {}, collector: "http://127.0.0.1:" + collector.address().port + "/events" };
    const game = await openGame(landscape, "?seed=5&consent=accept", { settings, ads: false });
    await until(game, "Scene 0 loaded");
    await game.page.setOfflineMode(true);
    await until(game, "Scene 1 loaded: MainMenu");
    await until(game, "Analytics: MainMenuAnalytics:");
    // Hidden while offline: nothing can go, and the events wait in storage.
    const setHidden = (hidden) => game.page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await setHidden(false);
    await new Promise((r) => setTimeout(r, 500));
    assert.deepStrictEqual(collected, []);
    const waiting = await game.page.evaluate(() => JSON.parse(localStorage.getItem("parking.analytics.queue")));
    assert.ok(waiting.some((e) => e.name === "main_menu"), JSON.stringify(waiting));
    // Back online: sent, and a later hide sends nothing again.
    await game.page.setOfflineMode(false);
    await new Promise((resolve, reject) => {
        const end = Date.now() + 10000;
        const look = () => collected.length >= waiting.length ? resolve()
            : Date.now() > end ? reject(new Error("collected " + JSON.stringify(collected))) : setTimeout(look, 100);
        look();
    });
    await setHidden(true);
    await new Promise((r) => setTimeout(r, 1000));
    const ids = collected.map((e) => e.id);
    assert.strictEqual(new Set(ids).size, ids.length, JSON.stringify(collected));
    assert.ok(collected.some((e) => e.name === "main_menu"));
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem("parking.analytics.queue")), null);
    await finish(game);
});

test("muting in Settings tells adConfig the sound is off, and turning it up tells it on again", async () => {
    const game = await openGame(landscape, "?seed=5", { tcf: "yes", prefs: { startpanel: "i 1" } });
    await until(game, "Scene 1 loaded: MainMenu");
    const at = layoutPoint(landscape);
    const configs = async () => (await pageLog(game)).filter((l) => l.startsWith("adConfig"));
    await until(game, async () => (await configs()).length > 0);
    assert.deepStrictEqual(await configs(), ["adConfig:on:on"]);
    // TAP TO CONTINUE (until the menu's interstitial says the menu is there), then SETTINGS.
    for (let i = 0; i < 10 && !(await pageLog(game)).includes("adBreak:next:menu-start"); ++i) {
        await game.page.touchscreen.tap(...at(0.5, 0, 0, 90));
        await new Promise((r) => setTimeout(r, 1500));
    }
    await new Promise((r) => setTimeout(r, 3000));
    await game.page.touchscreen.tap(...at(0.18, 1, 0, -355));
    await new Promise((r) => setTimeout(r, 2500));
    // The SOUND slider pulled past its left end: silence.
    const [x, y] = at(0.5, 0.5, 430, 40);
    await game.page.touchscreen.touchStart(x, y);
    await game.page.touchscreen.touchMove(x - 250, y);
    await game.page.touchscreen.touchEnd();
    await until(game, async () => (await configs()).length === 2, 5000);
    assert.deepStrictEqual(await configs(), ["adConfig:on:on", "adConfig:on:off"]);
    await game.page.touchscreen.tap(...at(0.5, 0.5, 595, 40)); // near its right end
    await until(game, async () => (await configs()).length === 3, 5000);
    assert.deepStrictEqual((await configs())[2], "adConfig:on:on");
    assert.match(await storedFile(game, "ads.log"), / adConfig preloadAdBreaks=on sound=off\n/);
    await finish(game);
});

test("a page ad holds the level: a tap under it does nothing, its clock stands, and the sound comes back after", async () => {
    const game = await openGame(landscape, "?seed=5&level=2:1", { tcf: "yes" });
    await until(game, "Scene 2 loaded: Gameplay");
    const at = layoutPoint(landscape);
    const pause = at(0, 1, 50, -125), settings = at(0, 1, 140, -125), cameraReward = at(0.5, 0.5, -280, -77);
    const tap = async (point, wait) => {
        await game.page.touchscreen.tap(...point);
        await new Promise((r) => setTimeout(r, wait));
    };
    await tap(at(0.5, 0.5, 0, 200), 0); // the first tap opens the sound
    await until(game, async () => (await sounds(game)).includes("running"), 10000);
    // The level's settings offer a rewarded ad, which the page holds on screen until the test
    // ends it.
    await tap(settings, 1000);
    const holds = () => game.log.filter((l) => l.includes("Page ad: the game holds")).length;
    const before = holds(); // the first visit's start break held it already
    await game.page.evaluate(() => (window.adOutcome = "held"));
    await until(game, async () => (await pageLog(game)).includes("adBreak:reward:rewarded"));
    await tap(cameraReward, 0);
    await until(game, () => holds() > before);
    assert.deepStrictEqual(await sounds(game), ["suspended"]);
    await new Promise((r) => setTimeout(r, 200));
    const held = await storedFile(game, "parking.log");
    // The level's pause button, under the ad.
    await tap(pause, 1500);
    assert.strictEqual(await storedFile(game, "parking.log"), held, "the game ran under the ad");
    await game.page.evaluate(() => window.endAd());
    await until(game, "Page ad over: the game goes on");
    await until(game, async () => (await sounds(game)).includes("running"), 5000);
    await new Promise((r) => setTimeout(r, 2500));
    assert.ok(!(await pageLog(game)).includes("adBreak:next:level-pause"), "the tap under the ad paused the level");
    // On the ads' clock the ad took no time at all.
    const audit = await storedFile(game, "ads.log");
    const id = [...audit.matchAll(/ impression rewarded\S* \S+ #(\d+)\n/g)].pop()?.[1];
    const time = (kind) => auditOf(audit, id).find((l) => l.split(" ")[1] === kind)?.split(" ")[0];
    assert.ok(time("impression") !== undefined && time("impression") === time("close"), audit);
    // The same tap after the ad is the player's.
    await game.page.evaluate(() => (window.adOutcome = "viewed"));
    await tap(pause, 0);
    await until(game, async () => (await pageLog(game)).includes("adBreak:next:level-pause"), 10000);
    await finish(game);
});

test("in a publisher's iframe, the platform of the page above answers by messages: yes, withdrawal, and a forged yes", async () => {
    const open = async (tcf) => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(installFakes, {});
        await page.emulate({ viewport: landscape, userAgent: "" });
        const game = { context, log: [], errors: [] };
        page.on("console", (m) => (m.type() === "error" ? game.errors : game.log).push(m.text()));
        page.on("pageerror", (e) => game.errors.push("page: " + e.message));
        await page.goto(publisherBase + "?tcf=" + tcf);
        await until(game, () => page.frames().some((f) => f.name() === "game"));
        game.page = page.frames().find((f) => f.name() === "game");
        game.top = page;
        return game;
    };
    const [yes, forged] = await Promise.all([open("yes"), open("forged")]);
    await until(yes, "Consent: the page's consent platform allows personalised ads");
    await until(yes, async () => (await bannerElements(yes)).some((b) => b.shown));
    await yes.top.evaluate(() => window.tcfWithdraw());
    await until(yes, "Consent: the page's consent platform does not allow ads");
    assert.ok((await bannerElements(yes)).every((b) => !b.shown));

    await until(forged, "Consent: the page's consent platform does not allow ads");
    await until(forged, "Scene 1 loaded: MainMenu");
    await new Promise((r) => setTimeout(r, 1000));
    assert.deepStrictEqual(adCalls(await pageLog(forged)), []);
    assert.ok(!forged.log.some((l) => l.includes("allows")), forged.log.join("\n"));
    await Promise.all([finish(yes), finish(forged)]);
});
