// Lighthouse's mobile audit of the browser build as `./play --web` serves it (scripts/serve-web.js
// on the loopback address), in Debian's chromium: each category's score beside its floor, the
// load's figures, and every audit that fell short. Exit status 1 when a score is under its floor.
//   node bench/lighthouse/run.js [DIR] [QUERY]   (DIR: build/web; bench/lighthouse.sh runs it)
//   LIGHTHOUSE_JSON=FILE ...                    also keeps the whole report
// Lighthouse's default preset is the mobile one: a mid-range phone's screen, a slow 4G network
// and a CPU four times slower, simulated from one unthrottled load.
"use strict";
const path = require("path");
const fs = require("fs");
const os = require("os");
const { execFile } = require("child_process");
const root = path.resolve(__dirname, "../..");
const { serve } = require(path.join(root, "scripts/serve-web.js"));

const site = path.resolve(process.argv[2] || path.join(root, "build/web"));
const query = process.argv[3] || "";
const floors = { performance: 90, accessibility: 95, "best-practices": 100, seo: 95 };
const figures = ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
    "cumulative-layout-shift", "interactive"];

serve(site, 0, (server, url) => {
    const out = fs.mkdtempSync(path.join(os.tmpdir(), "lighthouse-"));
    const report = path.join(out, "report.json");
    const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
    // The browser's sandbox cannot run as root; anywhere else it stays on.
    if (process.getuid && process.getuid() === 0)
        flags.push("--no-sandbox");
    // Not synchronous: this process serves the page meanwhile.
    execFile(process.execPath, [require.resolve("lighthouse/cli/index.js"), url + "index.html" + query,
        "--output=json", "--output-path=" + report, "--quiet", "--chrome-flags=" + flags.join(" ")],
    { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || "/usr/bin/chromium" } }, (error, stdout, stderr) => {
        server.close();
        if (error) {
            console.error("lighthouse failed: " + error.message + "\n" + stderr);
            process.exitCode = 2;
            return;
        }
        summarise(report);
        if (process.env.LIGHTHOUSE_JSON)
            fs.copyFileSync(report, process.env.LIGHTHOUSE_JSON);
        fs.rmSync(out, { recursive: true });
    });
});

function summarise(report) {
    const lhr = JSON.parse(fs.readFileSync(report, "utf8"));
    console.log("Lighthouse " + lhr.lighthouseVersion + ", " + lhr.configSettings.formFactor + ", " +
        lhr.configSettings.throttlingMethod + " throttling, " + lhr.environment.hostUserAgent.replace(/.*(Chrome\/\S+).*/, "$1"));
    let short = false;
    for (const [id, floor] of Object.entries(floors)) {
        const score = Math.round(lhr.categories[id].score * 100);
        short = short || score < floor;
        console.log(lhr.categories[id].title.padEnd(16) + String(score).padStart(4) + "   floor " + floor + (score < floor ? "   SHORT" : ""));
    }
    for (const id of figures)
        console.log("  " + lhr.audits[id].title.padEnd(26) + lhr.audits[id].displayValue);
    for (const category of Object.values(lhr.categories))
        for (const ref of category.auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1)
                console.log("  short in " + category.id + ": " + audit.id + " (" + audit.title + ", " + (audit.displayValue || audit.score) + ")");
        }
    // Where the blocking time comes from: the longest tasks on the page's main thread (as
    // observed, before the CPU's slowdown is applied).
    const tasks = (lhr.audits["long-tasks"].details || { items: [] }).items.slice(0, 8);
    for (const t of tasks)
        console.log("  long task at " + Math.round(t.startTime) + " ms: " + Math.round(t.duration) + " ms (" + t.url + ")");
    process.exitCode = short ? 1 : 0;
}
