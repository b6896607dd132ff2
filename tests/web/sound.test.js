// The spoken lines travel to the browser as MP3 and the page decodes them, before the game
// starts, into the WAV files the game plays: each one is there, as long as the desktop's (give
// or take the MP3 coder's few milliseconds of padding), and not silent.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const { launchChromium } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");

const root = path.resolve(__dirname, "../..");
// The build reads its lines from here on the desktop; the browser's files sit at the same path.
const voices = path.join(root, "build/web-build/voices");

test("the page decodes every spoken line into the clip the game plays", async (t) => {
    const lines = fs.readdirSync(voices).filter((f) => f.endsWith(".wav"));
    assert.ok(lines.length > 0, "no spoken lines in " + voices);
    const server = await new Promise((resolve) => serve(path.join(root, "build/web"), 0, (s, url) => resolve({ s, url })));
    const browser = await launchChromium();
    t.after(async () => {
        await browser.close();
        server.s.close();
    });
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => (m.type() === "error" || m.type() === "warn" && m.text().startsWith("sound:")) &&
        errors.push(m.text()));
    await page.goto(server.url + "index.html?ads=off&consent=accept");
    // The game starts only once every line is decoded.
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 60000 });
    const decoded = await page.evaluate((dir, names) => names.map((name) => {
        const wav = FS.readFile(dir + "/" + name);
        const samples = new Int16Array(wav.buffer, wav.byteOffset + 44, (wav.length - 44) >> 1);
        return { name, bytes: wav.length, loudest: samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0) };
    }), voices, lines);
    for (const line of decoded) {
        const desktop = fs.statSync(path.join(voices, line.name)).size;
        assert.ok(Math.abs(line.bytes - desktop) < 0.1 * desktop, `${line.name}: ${line.bytes} bytes, desktop ${desktop}`);
        assert.ok(line.loudest > 3000, `${line.name} is silent (loudest sample ${line.loudest})`);
    }
    assert.deepStrictEqual(errors, []);
});

// Making the page's AudioContext is a long piece of the start-up, and no browser lets its sound
// start before a tap anyway: the device opens at the first tap, and runs.
test("the sound device opens at the first tap, not before, and plays", async (t) => {
    const server = await new Promise((resolve) => serve(path.join(root, "build/web"), 0, (s, url) => resolve({ s, url })));
    const browser = await launchChromium();
    t.after(async () => {
        await browser.close();
        server.s.close();
    });
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    await page.goto(server.url + "index.html?ads=off&consent=accept");
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 60000 });
    const contexts = () => page.evaluate(() => Object.values(AL.contexts).filter((c) => c && c.audioCtx)
        .map((c) => c.audioCtx.state));
    // A few frames, so a device opened by the frame loop would be there.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.deepStrictEqual(await contexts(), []);
    await page.touchscreen.tap(10, 10);
    await page.waitForFunction(() => Object.values(AL.contexts).some((c) => c && c.audioCtx &&
        c.audioCtx.state === "running"), { timeout: 10000 });
    assert.strictEqual((await contexts()).length, 1);
});
