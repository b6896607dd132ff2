// The browser build in Debian's chromium, headless, WebGL 2 on its software renderer, on a
// landscape phone (844 x 390 touch screen at pixel ratio 3), with advertising off:
//  - load: from navigation to an interactive main menu. "Interactive" is the menu's first
//    button answering a tap: a fresh player's menu opens on its START button, which the bench
//    taps every 50 ms from the moment the menu scene is loaded until the press is stored
//    (parking.pref.startpanel). The consent answer comes from the query (consent=accept), as a
//    returning player's stored answer would. Also the times at which each file arrived and the
//    game reached its first scene and the menu, which show where the time goes.
//  - frames: the busiest level (driving school level 4; LEVEL=MODE:LEVEL for another), driven
//    with two fingers (gas and steering held), frames drawn per second over a window of
//    seconds, against the goal of 45, at the pixel ratio the canvas settles on.
// Beside each, the floor: a page that only clears a WebGL 2 canvas of the same size on every
// animation frame (bench/web/floor.html), its load and its frame rate, in the same browser.
//
//   node bench/web/load.js [ROUNDS] [SECONDS] [DIR]   (DIR: build/web; bench/web.sh runs it on
//   every core and pinned to two)
//   RATIO=1 ...   another pixel ratio than the phone's 3
//   FRAMES=1 ...  also the times of the frames drawn after the menu scene loaded, each load
// The interactive time is when the bench saw the press stored: at most one 50 ms wait late.
"use strict";
const path = require("path");
const fs = require("fs");
const root = path.resolve(__dirname, "../..");
const { launchChromium } = require(path.join(root, "tests/web/chromium.js"));
const { serve } = require(path.join(root, "scripts/serve-web.js"));

const rounds = Number(process.argv[2] || 5);
const seconds = Number(process.argv[3] || 8);
const site = path.resolve(process.argv[4] || path.join(root, "build/web"));
const phone = { width: 844, height: 390, deviceScaleFactor: Number(process.env.RATIO || 3), isMobile: true, hasTouch: true, isLandscape: true };
const level = process.env.LEVEL || "1:4";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Runs in the page before its own scripts: the game's log lines with the page's clock (ms since
/// navigation), and a count of animation frames in which the WebGL canvas was drawn.
function instrument() {
    window.benchMarks = [];
    const log = console.log.bind(console);
    console.log = (...a) => {
        window.benchMarks.push([performance.now(), a.join(" ")]);
        log(...a);
    };
    let drew = false;
    const clear = WebGL2RenderingContext.prototype.clear;
    WebGL2RenderingContext.prototype.clear = function (...a) {
        drew = true;
        return clear.apply(this, a);
    };
    window.benchFrames = [];
    const tick = (t) => {
        if (drew)
            window.benchFrames.push(t);
        drew = false;
        requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
}

async function open(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    await page.emulate({ viewport: phone, userAgent: "" });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    return { page, context, errors };
}

async function markTime(page, text, timeout = 60000) {
    const end = Date.now() + timeout;
    for (;;) {
        const t = await page.evaluate((s) => {
            const m = window.benchMarks.find(([, line]) => line.includes(s));
            return m ? m[0] : null;
        }, text);
        if (t !== null)
            return t;
        if (Date.now() > end)
            throw new Error("no '" + text + "' in the game's log");
        await sleep(10);
    }
}

/// The canvas's size in pixels (the game draws fewer while frames are slow).
function canvasPixels(page) {
    return page.evaluate(() => document.getElementById("canvas").width + "x" + document.getElementById("canvas").height);
}

function arrivals(page) {
    return page.evaluate(() => Object.fromEntries(performance.getEntriesByType("resource")
        .map((e) => [e.name.replace(/^.*\//, "").replace(/\?.*$/, ""), e.responseEnd])));
}

async function loadGame(browser, base) {
    const game = await open(browser, base + "index.html?ads=off&consent=accept&seed=5");
    const { page } = game;
    const firstLine = await markTime(page, "Scene 0 loaded");
    const menu = await markTime(page, "Scene 1 loaded: MainMenu");
    // START sits at the middle, 90 of 720 units below the centre.
    const x = phone.width / 2, y = phone.height / 2 + 90 * phone.height / 720;
    let answered = null;
    for (const end = Date.now() + 30000; answered === null && Date.now() < end;) {
        await page.touchscreen.tap(x, y);
        await sleep(50);
        answered = await page.evaluate(() =>
            localStorage.getItem("parking.pref.startpanel") === "i 1" ? performance.now() : null);
    }
    if (answered === null)
        throw new Error("the START button never answered a tap");
    const files = await arrivals(page);
    const pixels = await canvasPixels(page);
    if (process.env.FRAMES)
        console.log("frames after the menu scene:", (await page.evaluate(() => window.benchFrames))
            .filter((t) => t > menu - 200).map((t) => Math.round(t)).join(" "));
    await game.context.close();
    if (game.errors.length)
        throw new Error("page errors: " + game.errors.join("; "));
    return { interactive: answered, menu, scene0: firstLine, js: files["parking.js"], wasm: files["parking.wasm"],
        data: files["parking.data"], pixels };
}

async function loadFloor(browser, floorBase) {
    const floor = await open(browser, floorBase + "floor.html");
    await markTime(floor.page, "Floor ready");
    const first = await floor.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
    await floor.context.close();
    return first;
}

/// Frames drawn per second and the frame time's p50 and p99 over `seconds`.
async function frameRate(page, seconds) {
    const from = await page.evaluate(() => window.benchFrames.length);
    await sleep(seconds * 1000);
    const times = (await page.evaluate(() => window.benchFrames)).slice(from);
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))] || 0;
    return { fps: (times.length - 1) / ((times[times.length - 1] - times[0]) / 1000), p50: at(0.5), p99: at(0.99) };
}

async function touch(page, cdp, type, points) {
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

async function driveLevel(browser, base) {
    const game = await open(browser, base + "index.html?ads=off&consent=accept&seed=5&level=" + level);
    const { page } = game;
    await markTime(page, "Scene 2 loaded: Gameplay");
    // START, then FASTEN BELT, at the same place once the opening camera has run (as a player
    // taps them); then the gas and the right turn held by two fingers.
    const scale = phone.height / 720, left = phone.width / 2 - 640 * scale;
    const at = (x, y) => ({ x: left + x * scale, y: phone.height - y * scale });
    for (let i = 0; i < 20; ++i) {
        await page.touchscreen.tap(phone.width / 2, phone.height / 2 + 120 * scale);
        await sleep(700);
    }
    const cdp = await page.target().createCDPSession();
    const right = { ...at(280, 110), id: 1 }, gas = { ...at(1170, 130), id: 2 };
    await touch(page, cdp, "touchStart", [right]);
    await touch(page, cdp, "touchStart", [right, gas]);
    await sleep(1000);
    const driving = await frameRate(page, seconds);
    driving.pixels = await canvasPixels(page);
    await touch(page, cdp, "touchEnd", []);
    await game.context.close();
    if (game.errors.length)
        throw new Error("page errors: " + game.errors.join("; "));
    return driving;
}

async function floorFrames(browser, floorBase) {
    const floor = await open(browser, floorBase + "floor.html");
    await markTime(floor.page, "Floor ready");
    await sleep(1000);
    const r = await frameRate(floor.page, seconds);
    await floor.context.close();
    return r;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const f1 = (x) => x.toFixed(1).padStart(8);

async function main() {
    if (!fs.existsSync(path.join(site, "index.html")))
        throw new Error("no browser build in build/web (scripts/build-web.sh)");
    const listen = (dir) => new Promise((resolve) => serve(dir, 0, (s, url) => resolve({ s, url })));
    const game = await listen(site), floor = await listen(__dirname);
    const browser = await launchChromium();
    try {
        const loads = [], floors = [];
        for (let i = 0; i < rounds; ++i) {
            floors.push(await loadFloor(browser, floor.url));
            loads.push(await loadGame(browser, game.url));
        }
        const m = (k) => median(loads.map((l) => l[k]));
        const floorLoad = median(floors);
        console.log("menu canvas at the tap: " + loads.map((l) => l.pixels).join(", ") + " pixels");
        console.log(`load (ms from navigation, median of ${rounds}; floor: its first frame ${floorLoad.toFixed(1)})`);
        console.log("   js arrived  wasm arrived  data arrived  first scene  menu scene  interactive  max  x floor");
        console.log(`${f1(m("js"))}     ${f1(m("wasm"))}      ${f1(m("data"))}     ${f1(m("scene0"))}   ` +
            `${f1(m("menu"))}    ${f1(m("interactive"))} ${f1(Math.max(...loads.map((l) => l.interactive)))} ` +
            `${(m("interactive") / floorLoad).toFixed(1).padStart(6)}`);
        const driving = await driveLevel(browser, game.url);
        const still = await floorFrames(browser, floor.url);
        console.log(`frames over ${seconds} s (driving level ${level}, gas and steering held)`);
        console.log("              fps   p50 ms   p99 ms");
        for (const [name, r] of [["level", driving], ["floor", still]])
            console.log(`${name.padEnd(8)} ${f1(r.fps)} ${f1(r.p50)} ${f1(r.p99)}`);
        const settled = Number(driving.pixels.split("x")[0]) / phone.width;
        console.log(`level/floor fps ${(driving.fps / still.fps).toFixed(2)}; level canvas ${driving.pixels} pixels ` +
            `(pixel ratio ${settled.toFixed(2)}); median ${driving.p50 > 0 ? (1000 / driving.p50).toFixed(1) : "-"} fps ` +
            `against the goal of 45: ${1000 / driving.p50 >= 45 ? "met" : "NOT met"}`);
    } finally {
        await browser.close();
        game.s.close();
        floor.s.close();
    }
}

main().catch((e) => {
    console.error("web bench: " + e.message);
    process.exit(1);
});
