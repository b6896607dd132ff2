// Serves a folder of static files on the loopback address only:
//   node scripts/serve-web.js DIR [PORT]   (PORT 0 or none: any free port)
// Prints the address to open. Used by `./play --web` and by the browser tests.
// As a static host should: a file's precompressed form (FILE.br, FILE.gz, written by the build)
// where the browser accepts it, and an entity tag, so that a browser checking a file it has
// (the service worker's update check, say) gets "not modified" and no body.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};
// Best first.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

/// The encodings an Accept-Encoding header allows (a q of 0 refuses one).
function accepted(header) {
    const allowed = new Set();
    for (const part of String(header || "").split(",")) {
        const [name, ...params] = part.trim().toLowerCase().split(";");
        const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
        if (name && !(q && Number(q.slice(2)) === 0))
            allowed.add(name);
    }
    return allowed;
}

function serve(dir, port, onReady) {
    const root = path.resolve(dir);
    const server = http.createServer((req, res) => {
        let name;
        try {
            name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
        } catch (e) {
            res.writeHead(400).end();
            return;
        }
        if (name.endsWith("/"))
            name += "index.html";
        const file = path.join(root, path.normalize(name));
        // Only files inside the folder, whatever the request says.
        if (file !== root && !file.startsWith(root + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        const allowed = accepted(req.headers["accept-encoding"]);
        const form = encodings.find(([enc, ext]) => allowed.has(enc) && fs.existsSync(file + ext));
        const sent = form ? file + form[1] : file;
        fs.readFile(sent, (err, body) => {
            if (err || !fs.existsSync(file)) {
                res.writeHead(404).end();
                return;
            }
            const tag = '"' + crypto.createHash("sha1").update(body).digest("base64url") + '"';
            const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache", "ETag": tag, "Vary": "Accept-Encoding" };
            if (form)
                headers["Content-Encoding"] = form[0];
            if (String(req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(tag)) {
                res.writeHead(304, headers).end();
                return;
            }
            res.writeHead(200, { ...headers, "Content-Length": body.length });
            res.end(req.method === "HEAD" ? undefined : body);
        });
    });
    server.listen(port, "127.0.0.1", () => onReady(server, "http://127.0.0.1:" + server.address().port + "/"));
    return server;
}

module.exports = { serve };

if (require.main === module) {
    const [dir, port] = process.argv.slice(2);
    if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
        console.error("serve-web: no browser build in " + (dir || "(no folder given)"));
        process.exit(1);
    }
    serve(dir, Number(port || 0), (server, url) => console.log("The game is served at " + url + " (Ctrl+C stops)"));
}
