// Debian's chromium as the browser tests and the browser benchmark drive it: headless, WebGL 2
// on its software renderer, sound muted, nothing in the background. Nothing downloads a browser.
// Where the page's size must really change (fullscreen), chromium gets a window of its own on a
// virtual screen (Xvfb), as a phone's browser has.
"use strict";
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const flags = ["--disable-background-networking", "--disable-component-update", "--disable-default-apps",
    "--disable-sync", "--no-first-run", "--mute-audio", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist", "--disable-renderer-backgrounding", "--disable-background-timer-throttling"];

function chromiumArgs(extra = []) {
    const args = [...flags, ...extra];
    // The browser's sandbox cannot run as root; anywhere else it stays on.
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    return args;
}

function launchChromium() {
    return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: chromiumArgs() });
}

/// A virtual screen of `width` x `height`: { display: ":N", close() }. Xvfb picks a free number
/// and says it on the descriptor it is given, so runs side by side never collide.
function startXvfb(width, height) {
    return new Promise((resolve, reject) => {
        const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"],
            { stdio: ["ignore", "ignore", "ignore", "pipe"] });
        let said = "";
        xvfb.on("error", reject);
        xvfb.on("exit", (code) => reject(new Error("Xvfb stopped (" + code + ")")));
        xvfb.stdio[3].on("data", (d) => {
            said += d;
            if (said.includes("\n"))
                resolve({ display: ":" + said.trim(), close: () => xvfb.kill() });
        });
    });
}

/// Chromium in a window filling a virtual screen of `width` x `height`, its toolbars taking
/// their share until the page goes fullscreen: { browser, close() }.
async function launchChromiumWindow(width, height) {
    const screen = await startXvfb(width, height);
    try {
        const browser = await puppeteer.launch({
            executablePath: "/usr/bin/chromium", headless: false, defaultViewport: null,
            args: chromiumArgs([`--window-size=${width},${height}`, "--window-position=0,0"]),
            env: { ...process.env, DISPLAY: screen.display, WAYLAND_DISPLAY: "" },
        });
        return { browser, close: async () => { await browser.close(); screen.close(); } };
    } catch (e) {
        screen.close();
        throw e;
    }
}

module.exports = { launchChromium, launchChromiumWindow, startXvfb };
