// Prints each file of the browser build with its raw, gzip and brotli size, and the totals:
//   node scripts/web-size.js [DIR]   (default build/web)
// The first load fetches every file, so the gzip total is what a phone downloads.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const dir = process.argv[2] || path.join(__dirname, "..", "build", "web");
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
