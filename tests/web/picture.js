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

/// Takes screenshots with `shoot()` (a PNG) until one is a picture, for up to `timeout` ms: a
/// loaded machine may take a while to draw the first one.
async function untilDrawn(shoot, what, timeout = 30000) {
    for (const end = Date.now() + timeout; ;) {
        const png = await shoot();
        if (distinctBytes(png) > 40)
            return png;
        if (Date.now() > end)
            throw new Error(what + " is not drawn");
        await new Promise((r) => setTimeout(r, 500));
    }
}

module.exports = { pngData, distinctBytes, untilDrawn };
