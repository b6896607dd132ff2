// Debian's chromium as the browser tests and the browser benchmark drive it: headless, WebGL 2
// on its software renderer, sound muted, nothing in the background. Nothing downloads a browser.
"use strict";
const puppeteer = require("puppeteer-core");

function launchChromium() {
    const args = ["--disable-background-networking", "--disable-component-update", "--disable-default-apps",
        "--disable-sync", "--no-first-run", "--mute-audio", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist", "--disable-renderer-backgrounding", "--disable-background-timer-throttling"];
    // The browser's sandbox cannot run as root; anywhere else it stays on.
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
}

module.exports = { launchChromium };
