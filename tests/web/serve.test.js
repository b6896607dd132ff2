// The file server of `./play --web` and the browser tests, as a static host should serve the
// build: each file's precompressed form where the request accepts it, and "not modified" for a
// file the browser has.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../../scripts/serve-web.js");

const site = path.resolve(__dirname, "../../build/web");

function get(base, file, headers) {
    return new Promise((resolve, reject) => http.get(base + file, { headers }, (res) => {
        const parts = [];
        res.on("data", (d) => parts.push(d));
        res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject));
}

test("each file goes out in the best form the request accepts, and a file the browser has is not sent again", async () => {
    const server = await new Promise((resolve) => serve(site, 0, (s, url) => resolve(Object.assign(s, { base: url }))));
    try {
        const raw = fs.readFileSync(path.join(site, "parking.wasm"));
        const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, "": (b) => b };
        const cases = [
            ["gzip, deflate, br, zstd", "br"], // what Chromium asks
            ["gzip", "gzip"],
            ["br;q=0, gzip;q=0.8", "gzip"],
            ["identity", ""],
            [undefined, ""],
        ];
        for (const [accept, sent] of cases) {
            const res = await get(server.base, "parking.wasm", accept === undefined ? {} : { "Accept-Encoding": accept });
            assert.strictEqual(res.status, 200, accept);
            assert.strictEqual(res.headers["content-encoding"] || "", sent, accept);
            assert.strictEqual(res.headers["content-type"], "application/wasm", accept);
            assert.strictEqual(res.headers.vary, "Accept-Encoding", accept);
            assert.ok(decode[sent](res.body).equals(raw), accept + ": the file as built");
        }
        // The folder's page, whatever the query; and a second look at a file it has.
        const page = await get(server.base, "?seed=5", { "Accept-Encoding": "br" });
        assert.strictEqual(zlib.brotliDecompressSync(page.body).toString(), fs.readFileSync(path.join(site, "index.html"), "utf8"));
        const again = await get(server.base, "?seed=5", { "Accept-Encoding": "br", "If-None-Match": page.headers.etag });
        assert.deepStrictEqual([again.status, again.body.length], [304, 0]);
        const other = await get(server.base, "?seed=5", { "Accept-Encoding": "gzip", "If-None-Match": page.headers.etag });
        assert.strictEqual(other.status, 200, "another form is another entity");
        for (const [file, status] of [["parking.wasm.nope", 404], ["..%2f..%2fREADME.md", 404]])
            assert.strictEqual((await get(server.base, file, {})).status, status, file);
    } finally {
        server.close();
    }
});
