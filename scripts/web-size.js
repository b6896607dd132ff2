// Prints each file of the browser build with its size as built and as sent compressed (the
// build's own FILE.gz and FILE.br, which the server picks by the browser's Accept-Encoding; a
// file without one goes as it is), and the totals:
//   node scripts/web-size.js [DIR]              (default build/web)
//   node scripts/web-size.js --markdown [DIR]   the README's table, the small files in one row
// A first visit fetches each file once, so the brotli total is about what a phone downloads
// (the browser test of the first visit counts it with the headers and the worker's own fetches).
"use strict";
const fs = require("fs");
const path = require("path");

const args = process.argv.slice(2);
const markdown = args[0] === "--markdown";
const dir = args[markdown ? 1 : 0] || path.join(__dirname, "..", "build", "web");
const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : null);
const rows = fs.readdirSync(dir).filter((name) => !/\.(gz|br)$/.test(name)).sort().map((name) => {
    const file = path.join(dir, name), raw = size(file);
    return { name, raw, gzip: size(file + ".gz") ?? raw, brotli: size(file + ".br") ?? raw };
});
const kb = (n) => (n / 1024).toFixed(1);
const sum = (list, k) => list.reduce((a, r) => a + r[k], 0);

if (markdown) {
    const what = { "parking.wasm": "parking.wasm", "parking.data": "parking.data (font subset, spoken lines as MP3)",
        "parking.js": "parking.js" };
    const big = Object.keys(what).map((n) => rows.find((r) => r.name === n)).filter(Boolean);
    const small = rows.filter((r) => !what[r.name]);
    console.log("| file | raw | gzip | brotli |\n|---|---:|---:|---:|");
    for (const r of big)
        console.log("| " + what[r.name] + " | " + kb(r.raw) + " | " + kb(r.gzip) + " | " + kb(r.brotli) + " |");
    console.log("| page, manifest, worker, icons | " + ["raw", "gzip", "brotli"].map((k) => kb(sum(small, k))).join(" | ") + " |");
    console.log("| total | " + ["raw", "gzip", "brotli"].map((k) => kb(sum(rows, k))).join(" | ") + " |");
} else {
    const col = (n) => kb(n).padStart(9);
    console.log("file".padEnd(24) + "raw KiB".padStart(9) + "gzip KiB".padStart(9) + " brotli KiB");
    for (const r of rows)
        console.log(r.name.padEnd(24) + col(r.raw) + col(r.gzip) + col(r.brotli));
    console.log("total".padEnd(24) + col(sum(rows, "raw")) + col(sum(rows, "gzip")) + col(sum(rows, "brotli")));
}
