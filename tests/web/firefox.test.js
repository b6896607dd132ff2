// The main journey in Gecko, the engine of Firefox on Android: Debian's Firefox ESR in a window
// under Xvfb, driven over WebDriver BiDi, with a fresh profile. It is told it has a touch screen,
// as a phone has, and gets real touches. It shares the phone's JavaScript engine, WebAssembly,
// DOM and touch events; not its GPU, bars or notch.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { startXvfb } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");
const { untilDrawn } = require("./picture.js");

const root = path.resolve(__dirname, "../..");
const firefox = "/usr/bin/firefox-esr";
const size = { width: 844, height: 390 };

const prefs = {
    // WebGL here is Mesa's software renderer, which Firefox refuses by default.
    "webgl.force-enabled": true,
    // A phone's screen: five fingers, a coarse pointer.
    "dom.maxtouchpoints.testing.value": 5,
    "ui.primaryPointerCapabilities": 1,
};

test("Firefox: consent by a tap, the menu, a level, and a reload that keeps the progress", {
    skip: !fs.existsSync(firefox) && "no Firefox ESR (Debian's firefox-esr)",
}, async (t) => {
    const screen = await startXvfb(1280, 800);
    t.after(() => screen.close());
    const server = await new Promise((resolve) => serve(path.join(root, "build/web"), 0, (s, url) => resolve({ s, url })));
    t.after(() => server.s.close());
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: firefox, headless: false, extraPrefsFirefox: prefs,
        env: { ...process.env, DISPLAY: screen.display, WAYLAND_DISPLAY: "" },
    });
    t.after(() => browser.close());
    const [page] = await browser.pages();
    const log = [], errors = [];
    page.on("console", (m) => (m.type() === "error" ? errors : log).push(m.text()));
    page.on("pageerror", (e) => errors.push("page: " + e.message));
    const seen = (what) => log.filter((l) => l.includes(what)).length;
    const until = async (what, times = 1, timeout = 60000) => {
        for (const end = Date.now() + timeout; seen(what) < times;) {
            assert.deepStrictEqual(errors, [], "while waiting for " + what);
            if (Date.now() > end)
                throw new Error("waited in vain for " + what + "\n" + log.slice(-20).join("\n"));
            await new Promise((r) => setTimeout(r, 100));
        }
    };
    const drawn = (what) => untilDrawn(() => page.screenshot({ type: "png" }), what);

    await page.setViewport(size);
    await page.goto(server.url + "index.html?ads=off&seed=5");
    await until("Scene 0 loaded");
    assert.strictEqual(await page.evaluate(() => navigator.maxTouchPoints), 5);
    for (let i = 0; i < 20 && !seen("Scene 1 loaded: MainMenu"); ++i) {
        await new Promise((r) => setTimeout(r, 1000));
        await page.touchscreen.tap(size.width * 0.6, size.height * 0.685); // the consent form's Accept
    }
    await until("Scene 1 loaded: MainMenu");
    await drawn("the menu");

    await page.goto(server.url + "index.html?ads=off&seed=5&level=2:1");
    await until("Scene 2 loaded: Gameplay");
    const level = await drawn("the level");
    if (process.env.PARKING_SCREENSHOT_DIR) {
        fs.mkdirSync(process.env.PARKING_SCREENSHOT_DIR, { recursive: true });
        fs.writeFileSync(path.join(process.env.PARKING_SCREENSHOT_DIR, "firefox-level.png"), level);
    }

    await page.evaluate(() => localStorage.setItem("parking.pref.Coin", "i 4321"));
    await page.reload();
    await until("Scene 2 loaded: Gameplay", 2);
    assert.strictEqual(seen("Consent form shown"), 1, "the consent form came again:\n" + log.join("\n"));
    assert.strictEqual(await page.evaluate(() => localStorage.getItem("parking.pref.Coin")), "i 4321");
    assert.deepStrictEqual(errors, []);
});
