// The page around the game: the game's options from the query string (?seed=5&ads=test&level=2:1
// is the command line's --seed=5 --ads=test --level=2:1), a loading screen until the game draws,
// a clear message instead of a blank canvas when they are bad or the game stops, and the service
// worker for install and offline, which the game's files wait for on a first visit.
"use strict";

function showMessage(text) {
    const box = document.getElementById("message");
    box.textContent = text;
    box.style.display = "block";
}

function gameArguments(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
        if (!/^[a-z][a-z0-9-]*$/.test(name)) {
            args.push("--bad-option");
            continue;
        }
        args.push(value === "" ? "--" + name : "--" + name + "=" + value);
    }
    return args;
}

const errors = [];
var Module = {
    canvas: document.getElementById("canvas"),
    arguments: gameArguments(location.search),
    print: (text) => console.log(text),
    // The game's log comes on the error stream, as on the desktop; its error lines (an ad that
    // did not load, ...) are the game's business, and only the game stopping is the page's.
    printErr: (text) => {
        errors.push(text);
        if (text.startsWith("parking: "))
            console.error(text);
        else if (text.startsWith("ERROR: "))
            console.warn(text);
        else
            console.log(text);
    },
    onExit: (status) => {
        if (status !== 0)
            showMessage(errors.join("\n") || "The game stopped (status " + status + ").");
    },
    onAbort: (what) => showMessage("The game stopped: " + what),
};

// --- The loading screen: the bytes of the module and the data as they arrive, until the game's
// first frame replaces it.
const fileSizes = @SIZES@;
const arrived = Object.fromEntries(Object.keys(fileSizes).map((f) => [f, 0]));
function showProgress(file, bytes) {
    arrived[file] = Math.min(bytes, fileSizes[file]);
    const all = Object.values(fileSizes).reduce((a, b) => a + b, 0);
    const share = Math.round((100 * Object.values(arrived).reduce((a, b) => a + b, 0)) / all);
    const bar = document.getElementById("progress");
    bar.firstElementChild.style.width = share + "%";
    bar.setAttribute("aria-valuenow", share);
}
// The data's loader reports "Downloading data... (LOADED/TOTAL)".
Module.setStatus = (text) => {
    const m = /\((\d+)\/(\d+)\)/.exec(text);
    if (m && Number(m[2]) > 0)
        showProgress("parking.data", (fileSizes["parking.data"] * Number(m[1])) / Number(m[2]));
};
// The module's bytes counted on their way to the compiler, which compiles while they arrive.
let moduleResponse;
Module.instantiateWasm = (imports, done) => {
    moduleResponse.then((response) => {
        if (!response.ok)
            throw new Error("parking.wasm: " + response.status);
        let bytes = 0;
        const counted = new Response(response.body.pipeThrough(new TransformStream({
            transform(chunk, out) {
                showProgress("parking.wasm", (bytes += chunk.length));
                out.enqueue(chunk);
            },
        })), { headers: { "Content-Type": "application/wasm" } });
        return WebAssembly.instantiateStreaming
            ? WebAssembly.instantiateStreaming(counted, imports)
            : counted.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
    }).then((result) => done(result.instance, result.module),
        (e) => showMessage("The game could not load: " + e));
    return {};
};
// Two frames after the game's first: by then its picture is on the screen.
Module.onRuntimeInitialized = () => requestAnimationFrame(() => requestAnimationFrame(() => {
    document.getElementById("loading").style.display = "none";
}));

let gameAsked = false;
function loadGame() {
    if (gameAsked)
        return;
    gameAsked = true;
    moduleResponse = fetch("parking.wasm", { credentials: "same-origin" });
    const script = document.createElement("script");
    script.src = "parking.js";
    script.async = true;
    document.body.appendChild(script);
}

// The first tap: fullscreen and the game's orientation where the browser allows it, and sound,
// which browsers start only on a touch. On its way up: a finger going down is not yet a gesture
// that allows either (it may become a scroll), so the first tap's press would be refused.
function firstTap() {
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement)
        root.requestFullscreen({ navigationUI: "hide" })
            .then(() => screen.orientation && screen.orientation.lock(Module.wantedOrientation || "landscape"))
            .catch(() => {});
    if (typeof AL !== "undefined" && AL.contexts)
        for (const id in AL.contexts)
            if (AL.contexts[id] && AL.contexts[id].audioCtx && !document.hidden)
                AL.contexts[id].audioCtx.resume();
}
document.addEventListener("pointerup", firstTap, { passive: true });

// Fingers reach the game as touches of their own; the mouse events a browser makes up after a
// tap would press the same button a second time.
for (const block of ["contextmenu", "gesturestart", "dblclick", "selectstart", "touchstart", "touchmove", "touchend",
    "touchcancel"])
    document.addEventListener(block, (e) => e.preventDefault(), { passive: false });

// On a first visit the game's files wait for the worker to take the page over, so that they pass
// through it into its cache and are not fetched twice; without a worker they come at once.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.addEventListener("controllerchange", loadGame, { once: true });
    navigator.serviceWorker.register("sw.js").then((registration) => {
        const worker = registration.installing || registration.waiting;
        if (navigator.serviceWorker.controller || !worker)
            loadGame(); // a worker has the page, or will not take it (a reload that bypasses it)
        else
            worker.addEventListener("statechange", () => worker.state === "redundant" && loadGame());
    }, (e) => {
        console.warn("offline play unavailable: " + e);
        loadGame();
    });
} else {
    loadGame();
}
