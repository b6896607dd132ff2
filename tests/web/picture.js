// What the browser tests read of a screenshot.
"use strict";
const zlib = require("zlib");

/// The compressed pixel data of a PNG (its IDAT chunks, joined).
function pngData(png) {
    const parts = [];
    for (let at = 8; at < png.length;) {
        const len = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
        if (type === "IDAT")
            parts.push(png.subarray(at + 8, at + 8 + len));
        at += 12 + len;
    }
    return Buffer.concat(parts);
}

/// How many distinct byte values the first 2 MB of a PNG's pixels hold: many mean a picture,
/// few a blank or flat page.
function distinctBytes(png) {
    return new Set(zlib.inflateSync(pngData(png)).subarray(0, 2000000)).size;
}

module.exports = { pngData, distinctBytes };
