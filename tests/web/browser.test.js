// The browser build played in Debian's chromium, headless, with WebGL 2 on its software
// renderer, on phone-sized touch screens at pixel ratio 3. Every test fails on a page error or
// a console error. Screenshots go to a temporary folder, or to PARKING_SCREENSHOT_DIR when set
// (scripts/refresh-screenshots.sh refreshes the README's pictures that way).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launchChromium, launchChromiumWindow } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");
const { pngData, distinctBytes } = require("./picture.js");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web");
const shots = process.env.PARKING_SCREENSHOT_DIR
    ? path.resolve(process.env.PARKING_SCREENSHOT_DIR)
    : path.join(require("os").tmpdir(), "parking-web-shots-" + process.pid);
const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };

let server, base, browser;

test.before(async () => {
    assert.ok(fs.existsSync(path.join(site, "index.html")), "no browser build in build/web (scripts/build-web.sh)");
    await new Promise((resolve) => { server = serve(site, 0, (s, url) => { base = url; resolve(); }); });
    browser = await launchChromium();
});

test.after(async () => {
    if (browser)
        await browser.close();
    if (server)
        server.close();
});

// A test that fails leaves its page open: closed after it, so that it does not go on taking
// the cores from the tests after it.
const open = new Set();
test.afterEach(async () => {
    for (const context of open)
        await context.close();
    open.clear();
});

/// A new profile and its first page. Chromium now and then drops the session of a profile that
/// another test just closed ("Session with given id not found"): that is tried again, a moment
/// later, and anything else fails the test.
async function freshPage(from = browser) {
    for (let attempt = 1; ; ++attempt) {
        let context;
        try {
            context = await from.createBrowserContext();
            open.add(context);
            return { context, page: await context.newPage() };
        } catch (e) {
            if (context) {
                open.delete(context);
                await context.close().catch(() => {});
            }
            if (attempt === 3 || !/Session with given id not found/.test(String(e.message)))
                throw e;
            await new Promise((r) => setTimeout(r, 500));
        }
    }
}

/// A fresh profile's page on `viewport` (null: the window's own size), with the game's log and
/// every error collected; `prepare(page)` runs before the page loads.
async function openGame(viewport, query = "", prepare = async () => {}, from = browser) {
    const { context, page } = await freshPage(from);
    await prepare(page);
    return openPage(context, page, viewport, query);
}

/// A second tab of `game`'s profile.
async function openTab(game, viewport, query) {
    return openPage(game.context, await game.context.newPage(), viewport, query);
}

async function openPage(context, page, viewport, query) {
    const game = { page, context, log: [], errors: [] };
    page.on("console", (m) => {
        if (m.type() === "error")
            game.errors.push("console: " + m.text());
        else
            game.log.push(m.text());
    });
    page.on("pageerror", (e) => game.errors.push("page: " + e.message));
    if (viewport)
        await page.emulate({ viewport, userAgent: "" });
    await page.goto(base + "index.html" + query);
    return game;
}

async function until(game, what, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
        const hit = typeof what === "function" ? await what() : game.log.some((l) => l.includes(what));
        if (hit)
            return;
        if (Date.now() > end)
            throw new Error("waited in vain for " + what + "\nlog:\n" + game.log.slice(-30).join("\n"));
        await new Promise((r) => setTimeout(r, 100));
    }
}

async function tap(game, x, y) {
    await game.page.touchscreen.tap(x, y);
}

/// Taps the consent form's accept button (right half of the form, near its foot).
async function acceptConsent(game, viewport) {
    await until(game, "Scene 0 loaded", 60000);
    // The form comes up a moment after the first scene; tap until the menu loads.
    for (let i = 0; i < 20 && !game.log.some((l) => l.includes("Scene 1 loaded: MainMenu")); ++i) {
        await new Promise((r) => setTimeout(r, 1000));
        await tap(game, viewport.width * 0.6, viewport.height * 0.685);
    }
    await until(game, "Scene 1 loaded: MainMenu");
}

function finish(game) {
    assert.deepStrictEqual(game.errors, []);
    open.delete(game.context);
    return game.context.close();
}

/// Writes a screenshot (as `name` in the pictures' folder when named) and checks that it is not
/// one colour.
async function screenshot(game, name) {
    const data = await game.page.screenshot({ type: "png" });
    if (name) {
        fs.mkdirSync(shots, { recursive: true });
        fs.writeFileSync(path.join(shots, name), data);
    }
    // Pixels from the PNG's data: many distinct bytes mean a picture, not a blank canvas.
    const distinct = distinctBytes(data);
    assert.ok(distinct > 40, (name || "the picture") + " looks blank (" + distinct + " distinct byte values)");
}


test("the consent form answered with a tap, the menu on a landscape phone", async () => {
    const game = await openGame(landscape, "?ads=test&seed=5");
    await acceptConsent(game, landscape);
    // Taps asked for fullscreen as a gesture the browser accepts: none was refused.
    assert.ok(await game.page.evaluate(() => document.fullscreenElement !== null));
    assert.ok(!game.log.some((l) => l.includes("requestFullscreen")), game.log.join("\n"));
    await new Promise((r) => setTimeout(r, 4000));
    await screenshot(game);
    await finish(game);
});

test("by taps from the consent form through the menu, garage, mode and level panels into a car-parking level", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5");
    await acceptConsent(game, landscape);
    // The menu's widgets sit in a 1280x720 frame scaled to fit the screen (here by its height);
    // `at` takes an anchor on the screen (0..1, from the foot) and an offset in that frame.
    const scale = Math.min(landscape.width / 1280, landscape.height / 720);
    const at = (ax, ay, dx, dy) => ({ x: ax * landscape.width + dx * scale, y: landscape.height - (ay * landscape.height + dy * scale) });
    const press = async (p, wait) => {
        await tap(game, p.x, p.y);
        await new Promise((r) => setTimeout(r, wait));
    };
    // Each wait is the move's own sequence and a margin: a tap during a move would land on the
    // screen it leaves.
    await press(at(0.5, 0.5, 0, -90), 4500); // START on the first visit's start panel
    await press(at(0.5, 0, 0, 90), 6500); // TAP TO CONTINUE under the intro
    await screenshot(game, "web-menu.png");
    await press(at(0.18, 1, 0, -255), 7500); // PLAY: to the garage
    await press(at(0.5, 0, 0, 140), 7500); // SELECT the first vehicle: to the modes
    await tapUntilLogged(game, ...Object.values(at(0.5, 0.5, 0, 0)), "SelectModeAnalytics:Car_Parking", 3);
    await new Promise((r) => setTimeout(r, 7500));
    await tapUntilLogged(game, ...Object.values(at(0.5, 0.5, -440, 20)), "SelectLevelAnalytics:1", 3);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    await finish(game);
});

test("a car-parking level from the query string, drawn on a landscape phone", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    // Inside the opening fly-over of the bay: the level's clock never runs ahead of the page's,
    // so this is before the black cover that ends it (from 6 s).
    await new Promise((r) => setTimeout(r, 3000));
    await screenshot(game, "web-level.png");
    await finish(game);
});

test("a world's level from its packaged file, and the day's level, from the query string", async () => {
    for (const id of ["garage:6", "harbour:12", "daily:2027-01-04"]) {
        const game = await openGame(landscape, "?ads=off&seed=5&level=" + id);
        await acceptConsent(game, landscape);
        await until(game, "Scene 2 loaded: Gameplay", 60000);
        await new Promise((r) => setTimeout(r, 3000));
        assert.deepStrictEqual(game.log.filter((l) => l.includes("Level file skipped") || l.includes("Level not loaded")), []);
        await screenshot(game, null);
        await finish(game);
    }
});

/// Puts fingers on the screen through the browser's own touch input: `points` are all the
/// fingers down after the event ({x, y, id} in CSS pixels).
async function touch(game, type, points) {
    game.cdp = game.cdp || (await game.page.target().createCDPSession());
    await game.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

test("two fingers drive the car: one holds the gas while the other steers it into a hit", async () => {
    // Car-parking level 3: a corridor of cones from 15 m ahead of the start.
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:3");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    // The driving controls sit in a 1280x720 frame scaled to the screen's height, centred.
    const scale = landscape.height / 720, left = landscape.width / 2 - 640 * scale;
    const at = (x, y) => ({ x: left + x * scale, y: landscape.height - y * scale });
    const gas = at(1170, 130), right = at(280, 110);
    const logged = (text) => game.log.find((l) => l.includes(text));
    // START, then FASTEN BELT, at the same place once the opening camera has run, until the
    // level hands the car to the player.
    for (const end = Date.now() + 180000; !logged("Level started") && Date.now() < end;) {
        await tap(game, landscape.width / 2, landscape.height / 2 + 120 * scale);
        await new Promise((r) => setTimeout(r, 700));
    }
    await until(game, "Level started: mode 2 level 3");
    const started = logged("Level started");
    const from = ground(started, "player's at"), facing = ground(started, "facing");
    const standing = await pixels(game);
    // The gas finger first, straight on into the corridor; then the steering finger as well,
    // which only turns the car if the second finger counts while the first holds the gas.
    await touch(game, "touchStart", [{ ...gas, id: 1 }]);
    const ahead = (p) => (p.x - from.x) * facing.x + (p.z - from.z) * facing.z;
    const aside = (p) => (p.x - from.x) * facing.z - (p.z - from.z) * facing.x;
    await until(game, async () => {
        const cars = (await storedFile(game, "parking.log")).split("\n").filter((l) => l.startsWith("Car at"));
        return cars.length > 0 && ahead(ground(cars[cars.length - 1], "Car at")) > 18;
    }, 30000);
    await touch(game, "touchStart", [{ ...gas, id: 1 }, { ...right, id: 2 }]);
    await until(game, "Hit: ", 30000);
    const moved = difference(standing, await pixels(game));
    await touch(game, "touchEnd", [{ ...right, id: 2 }]);
    await touch(game, "touchEnd", []);
    const hit = ground(logged("Hit: "), "the car at");
    // Forward along the way the car faced, then off to its right into the corridor's cones.
    assert.ok(logged("Hit: CorridorRight"), logged("Hit: "));
    assert.ok(ahead(hit) > 18 && aside(hit) > 1, "the car went from " + JSON.stringify(from) + " to " + JSON.stringify(hit));
    // The camera follows the car: the picture changed as it drove.
    assert.ok(moved > 0.05, "the picture changed only " + moved);
    // A second after the fingers lift the game is still drawn.
    await new Promise((r) => setTimeout(r, 1000));
    await screenshot(game);
    await finish(game);
});

async function pixels(game) {
    return zlib.inflateSync(pngData(await game.page.screenshot({ type: "png" })));
}

/// The share of bytes that differ by more than a little between two pictures of one size
/// (filtered PNG rows: rough, but a still picture gives nearly none).
function difference(a, b) {
    let differ = 0;
    for (let i = 0; i < a.length; ++i)
        if (Math.abs(a[i] - b[i]) > 24)
            ++differ;
    return differ / a.length;
}

/// A file of the game's data directory as the page keeps it in local storage (its pieces in
/// order): parking.log holds the game's debug lines too, which the console never shows.
function storedFile(game, name) {
    return game.page.evaluate((prefix) => {
        const pieces = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith(prefix) && /^[0-9]+$/.test(key.slice(prefix.length)))
                pieces.push([Number(key.slice(prefix.length)), localStorage.getItem(key)]);
        }
        return pieces.sort((a, b) => a[0] - b[0]).map((p) => p[1]).join("");
    }, "parking.file." + name + ".");
}

/// Taps (at most `tries` times, a second apart) until the stored game log has `line`.
async function tapUntilLogged(game, x, y, line, tries = 10) {
    for (let i = 0; i < tries && !(await storedFile(game, "parking.log")).includes(line); ++i) {
        await tap(game, x, y);
        await new Promise((r) => setTimeout(r, 1000));
    }
    await until(game, async () => (await storedFile(game, "parking.log")).includes(line));
}

/// "x 1.25 z -3.50" in a log line as {x, z}.
function ground(line, after) {
    const m = line.slice(line.indexOf(after) + after.length).match(/x (-?[0-9.]+) z (-?[0-9.]+)/);
    assert.ok(m, "no position after '" + after + "' in: " + line);
    return { x: Number(m[1]), z: Number(m[2]) };
}

test("the zig-zag run on a portrait phone: a tap turns the vehicle at a corner, and the score goes up", async () => {
    // Seed 9 lays coins on the road right after the first corner.
    const game = await openGame(landscape, "?ads=off&seed=9&scene=3");
    await acceptConsent(game, landscape);
    // The run is portrait: on the landscape phone the turn screen asks for it, and the game waits.
    await until(game, "Turn screen shown: the game waits", 60000);
    await game.page.emulate({ viewport: portrait, userAgent: "" });
    await until(game, "Turn screen gone: the game goes on");
    await until(game, "Scene 3 loaded", 60000);
    const middle = [portrait.width / 2, portrait.height / 2];
    // A tap starts the run; the vehicle stops at the first corner with the turn instruction
    // (a fresh player), where a tap turns it.
    await tapUntilLogged(game, ...middle, "Zig-zag: run started");
    await until(game, async () => (await storedFile(game, "parking.log")).includes("Zig-zag: turn instruction shown"));
    await tapUntilLogged(game, ...middle, "Zig-zag: tap turns to heading 90", 3);
    await until(game, async () => /Zig-zag: score [1-9]/.test(await storedFile(game, "parking.log")), 15000);
    await screenshot(game, "web-zigzag.png");

    const lines = (await storedFile(game, "parking.log")).split("\n");
    const at = (text) => lines.findIndex((l) => l.includes(text));
    const firstCorner = ground(lines[at("Zig-zag: corner at")], "corner at");
    const turn = ground(lines[at("Zig-zag: tap turns to heading 90")], "heading 90");
    assert.ok(Math.abs(turn.x - firstCorner.x) < 0.5 && Math.abs(turn.z - firstCorner.z) < 0.5,
        "the tap came at " + JSON.stringify(turn) + ", the corner is at " + JSON.stringify(firstCorner));
    const turned = at("Zig-zag: heading 90 reached");
    assert.ok(turned > at("Zig-zag: tap turns to heading 90"), "the vehicle did not turn:\n" + lines.join("\n"));
    assert.ok(lines.findIndex((l) => /Zig-zag: score [1-9]/.test(l)) > turned, "the score went up before the turn");
    await finish(game);
});

test("progress, the consent answer and the log survive a reload, and a reload with the network cut starts from the cache", async () => {
    const game = await openGame(landscape, "?ads=test&seed=5");
    await acceptConsent(game, landscape);
    await until(game, "Consent form answered: accepted");
    // What an earlier visit left, in the store's own format.
    await game.page.evaluate(() => localStorage.setItem("parking.pref.Coin", "i 4321"));
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await until(game, async () => (await storedFile(game, "consent.txt")) === "accepted\n");
    game.log.length = 0;
    await game.page.setOfflineMode(true);
    await game.page.reload();
    // The answer is remembered: the menu comes with no form and no tap.
    await until(game, "Scene 1 loaded: MainMenu", 60000);
    assert.ok(!game.log.some((l) => l.includes("Consent form")), game.log.join("\n"));
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem("parking.pref.Coin")), "i 4321");
    // The game's log goes on from the last visit's lines.
    const log = await storedFile(game, "parking.log");
    const answered = log.indexOf("Consent form answered: accepted");
    assert.ok(answered >= 0 && answered < log.lastIndexOf("Scene 1 loaded: MainMenu"), log);
    const ads = await storedFile(game, "ads.log");
    assert.strictEqual(ads.split(" start seed ").length - 1, 2, "the ad log of both visits:\n" + ads);
    await game.page.setOfflineMode(false);
    await finish(game);
});

test("the page hidden and shown runs pause and resume; the wrong orientation shows the turn screen", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5");
    await acceptConsent(game, landscape);
    const setHidden = (hidden) => game.page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await until(game, "Page hidden: application paused");
    await setHidden(false);
    await until(game, "Page shown: application resumed");

    await game.page.emulate({ viewport: portrait, userAgent: "" });
    await until(game, "Turn screen shown: the game waits");
    assert.ok(await game.page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"));
    await game.page.emulate({ viewport: landscape, userAgent: "" });
    await until(game, "Turn screen gone: the game goes on");
    await finish(game);
});

test("stored entries damaged by hand are kept aside and the game starts", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5");
    await acceptConsent(game, landscape);
    await game.page.evaluate(() => {
        localStorage.setItem("parking.pref.Coin", "i lots");
        localStorage.setItem("parking.file.consent.txt.0", "maybe\n");
        localStorage.setItem("parking.file.ads.log", "no piece number");
    });
    game.log.length = 0;
    await game.page.reload();
    // An answer the game did not write is kept aside, and the form asks again.
    await acceptConsent(game, landscape);
    const said = (text) => game.log.filter((l) => l.includes(text)).length;
    assert.strictEqual(said("'Coin' cannot be read; kept aside"), 1, game.log.join("\n"));
    assert.strictEqual(said("'parking.file.ads.log' cannot be read; kept aside"), 1, game.log.join("\n"));
    assert.strictEqual(said("is not one we wrote"), 1, game.log.join("\n"));
    assert.ok(game.log.includes("Consent form shown"), game.log.join("\n"));
    const items = await game.page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    assert.strictEqual(items["parking.broken.Coin"], "i lots");
    assert.strictEqual(items["parking.broken.file.ads.log"], "no piece number");
    const aside = Object.keys(items).filter((k) => k.startsWith("parking.file.consent.txt.broken-"));
    assert.ok(aside.length === 1 && items[aside[0]] === "maybe\n", JSON.stringify(items, null, 1));
    await until(game, async () => (await storedFile(game, "consent.txt")) === "accepted\n");
    await finish(game);
});

test("storage that is refused: the game plays on and says once that progress will not be kept", async () => {
    // As in some private modes: every write is refused.
    const game = await openGame(landscape, "?ads=off&seed=5", (page) =>
        page.evaluateOnNewDocument(() => {
            Storage.prototype.setItem = () => {
                throw new DOMException("refused", "QuotaExceededError");
            };
        }));
    await acceptConsent(game, landscape);
    await new Promise((r) => setTimeout(r, 500));
    assert.strictEqual(game.log.filter((l) => l.includes("progress will not be kept")).length, 1, game.log.join("\n"));
    await screenshot(game);
    await finish(game);
});

test("a bad option shows a clear message on the page", async () => {
    const game = await openGame(landscape, "?seed=banana");
    await until(game, () => game.page.evaluate(() => document.getElementById("message").textContent.includes("seed")));
    // The bad value is the page's error: expected here, and only here.
    assert.ok(game.errors.some((e) => e.includes("seed")), game.errors.join("\n"));
});

test("the first tap acts where it was, though fullscreen grows the page under it (a real window)", async (t) => {
    // Android's bars go as the first tap's fullscreen comes: the page grows a fifth taller.
    const screen = await launchChromiumWindow(844, 444);
    t.after(() => screen.close());
    for (const by of ["touch", "mouse"]) {
        const game = await openGame(null, "?ads=off&seed=5", async (page) => {
            if (by === "touch")
                await (await page.target().createCDPSession()).send("Emulation.setTouchEmulationEnabled",
                    { enabled: true, maxTouchPoints: 5 });
        }, screen.browser);
        await until(game, "Consent form shown", 60000);
        await new Promise((r) => setTimeout(r, 1500));
        const before = await game.page.evaluate(() => [innerWidth, innerHeight]);
        const accept = [before[0] * 0.6, before[1] * 0.685];
        await (by === "touch" ? game.page.touchscreen.tap(...accept) : game.page.mouse.click(...accept));
        await until(game, "Scene 1 loaded: MainMenu", 15000);
        const after = await game.page.evaluate(() => [innerWidth, innerHeight]);
        assert.ok(after[1] > before[1] * 1.1, by + ": the page did not grow: " + before + " to " + after);
        assert.strictEqual(game.log.filter((l) => l.includes("Consent form answered: accepted")).length, 1, by);
        await screenshot(game);
        await finish(game);
    }
});

test("the back button is Cancel: it pauses a level, and the page and the run stay", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    const address = game.page.url();
    for (let i = 1; i <= 2; ++i) {
        await game.page.goBack();
        await until(game, () => game.log.filter((l) => l.includes("Back button: Cancel")).length === i);
    }
    await until(game, async () => (await storedFile(game, "parking.log")).includes("LevelPauseAnalytics"));
    await new Promise((r) => setTimeout(r, 1000));
    assert.strictEqual(game.page.url(), address);
    assert.strictEqual(game.log.filter((l) => l.includes("Scene 2 loaded")).length, 1, game.log.join("\n"));
    await finish(game);
});

test("a lost GL context mid-level: the game holds, and once it is back the picture returns and moves on", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    await new Promise((r) => setTimeout(r, 1500));
    await game.page.evaluate(() => {
        window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
        window.loseContext.loseContext();
    });
    await until(game, "WebGL context lost: the game waits");
    const held = await storedFile(game, "parking.log");
    await new Promise((r) => setTimeout(r, 1000));
    // Nothing ran while it was gone: the fly-over is where it was.
    assert.strictEqual(await storedFile(game, "parking.log"), held);
    await game.page.evaluate(() => window.loseContext.restoreContext());
    await until(game, "WebGL context restored: the game goes on");
    await new Promise((r) => setTimeout(r, 500));
    const first = await pixels(game);
    await screenshot(game);
    // The opening fly-over goes on: the picture moves.
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok(difference(first, await pixels(game)) > 0.02, "the picture stands still after the restore");
    assert.strictEqual(game.log.filter((l) => l.includes("Scene 2 loaded")).length, 1, game.log.join("\n"));
    await finish(game);
});

test("two tabs: one plays, the other takes it over and buys; no coin is lost and none made", async () => {
    // The first visit of a player with 5000 coins, past the start panel.
    const first = await openGame(landscape, "?ads=off&seed=5", (page) => page.evaluateOnNewDocument(() => {
        if (location.pathname.endsWith("index.html") && !localStorage.getItem("parking.pref.Coin")) {
            localStorage.setItem("parking.pref.Coin", "i 5000");
            localStorage.setItem("parking.pref.startpanel", "i 1");
        }
    }));
    await acceptConsent(first, landscape);
    const second = await openTab(first, landscape, "?ads=off&seed=5");
    const shows = (game, text) => game.page.evaluate((t) => {
        const box = document.getElementById("elsewhere");
        return box !== null && box.textContent.includes(t);
    }, text);
    await until(second, () => shows(second, "open in another tab"));
    assert.ok(!second.log.some((l) => l.includes("Scene 0 loaded")), "the second tab started a game beside the first");
    await tap(second, landscape.width / 2, landscape.height / 2 + 30);
    await until(first, () => shows(first, "being played in another tab"));
    await acceptConsent(second, landscape).catch(() => {}); // the answer is stored: no form
    await until(second, "Scene 1 loaded: MainMenu", 60000);

    // The second tab buys the 3000-coin vehicle: continue, PLAY, the next vehicle, BUY.
    const scale = landscape.height / 720;
    const at = (ax, ay, dx, dy) => [ax * landscape.width + dx * scale, landscape.height - (ay * landscape.height + dy * scale)];
    await new Promise((r) => setTimeout(r, 3500));
    for (const [p, wait] of [[at(0.5, 0, 0, 90), 6500], [at(0.18, 1, 0, -255), 7500], [at(1, 0.5, -90, 40), 1500],
        [at(0.5, 0, 0, 140), 1500]]) {
        await tap(second, ...p);
        await new Promise((r) => setTimeout(r, wait));
    }
    const stored = (game) => game.page.evaluate(() => [localStorage.getItem("parking.pref.Coin"),
        localStorage.getItem("parking.pref.Truck1")]);
    await until(second, async () => (await stored(second))[0] === "i 2000");
    // The first tab, gone to the background and back, writes nothing of its stale 5000.
    for (const hidden of [true, false])
        await first.page.evaluate((h) => {
            Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
            document.dispatchEvent(new Event("visibilitychange"));
        }, hidden);
    await new Promise((r) => setTimeout(r, 1000));
    const bought = await stored(second);
    assert.strictEqual(bought[0], "i 2000");
    assert.ok(bought[1] !== null, "the vehicle was not stored as bought");
    // Taken back, the first tab plays on from what the second stored.
    first.log.length = 0;
    await first.page.bringToFront();
    await tap(first, landscape.width / 2, landscape.height / 2 + 30);
    await until(first, "Scene 1 loaded: MainMenu", 60000);
    await until(second, () => shows(second, "being played in another tab"));
    await new Promise((r) => setTimeout(r, 1000));
    assert.deepStrictEqual(await stored(first), bought);
    assert.deepStrictEqual(second.errors, []);
    await finish(first);
});

test("EXIT, then YES: the page says the tab can be closed, and Play on goes back to the menu", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5", (page) => page.evaluateOnNewDocument(() =>
        location.pathname.endsWith("index.html") && localStorage.setItem("parking.pref.startpanel", "i 1")));
    await acceptConsent(game, landscape);
    const scale = landscape.height / 720;
    const at = (ax, ay, dx, dy) => [ax * landscape.width + dx * scale, landscape.height - (ay * landscape.height + dy * scale)];
    const quitBox = () => game.page.evaluate(() => document.getElementById("quit") !== null);
    await new Promise((r) => setTimeout(r, 3500));
    await tap(game, ...at(0.5, 0, 0, 90)); // TAP TO CONTINUE
    await new Promise((r) => setTimeout(r, 6500));
    for (let round = 1; round <= 2; ++round) {
        await tap(game, ...at(0.18, 1, 0, -445)); // EXIT
        await new Promise((r) => setTimeout(r, 2500));
        await tap(game, ...at(0.5, 0.5, 100, -20)); // YES
        await until(game, quitBox);
        const box = await game.page.$("#quit button");
        const where = await box.boundingBox();
        await tap(game, where.x + where.width / 2, where.y + where.height / 2);
        await until(game, () => game.log.filter((l) => l.includes("Quit: played on")).length === round);
        assert.ok(!(await quitBox()));
        await new Promise((r) => setTimeout(r, 6500)); // the exit panel's way back to the menu
    }
    await finish(game);
});

test("a full storage: the logs give way, the progress is still saved", async () => {
    // A phone's nearly full storage: once the menu is up, a write that would take more than a
    // few more bytes is refused.
    const game = await openGame(landscape, "?ads=off&seed=5", (page) => page.evaluateOnNewDocument(() => {
        const write = Storage.prototype.setItem;
        const used = (storage, but) => Object.keys(storage).filter((k) => k !== but)
            .reduce((n, k) => n + k.length + storage.getItem(k).length, 0);
        window.fillStorage = () => { window.quota = used(localStorage) + 40; };
        Storage.prototype.setItem = function (key, value) {
            if (window.quota && used(this, key) + key.length + value.length > window.quota)
                throw new DOMException("full", "QuotaExceededError");
            write.call(this, key, value);
        };
    }));
    await acceptConsent(game, landscape);
    await game.page.evaluate(() => window.fillStorage());
    await tap(game, landscape.width / 2, landscape.height / 2 + 90 * landscape.height / 720); // START
    await until(game, "the logs are no longer kept, progress still is");
    await until(game, () => game.page.evaluate(() => localStorage.getItem("parking.pref.startpanel") === "i 1"));
    const items = await game.page.evaluate(() => Object.keys(localStorage));
    assert.ok(!items.some((k) => k.startsWith("parking.file.parking.log.")), items.join("\n"));
    assert.ok(items.includes("parking.file.consent.txt.0"), items.join("\n"));
    assert.ok(!game.log.some((l) => l.includes("progress will not be kept")), game.log.join("\n"));
    await finish(game);
});

test("a save code from Settings brings the progress back after the storage was cleared; a damaged one is refused", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5", (page) => page.evaluateOnNewDocument(() => {
        if (location.pathname.endsWith("index.html") && !sessionStorage.getItem("primed")) {
            sessionStorage.setItem("primed", "1");
            localStorage.setItem("parking.pref.Coin", "i 4321");
            localStorage.setItem("parking.pref.startpanel", "i 1");
        }
    }));
    const scale = landscape.height / 720;
    const at = (ax, ay, dx, dy) => [ax * landscape.width + dx * scale, landscape.height - (ay * landscape.height + dy * scale)];
    const press = async (p, wait) => {
        await tap(game, ...p);
        await new Promise((r) => setTimeout(r, wait));
    };
    const pressOnPage = async (selector) => {
        await until(game, () => game.page.evaluate((s) => document.querySelector(s) !== null, selector));
        const where = await (await game.page.$(selector)).boundingBox();
        await tap(game, where.x + where.width / 2, where.y + where.height / 2);
    };
    const toSettings = async () => {
        await new Promise((r) => setTimeout(r, 3500));
        await press(at(0.5, 0, 0, 90), 6500); // TAP TO CONTINUE
        await press(at(0.18, 1, 0, -355), 2500); // SETTINGS
    };
    const restore = async (code) => {
        await press(at(0.5, 0.5, -60, -240), 500); // RESTORE
        await until(game, () => game.page.evaluate(() => document.querySelector("#restore textarea") !== null));
        await game.page.$eval("#restore textarea", (f, c) => { f.value = c; }, code);
        await pressOnPage("#restore button");
    };
    await acceptConsent(game, landscape);
    await toSettings();
    await press(at(0.5, 0.5, -300, -240), 500); // SAVE CODE
    await until(game, () => game.page.evaluate(() => document.querySelector("#savecode textarea") !== null));
    const code = await game.page.$eval("#savecode textarea", (f) => f.value);
    assert.match(code, /^PARK1-[A-Za-z0-9_-]+-[0-9a-f]{8}$/);
    await pressOnPage("#savecode button:last-child"); // Done

    // The browser clears the site's storage: a new player, who pastes the code back.
    await game.page.evaluate(() => localStorage.clear());
    game.log.length = 0;
    await game.page.reload();
    await acceptConsent(game, landscape);
    await press(at(0.5, 0.5, 0, -90), 1000); // START on the new player's start panel
    await toSettings();
    await restore(code.slice(0, 20) + (code[20] === "A" ? "B" : "A") + code.slice(21));
    await until(game, "Save code refused");
    assert.notStrictEqual(await game.page.evaluate(() => localStorage.getItem("parking.pref.Coin")), "i 4321");
    await restore(code);
    await until(game, "Save code restored");
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem("parking.pref.Coin")), "i 4321");
    await finish(game);
});

test("on an iPhone the first tap brings the home-screen hint, once", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5");
    await game.page.setUserAgent("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 " +
        "(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1");
    const hint = () => game.page.evaluate(() => document.getElementById("install") !== null);
    for (let visit = 1; visit <= 2; ++visit) {
        game.log.length = 0;
        await game.page.reload();
        await acceptConsent(game, landscape);
        await new Promise((r) => setTimeout(r, 2500));
        assert.strictEqual(await hint(), visit === 1, "visit " + visit);
        if (visit === 1) {
            assert.match(await game.page.$eval("#install", (b) => b.textContent), /Add to Home Screen/);
            const where = await (await game.page.$("#install button")).boundingBox();
            await tap(game, where.x + where.width / 2, where.y + where.height / 2);
            assert.ok(!(await hint()));
        }
    }
    await finish(game);
});

/// Every request the browser makes for `page`'s profile, the service worker's too, as the
/// DevTools protocol's network events count them (headers and body, compressed, as they came),
/// and beside them what the server sent: the browser fetches a worker's own script itself, in
/// no page or worker.
async function watchNetwork(server) {
    const net = { requests: new Map(), sent: [] };
    const onRequest = (req, res) => res.on("finish", () => {
        const socket = req.socket, before = socket.counted || 0;
        socket.counted = socket.bytesWritten;
        net.sent.push({ path: new URL(req.url, "http://x").pathname, status: res.statusCode,
            bytes: socket.bytesWritten - before });
    });
    server.on("request", onRequest);
    const cdp = await browser.target().createCDPSession();
    cdp.on("Target.attachedToTarget", async ({ sessionId, targetInfo }) => {
        const session = cdp.connection().session(sessionId);
        session.on("Network.responseReceived", ({ requestId, response }) => {
            const r = net.requests.get(sessionId + requestId) || {};
            net.requests.set(sessionId + requestId, { ...r, url: response.url, fromWorker: response.fromServiceWorker });
        });
        session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
            const r = net.requests.get(sessionId + requestId) || {};
            net.requests.set(sessionId + requestId, { ...r, bytes: encodedDataLength, target: targetInfo.type });
        });
        // A page or worker may be gone before it is watched (a closed profile's): nothing to count.
        await session.send("Network.enable").then(() => session.send("Runtime.runIfWaitingForDebugger"),
            (e) => assert.match(e.message, /Target closed|Session closed|No target/));
    });
    // Each page and worker is held at its start until its network is watched.
    await cdp.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
        filter: [{ type: "page" }, { type: "service_worker" }] });
    net.reset = () => {
        net.requests.clear();
        net.sent.length = 0;
    };
    net.bytes = () => {
        const seen = new Set([...net.requests.values()].filter((r) => r.url).map((r) => new URL(r.url).pathname));
        return [...net.requests.values()].reduce((a, r) => a + (r.bytes || 0), 0) +
            net.sent.filter((s) => !seen.has(s.path)).reduce((a, s) => a + s.bytes, 0);
    };
    net.stop = () => {
        server.off("request", onRequest);
        return cdp.detach();
    };
    return net;
}

test("a first visit moves at most 0.6 MB, each file once and compressed; a visit after it moves nothing", async () => {
    const limit = 600 * 1000;
    const net = await watchNetwork(server);
    try {
        const game = await openGame(landscape, "?ads=off&seed=5");
        await until(game, "Scene 0 loaded", 60000);
        // The page's loading screen counted every byte of the module and the data, and the game's
        // picture took its place.
        await until(game, () => game.page.evaluate(() => getComputedStyle(document.getElementById("loading")).display === "none"));
        assert.strictEqual(await game.page.evaluate(() => document.getElementById("progress").getAttribute("aria-valuenow")), "100");
        // The worker keeps each file as it passes: the visit is over when it has them all.
        const files = fs.readdirSync(site).filter((f) => !/\.(gz|br)$/.test(f) && f !== "sw.js");
        await until(game, () => game.page.evaluate(async () => {
            const names = await caches.keys();
            return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
        }).then((n) => n === files.length));
        const bytes = net.bytes();
        const sent = net.sent.map((s) => s.status + " " + s.path + " " + s.bytes).join("\n");
        assert.ok(bytes <= limit, "the first visit moved " + bytes + " bytes, over " + limit + ":\n" + sent);
        const bodies = net.sent.filter((s) => s.status === 200).map((s) => s.path.replace(/\/$/, "/index.html"));
        assert.deepStrictEqual(bodies.filter((p, i) => bodies.indexOf(p) !== i), [], "fetched twice:\n" + sent);
        for (const big of ["parking.wasm", "parking.data", "parking.js"]) {
            const raw = fs.statSync(path.join(site, big)).size;
            assert.ok(net.sent.some((s) => s.path === "/" + big && s.bytes < raw * 0.75), big + " not compressed:\n" + sent);
        }
        console.log("first visit: " + bytes + " bytes over the wire (limit " + limit + ")");

        net.reset();
        await game.page.reload();
        await until(game, () => game.log.filter((l) => l.includes("Scene 0 loaded")).length === 2, 60000);
        await new Promise((r) => setTimeout(r, 2000));
        // Only the worker's update check reaches the server, and is told "not modified".
        const again = net.sent.map((s) => s.status + " " + s.path + " " + s.bytes).join("\n");
        assert.deepStrictEqual(net.sent.filter((s) => s.status !== 304), [], "the repeat visit fetched:\n" + again);
        assert.ok(net.bytes() < 1000, "the repeat visit moved " + net.bytes() + " bytes:\n" + again);
        await finish(game);
    } finally {
        await net.stop();
    }
});

test("on a notched phone the game's buttons keep inside the safe area, while the picture fills the screen", async () => {
    // An iPhone held sideways: the notch's side and the rounded corners', and the home bar.
    const insets = { top: 0, left: 47, right: 47, bottom: 21 };
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1", async (page) => {
        const cdp = await page.target().createCDPSession();
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    });
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    await until(game, "Safe area: controls keep");
    // In the canvas's pixels, at whatever pixel ratio it is drawn now.
    const ratio = await game.page.evaluate(() => document.getElementById("canvas").width / innerWidth);
    const said = game.log.filter((l) => l.includes("Safe area:")).pop();
    const [left, right, top, bottom] = said.match(/[0-9]+/g).map(Number);
    for (const [got, css] of [[left, insets.left], [right, insets.right], [top, insets.top], [bottom, insets.bottom]])
        assert.ok(Math.abs(got - css * ratio) <= 1, said + " at " + ratio + " pixels per CSS pixel");
    await screenshot(game);
    // The pause button, 50 and 125 reference pixels from the top left of the 1280x720 frame that
    // fits the safe area: a tap where it would be without the notch, under the notch, is not it.
    const safe = { x: insets.left, width: landscape.width - insets.left - insets.right, height: landscape.height - insets.bottom };
    const scale = Math.min(safe.width / 1280, safe.height / 720), full = landscape.height / 720;
    const paused = async () => (await storedFile(game, "parking.log")).includes("LevelPauseAnalytics");
    await tap(game, 50 * full, 125 * full);
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(!(await paused()), "a tap under the notch paused the game");
    await tapUntilLogged(game, safe.x + 50 * scale, 125 * scale, "LevelPauseAnalytics", 3);
    await finish(game);
});
