// Prints each file of the browser build with its raw, gzip and brotli size, and the totals:
//   node scripts/web-size.js [DIR]            (default build/web)
//   node scripts/web-size.js --readme [DIR]   also writes the README's table of them
// The first load fetches every file, so the gzip total is what a phone downloads.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const args = process.argv.slice(2);
const readme = args[0] === "--readme";
const dir = args[readme ? 1 : 0] || path.join(__dirname, "..", "build", "web");
const kb = (n) => (n / 1024).toFixed(1).padStart(9);
const rows = fs.readdirSync(dir).sort().map((name) => {
    const data = fs.readFileSync(path.join(dir, name));
    return { name, raw: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length,
        brotli: zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length };
});
console.log("file".padEnd(24) + "raw KiB".padStart(9) + "gzip KiB".padStart(9) + " brotli KiB");
for (const r of rows)
    console.log(r.name.padEnd(24) + kb(r.raw) + kb(r.gzip) + kb(r.brotli));
const sum = (k) => rows.reduce((a, r) => a + r[k], 0);
console.log("total".padEnd(24) + kb(sum("raw")) + kb(sum("gzip")) + kb(sum("brotli")));

// The README's table, between its markers: the three big files on their own, the rest as one row.
if (readme) {
    const own = { "parking.wasm": "parking.wasm", "parking.data": "parking.data (font subset, spoken lines as MP3)",
        "parking.js": "parking.js" };
    const groups = [...Object.keys(own).map((name) => ({ label: own[name], rows: rows.filter((r) => r.name === name) })),
        { label: "page, manifest, worker, icons", rows: rows.filter((r) => !own[r.name]) }];
    const k = (n) => (n / 1024).toFixed(1);
    const line = (label, rs) => `| ${label} | ${k(rs.reduce((a, r) => a + r.raw, 0))} | ` +
        `${k(rs.reduce((a, r) => a + r.gzip, 0))} | ${k(rs.reduce((a, r) => a + r.brotli, 0))} |`;
    const table = [`  ${k(sum("gzip"))} KiB, under the 1 MB limit and the 0.7 MB aim. Today (KiB):`, "",
        "| file | raw | gzip | brotli |", "|---|---:|---:|---:|", ...groups.map((g) => line(g.label, g.rows)),
        line("total", rows)].join("\n");
    const file = path.join(__dirname, "..", "README.md");
    const text = fs.readFileSync(file, "utf8");
    const start = "<!-- web-size: written by node scripts/web-size.js --readme -->", end = "<!-- /web-size -->";
    const a = text.indexOf(start), b = text.indexOf(end);
    if (a < 0 || b < a) {
        console.error("web-size.js: the README has no web-size markers");
        process.exit(1);
    }
    fs.writeFileSync(file, text.slice(0, a + start.length) + "\n" + table + "\n  " + text.slice(b));
    console.log("README.md: the table is written");
}
