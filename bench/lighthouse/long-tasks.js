// The long tasks of a first visit as the page itself observes them (no throttling), in Debian's
// chromium: the longest task's and the blocking time's median over RUNS loads of each build,
// the builds taking turns, so a shared machine's load weighs on each alike. Lighthouse's phone
// counts each task four times over; this shows where a change moves it, with less noise.
//   node bench/lighthouse/long-tasks.js DIR... [RUNS]   (DIR: a build/web; RUNS: 7)
"use strict";
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require(path.resolve(__dirname, "../../scripts/serve-web.js"));

const args = process.argv.slice(2);
const dirs = args.filter((a) => !/^\d+$/.test(a));
const runs = Number(args.find((a) => /^\d+$/.test(a)) || 7);
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

(async () => {
    const servers = await Promise.all(dirs.map((d) => new Promise((done) => serve(path.resolve(d), 0,
        (server, url) => done({ server, url })))));
    const flags = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
    if (process.getuid && process.getuid() === 0)
        flags.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: process.env.CHROME_PATH || "/usr/bin/chromium",
        headless: true, args: flags });
    const tasks = dirs.map(() => []);
    for (let run = 0; run < runs; ++run)
        for (let k = 0; k < dirs.length; ++k) {
            const context = await browser.createBrowserContext(); // a first visit: nothing cached
            const page = await context.newPage();
            await page.setViewport({ width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
            await page.evaluateOnNewDocument(() => {
                window.longTasks = [];
                new PerformanceObserver((list) => list.getEntries().forEach((e) => window.longTasks.push(e.duration)))
                    .observe({ type: "longtask", buffered: true });
            });
            await page.goto(servers[k].url + "index.html");
            await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 60000 });
            await new Promise((done) => setTimeout(done, 1500));
            tasks[k].push(await page.evaluate(() => window.longTasks));
            await context.close();
        }
    await browser.close();
    servers.forEach((s) => s.server.close());
    dirs.forEach((dir, k) => {
        const longest = tasks[k].map((t) => Math.round(Math.max(0, ...t)));
        const blocking = tasks[k].map((t) => Math.round(t.reduce((sum, d) => sum + Math.max(0, d - 50), 0)));
        console.log(dir + ": longest task " + median(longest) + " ms (" + [...longest].sort((a, b) => a - b).join(" ") +
            "), blocking time " + median(blocking) + " ms, medians of " + runs);
    });
})();
