// The main journey in WebKit, the engine of every browser on an iPhone: Debian's WebKitGTK
// under Xvfb, driven over plain W3C WebDriver (WebKitWebDriver). Its driver cannot send touch
// (a touch pointer arrives as the mouse), so the taps here are mouse clicks. It shares Safari's
// JavaScript engine, WebAssembly and DOM; not the iPhone's GPU, bars or notch.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const net = require("net");
const path = require("path");
const { spawn } = require("child_process");
const { startXvfb } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");
const { untilDrawn } = require("./picture.js");

const root = path.resolve(__dirname, "../..");
const driverBinary = "/usr/bin/WebKitWebDriver";
const size = { width: 844, height: 390 };

function freePort() {
    return new Promise((resolve) => {
        const s = net.createServer().listen(0, "127.0.0.1", () => {
            const port = s.address().port;
            s.close(() => resolve(port));
        });
    });
}

/// One WebDriver session: send(method, path, body) answers with the command's value.
async function webkitSession(display) {
    const port = await freePort();
    const driver = spawn(driverBinary, ["--port=" + port], {
        env: { ...process.env, DISPLAY: display, WAYLAND_DISPLAY: "" }, stdio: "ignore" });
    const url = "http://127.0.0.1:" + port;
    const call = async (method, where, body) => {
        const r = await fetch(url + where, { method, headers: { "Content-Type": "application/json" },
            body: body === undefined ? undefined : JSON.stringify(body) });
        const answer = await r.json();
        if (!r.ok)
            throw new Error(method + " " + where + ": " + JSON.stringify(answer.value));
        return answer.value;
    };
    for (let i = 0; ; ++i) {
        try {
            await call("GET", "/status");
            break;
        } catch (e) {
            if (i > 50)
                throw e;
            await new Promise((r) => setTimeout(r, 200));
        }
    }
    const session = await call("POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { args: ["--automation"] } } } });
    const at = "/session/" + session.sessionId;
    return {
        send: (method, where, body) => call(method, at + where, body),
        close: async () => {
            await call("DELETE", at).catch(() => {});
            driver.kill();
        },
    };
}

test("WebKit: consent by a click, the menu, a level, and a reload that keeps the progress", {
    skip: !fs.existsSync(driverBinary) && "no WebKitWebDriver (Debian's webkit2gtk-driver)",
}, async (t) => {
    const screen = await startXvfb(1280, 800);
    t.after(() => screen.close());
    const server = await new Promise((resolve) => serve(path.join(root, "build/web"), 0, (s, url) => resolve({ s, url })));
    t.after(() => server.s.close());
    const wk = await webkitSession(screen.display);
    t.after(() => wk.close());
    const run = (script, ...args) => wk.send("POST", "/execute/sync", { script, args });
    const storedLog = () => run(`const pieces = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i), m = /^parking\\.file\\.parking\\.log\\.([0-9]+)$/.exec(key);
            if (m) pieces.push([Number(m[1]), localStorage.getItem(key)]);
        }
        return pieces.sort((a, b) => a[0] - b[0]).map((p) => p[1]).join("");`);
    const until = async (what, timeout = 60000) => {
        for (const end = Date.now() + timeout; ;) {
            const log = await storedLog();
            if (log.includes(what))
                return log;
            if (Date.now() > end)
                throw new Error("waited in vain for " + what + "\n" + log.split("\n").slice(-20).join("\n"));
            await new Promise((r) => setTimeout(r, 250));
        }
    };
    const click = async (x, y) => {
        await wk.send("POST", "/actions", { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
            actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                { type: "pointerDown", button: 0 }, { type: "pause", duration: 80 }, { type: "pointerUp", button: 0 }] }] });
        await wk.send("DELETE", "/actions");
    };
    const drawn = (what) => untilDrawn(async () => Buffer.from(await wk.send("GET", "/screenshot"), "base64"), what);

    await wk.send("POST", "/window/rect", { x: 0, y: 0, ...size });
    await wk.send("POST", "/url", { url: server.url + "index.html?ads=off&seed=5" });
    await until("Scene 0 loaded");
    const inner = await run("return [innerWidth, innerHeight];");
    for (let i = 0; i < 20 && !(await storedLog()).includes("Scene 1 loaded: MainMenu"); ++i) {
        await new Promise((r) => setTimeout(r, 1000));
        await click(inner[0] * 0.6, inner[1] * 0.685); // the consent form's Accept
    }
    await until("Scene 1 loaded: MainMenu");
    await drawn("the menu");

    await wk.send("POST", "/url", { url: server.url + "index.html?ads=off&seed=5&level=2:1" });
    await until("Scene 2 loaded: Gameplay");
    await drawn("the level");

    await run("localStorage.setItem('parking.pref.Coin', 'i 4321');");
    await wk.send("POST", "/refresh", {});
    const log = await until("Scene 2 loaded: Gameplay");
    assert.ok(log.split("Consent form shown").length === 2, "the consent form came again:\n" + log);
    assert.strictEqual(await run("return localStorage.getItem('parking.pref.Coin');"), "i 4321");
});
