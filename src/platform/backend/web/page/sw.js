// Caches every file of the game on the first visit, so it starts with no network. Each build
// has its own cache (its name carries the build's version): a new build is fetched whole into a
// new cache before it takes over, and the old one is dropped only then, so a half-downloaded
// update never mixes old and new files.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "parking-" + VERSION;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("parking-") && n !== CACHE).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    // The page's query string holds the game's options, not another file.
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((hit) => hit || fetch(event.request)));
});
