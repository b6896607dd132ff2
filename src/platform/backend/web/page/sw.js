// Keeps every file of the game, so it starts with no network, and so that a visit after the
// first moves nothing. Each build has its own cache (its name carries the build's version).
// The first visit fetches each file once: the page waits for this worker before it asks for the
// game, whose files are kept as they pass; only what the page had before the worker (the page
// itself, its script, the manifest and icons) is asked for again, and the browser's own cache
// answers that with "not modified". A new build is fetched whole into a new cache before it
// takes over, and the old one is dropped only then, so a half-downloaded update never mixes old
// and new files.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "parking-" + VERSION;
const GAME = ["./parking.js", "./parking.wasm", "./parking.data"];

/// A file's key in the cache: its address without the query (which holds the game's options),
/// the folder's address being its index.html.
function key(url) {
    const at = new URL(url);
    at.search = at.hash = "";
    if (at.pathname.endsWith("/"))
        at.pathname += "index.html";
    return at.href;
}
const KEYS = new Set(FILES.map((f) => key(new URL(f, self.registration.scope))));

async function install() {
    const cache = await caches.open(CACHE);
    if (self.registration.active) {
        await cache.addAll(FILES);
        return;
    }
    // The page as its visitor opened it (its query too), which the browser has in its cache.
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const page = pages.map((c) => c.url).find((u) => key(u) === key(new URL("./index.html", self.registration.scope)));
    await Promise.all(FILES.filter((f) => !GAME.includes(f)).map(async (f) => {
        const from = f === "./index.html" && page ? page : f;
        const response = await fetch(from);
        if (!response.ok)
            throw new Error(from + ": " + response.status);
        await cache.put(key(new URL(f, self.registration.scope)), response);
    }));
}

self.addEventListener("install", (event) => {
    event.waitUntil(install().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("parking-") && n !== CACHE).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

/// The cached file, or the network's, kept while the page reads it (not after: the page sees
/// its bytes as they arrive).
async function respond(event) {
    const cache = await caches.open(CACHE);
    const name = key(event.request.url);
    const hit = await cache.match(name);
    if (hit)
        return hit;
    const response = await fetch(event.request);
    if (response.ok)
        event.waitUntil(cache.put(name, response.clone()));
    return response;
}

self.addEventListener("fetch", (event) => {
    // Only the game's own files: anything else (another site's script, say) is the network's.
    if (event.request.method === "GET" && KEYS.has(key(event.request.url)))
        event.respondWith(respond(event));
});
