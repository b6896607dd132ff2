// Puts the browser build together as a folder of static files:
//   node assemble.js OUT_DIR PAGE_DIR FILE...   (FILE: the built script, module and data)
// It copies the page and the built files, paints the icons, writes the manifest and the service
// worker with this build's version and file list, and beside each file that compresses its gzip
// and brotli forms (FILE.gz, FILE.br), which the server sends to a browser that asks for them.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const crypto = require("crypto");

const [outDir, pageDir, ...built] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });

// An earlier build's compressed forms go first: each is written again below, or is stale.
for (const old of fs.readdirSync(outDir).filter((f) => /\.(gz|br)$/.test(f)))
    fs.rmSync(path.join(outDir, old));
for (const file of built)
    fs.copyFileSync(file, path.join(outDir, path.basename(file)));
fs.copyFileSync(path.join(pageDir, "index.html"), path.join(outDir, "index.html"));
// The loading screen's progress bar counts the bytes as they arrive, decompressed: it needs the
// files' own sizes.
const sizes = Object.fromEntries(["parking.wasm", "parking.data"].map((f) => [f, fs.statSync(path.join(outDir, f)).size]));
fs.writeFileSync(path.join(outDir, "page.js"),
    fs.readFileSync(path.join(pageDir, "page.js"), "utf8").replace("@SIZES@", JSON.stringify(sizes)));

// --- Icons: a white "P" on a blue rounded square with a yellow bay line, painted per pixel.
function crc32(buf) {
    let c, crc = 0xffffffff;
    for (let n = 0; n < buf.length; n++) {
        c = (crc ^ buf[n]) & 0xff;
        for (let k = 0; k < 8; k++)
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crc = (crc >>> 8) ^ c;
    }
    return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const td = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(td));
    return Buffer.concat([len, td, crc]);
}
function png(size, paint) {
    const raw = Buffer.alloc((size * 4 + 1) * size);
    for (let y = 0; y < size; y++) {
        raw[y * (size * 4 + 1)] = 0;
        for (let x = 0; x < size; x++) {
            const [r, g, b, a] = paint(x / size, y / size);
            raw.set([r, g, b, a], y * (size * 4 + 1) + 1 + x * 4);
        }
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header[8] = 8;
    header[9] = 6;
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
        chunk("IDAT", zlib.deflateSync(raw, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}
function icon(u, v) {
    const r = 0.18, dx = Math.max(Math.abs(u - 0.5) - (0.5 - r), 0), dy = Math.max(Math.abs(v - 0.5) - (0.5 - r), 0);
    if (dx * dx + dy * dy > r * r)
        return [0, 0, 0, 0];
    const stem = u > 0.32 && u < 0.44 && v > 0.22 && v < 0.74;
    const ring = Math.hypot((u - 0.48) / 1.0, (v - 0.38) / 1.0);
    const bowl = u > 0.38 && ring > 0.1 && ring < 0.2 && !(u < 0.48 && Math.abs(v - 0.38) < 0.1);
    if (stem || bowl)
        return [255, 255, 255, 255];
    if (v > 0.8 && v < 0.85 && u > 0.2 && u < 0.8)
        return [255, 204, 0, 255];
    return [29, 78, 137, 255];
}
// The maskable one fills its square, with the picture inside the middle 80 %, which every
// launcher's mask keeps.
function maskable(u, v) {
    const [r, g, b, a] = icon(0.5 + (u - 0.5) / 0.8, 0.5 + (v - 0.5) / 0.8);
    return a ? [r, g, b, a] : [29, 78, 137, 255];
}
const icons = [[192, "any", icon], [512, "any", icon], [512, "maskable", maskable]].map(([size, purpose, paint]) => {
    const name = "icon-" + size + (purpose === "any" ? "" : "-" + purpose) + ".png";
    fs.writeFileSync(path.join(outDir, name), png(size, paint));
    return { src: name, sizes: size + "x" + size, type: "image/png", purpose };
});

// The description is the page's too (its meta tag): one text for search results and installs.
const description = /<meta name="description" content="([^"]*)">/.exec(
    fs.readFileSync(path.join(outDir, "index.html"), "utf8"))[1];
fs.writeFileSync(path.join(outDir, "manifest.webmanifest"), JSON.stringify({
    // The id names the installed game across builds and start addresses.
    id: "parking", name: "Parking", short_name: "Parking", description, start_url: "./index.html", scope: "./",
    display: "fullscreen", orientation: "any", background_color: "#1d2b3a", theme_color: "#1d2b3a", icons,
}, null, 2) + "\n");

// The service worker last: its version is a hash of every other file.
const files = fs.readdirSync(outDir).filter((f) => f !== "sw.js").sort();
const hash = crypto.createHash("sha256");
for (const f of files)
    hash.update(f).update(fs.readFileSync(path.join(outDir, f)));
const worker = fs.readFileSync(path.join(pageDir, "sw.js"), "utf8")
    .replace("@VERSION@", hash.digest("hex").slice(0, 16))
    .replace("@FILES@", JSON.stringify(files.map((f) => "./" + f)));
fs.writeFileSync(path.join(outDir, "sw.js"), worker);

// Compressed at their best once here, so a server only picks a file. PNG and the data's MP3 are
// compressed already: a form that saves less than a tenth is left out.
for (const f of [...files, "sw.js"]) {
    const data = fs.readFileSync(path.join(outDir, f));
    const forms = { gz: zlib.gzipSync(data, { level: 9 }),
        br: zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
            [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }) };
    for (const [ext, packed] of Object.entries(forms))
        if (packed.length < data.length * 0.9)
            fs.writeFileSync(path.join(outDir, f + "." + ext), packed);
}
