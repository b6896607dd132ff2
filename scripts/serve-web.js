// Serves a folder of static files on the loopback address only:
//   node scripts/serve-web.js DIR [PORT]   (PORT 0 or none: any free port)
// Prints the address to open. Used by `./play --web` and by the browser tests.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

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
        fs.readFile(file, (err, body) => {
            if (err) {
                res.writeHead(404).end();
                return;
            }
            res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache" });
            res.end(body);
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
