// The browser build played in Debian's chromium, headless, with WebGL 2 on its software
// renderer, on phone-sized touch screens at pixel ratio 3. Every test fails on a page error or
// a console error. Screenshots go to docs/screenshots/web-*.png.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launchChromium } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web");
const shots = path.join(root, "docs/screenshots");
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

/// A fresh profile's page on `viewport`, with the game's log and every error collected.
async function openGame(viewport, query = "") {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const game = { page, context, log: [], errors: [] };
    page.on("console", (m) => {
        if (m.type() === "error")
            game.errors.push("console: " + m.text());
        else
            game.log.push(m.text());
    });
    page.on("pageerror", (e) => game.errors.push("page: " + e.message));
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
    return game.context.close();
}

/// Writes a screenshot and checks that it is not one colour.
async function screenshot(game, name) {
    fs.mkdirSync(shots, { recursive: true });
    const file = path.join(shots, name);
    await game.page.screenshot({ path: file });
    const data = fs.readFileSync(file);
    // Pixels from the PNG's data: many distinct bytes mean a picture, not a blank canvas.
    const distinct = new Set(zlib.inflateSync(pngData(data)).subarray(0, 2000000)).size;
    assert.ok(distinct > 40, name + " looks blank (" + distinct + " distinct byte values)");
}

function pngData(png) {
    const parts = [];
    for (let at = 8; at < png.length;) {
        const len = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
        if (type === "IDAT")
            parts.push(png.subarray(at + 8, at + 8 + len));
        at += 12 + len;
    }
    return Buffer.concat(parts);
}

test("the consent form answered with a tap, the menu on a landscape phone", async () => {
    const game = await openGame(landscape, "?ads=test&seed=5");
    await acceptConsent(game, landscape);
    await new Promise((r) => setTimeout(r, 4000));
    await screenshot(game, "web-menu.png");
    await finish(game);
});

test("a car-parking level from the query string, drawn on a landscape phone", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    await new Promise((r) => setTimeout(r, 6000));
    await screenshot(game, "web-level.png");
    await finish(game);
});

/// Puts fingers on the screen through the browser's own touch input: `points` are all the
/// fingers down after the event ({x, y, id} in CSS pixels).
async function touch(game, type, points) {
    game.cdp = game.cdp || (await game.page.target().createCDPSession());
    await game.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

test("two fingers drive the car: one holds the gas while the other steers", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&level=2:1");
    await acceptConsent(game, landscape);
    await until(game, "Scene 2 loaded: Gameplay", 60000);
    // The driving controls sit in a 1280x720 frame scaled to the screen's height, centred.
    const scale = landscape.height / 720, left = landscape.width / 2 - 640 * scale;
    const at = (x, y) => ({ x: left + x * scale, y: landscape.height - y * scale });
    const gas = at(1170, 130), right = at(280, 110);
    // START, then FASTEN BELT, at the same place once the opening camera has run.
    for (let i = 0; i < 20; ++i) {
        await tap(game, landscape.width / 2, landscape.height / 2 + 120 * scale);
        await new Promise((r) => setTimeout(r, 700));
    }
    // The car takes the controls a few seconds after the belt: try again a few times till then.
    let idle = 0, moved = 0;
    for (let attempt = 0; attempt < 5 && !(moved > 0.05 && moved > 3 * idle); ++attempt) {
        const standing = await pixels(game);
        await new Promise((r) => setTimeout(r, 1000));
        idle = difference(standing, await pixels(game));
        // The steering finger first: the car moves only if the second finger's gas counts too.
        await touch(game, "touchStart", [{ ...right, id: 1 }]);
        await touch(game, "touchStart", [{ ...right, id: 1 }, { ...gas, id: 2 }]);
        await new Promise((r) => setTimeout(r, 2000));
        moved = difference(standing, await pixels(game));
        await touch(game, "touchEnd", [{ ...right, id: 1 }]);
        await touch(game, "touchEnd", []);
        await tap(game, landscape.width / 2, landscape.height / 2 + 120 * scale);
        await new Promise((r) => setTimeout(r, 2000));
    }
    // The camera follows the car: the picture holds while it stands and changes once it drives.
    assert.ok(moved > 0.05 && moved > 3 * idle, "the car did not drive (picture changed " + moved + ", idle " + idle + ")");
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

test("the zig-zag run on a portrait phone: the phone is turned for it, taps start and turn", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5&scene=3");
    await acceptConsent(game, landscape);
    // The run is portrait: on the landscape phone the turn screen asks for it, and the game waits.
    await until(game, "Turn screen shown: the game waits", 60000);
    await game.page.emulate({ viewport: portrait, userAgent: "" });
    await until(game, "Turn screen gone: the game goes on");
    await until(game, "Scene 3 loaded", 60000);
    await new Promise((r) => setTimeout(r, 1500));
    for (let i = 0; i < 6; ++i) {
        await tap(game, portrait.width / 2, portrait.height / 2);
        await new Promise((r) => setTimeout(r, 700));
    }
    await screenshot(game, "web-zigzag.png");
    await finish(game);
});

test("progress survives a reload, and a reload with the network cut starts from the cache", async () => {
    const game = await openGame(landscape, "?ads=test&seed=5");
    await acceptConsent(game, landscape);
    // What an earlier visit left, in the store's own format.
    await game.page.evaluate(() => localStorage.setItem("parking.pref.Coin", "i 4321"));
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    game.log.length = 0;
    await game.page.setOfflineMode(true);
    await game.page.reload();
    await acceptConsent(game, landscape);
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem("parking.pref.Coin")), "i 4321");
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

test("a stored entry damaged by hand is kept aside and the game starts", async () => {
    const game = await openGame(landscape, "?ads=off&seed=5");
    await acceptConsent(game, landscape);
    await game.page.evaluate(() => localStorage.setItem("parking.pref.Coin", "i lots"));
    game.log.length = 0;
    await game.page.reload();
    await acceptConsent(game, landscape);
    assert.ok(game.log.some((l) => l.includes("'Coin' cannot be read; kept aside")), game.log.join("\n"));
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem("parking.broken.Coin")), "i lots");
    await finish(game);
});

test("a bad option shows a clear message on the page", async () => {
    const game = await openGame(landscape, "?seed=banana");
    await until(game, () => game.page.evaluate(() => document.getElementById("message").textContent.includes("seed")));
    // The bad value is the page's error: expected here, and only here.
    assert.ok(game.errors.some((e) => e.includes("seed")), game.errors.join("\n"));
    await game.context.close();
});
