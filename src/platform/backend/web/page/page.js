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
    preRun: [waitForThePlayLock],
};

// One tab plays at a time: a game reads the storage once as it starts and writes its own
// values, so a second tab playing beside it would write its stale coins over the other's. A tab
// that finds the game open elsewhere says so and offers to take it over; the tab it is taken
// from stops at once (its progress is stored already) and writes nothing more. Taking it back
// loads the page again, so the game starts from what the other tab stored.
const playLock = "parking.play";
const takeOver = "parking.takeOver";

function waitForThePlayLock() {
    if (!(navigator.locks && navigator.locks.request))
        return; // an older browser: it plays, as it always did
    Module.addRunDependency(playLock);
    const play = (lock) => {
        if (!lock)
            return null;
        Module.removeRunDependency(playLock);
        return new Promise(() => {}); // held as long as the page plays
    };
    const taken = () => {
        Module.playedElsewhere = true;
        playElsewhereBox("The game is now being played in another tab.", () => {
            tryStorage(() => sessionStorage.setItem(takeOver, "1"));
            location.reload();
        });
    };
    const steal = tryStorage(() => sessionStorage.getItem(takeOver)) === "1";
    tryStorage(() => sessionStorage.removeItem(takeOver));
    const held = (options) => navigator.locks.request(playLock, options, play).catch(taken);
    if (steal) {
        held({ steal: true });
        return;
    }
    navigator.locks.request(playLock, { ifAvailable: true }, (lock) => {
        if (lock)
            return play(lock);
        playElsewhereBox("The game is open in another tab.", (box) => {
            box.remove();
            held({ steal: true });
        });
        return null;
    }).catch(taken);
}

/// A storage call, which a sandboxed frame refuses: then null.
function tryStorage(use) {
    try {
        return use();
    } catch (e) {
        return null;
    }
}

/// A screen of the page's own over the game: a line, maybe a text field, and buttons
/// ([label, press(box, field)] each). Also the game's (a quit, a save code).
function pageBox(id, text, buttons, field = null) {
    const box = document.createElement("div");
    box.id = id;
    box.dataset.pageScreen = "";
    box.setAttribute("role", "alert");
    box.style.cssText = "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;" +
        "justify-content:center;gap:1em;padding:2em;color:#fff;background:#1d2b3a;font:bold 22px sans-serif;" +
        "text-align:center;z-index:2";
    box.append(text);
    if (field) {
        field.style.cssText = "width:min(90vw,32em);height:4.5em;font:16px monospace;word-break:break-all";
        box.append(field);
    }
    const row = document.createElement("div");
    row.style.cssText = "display:flex;gap:1em";
    for (const [label, press] of buttons) {
        const button = document.createElement("button");
        button.textContent = label;
        button.style.cssText = "font:bold 22px sans-serif;padding:0.6em 1.6em;border:0;border-radius:0.4em;" +
            "color:#fff;background:#2e9d4f";
        // The page stops the browser's own touch handling: the button answers the lift itself.
        button.addEventListener("pointerup", () => press(box, field));
        row.append(button);
    }
    box.append(row);
    document.body.appendChild(box);
}
Module.pageBox = pageBox;

function playElsewhereBox(text, onPlayHere) {
    pageBox("elsewhere", text, [["Play here", onPlayHere]]);
}

// Settings' save code: shown to copy, and asked for to paste back (the game checks it).
Module.showSaveCode = (code) => {
    const field = document.createElement("textarea");
    field.readOnly = true;
    field.value = code;
    pageBox("savecode", "Your save code: keep it somewhere safe to bring your progress back.", [
        ["Copy", (box, f) => {
            f.select();
            if (navigator.clipboard)
                navigator.clipboard.writeText(code).catch(() => {});
        }],
        ["Done", (box) => box.remove()]], field);
};
Module.askSaveCode = () => {
    const field = document.createElement("textarea");
    field.placeholder = "Paste your save code here";
    pageBox("restore", "Restore your progress from a save code.", [
        ["Restore", (box, f) => {
            Module.pastedCode = f.value;
            box.remove();
        }],
        ["Cancel", (box) => box.remove()]], field);
    field.focus();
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
    resumeSound();
    keepStorage();
}
document.addEventListener("pointerup", firstTap, { passive: true });

// A browser may clear the site's storage (Safari after seven days without a visit, unless the
// game is on the home screen): ask for it to be kept, and offer the home screen, once.
let storageAsked = false;
function keepStorage() {
    if (storageAsked)
        return;
    storageAsked = true;
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then((kept) => console.log("storage: " + (kept ? "kept" : "may be cleared")),
            () => {});
    setTimeout(offerInstall, 1500);
}

const installOffered = "parking.installOffered";
let installPrompt = null;
addEventListener("beforeinstallprompt", (e) => {
    e.preventDefault();
    installPrompt = e;
});

function offerInstall() {
    const standalone = navigator.standalone === true || matchMedia("(display-mode: standalone)").matches;
    if (standalone || tryStorage(() => localStorage.getItem(installOffered)) !== null)
        return;
    const remember = () => tryStorage(() => localStorage.setItem(installOffered, "1"));
    if (installPrompt) {
        remember();
        pageBox("install", "Install the game to play it from your home screen, progress and all.", [
            ["Install", (box) => {
                box.remove();
                installPrompt.prompt();
            }],
            ["Not now", (box) => box.remove()]]);
    } else if (/iPhone|iPad|iPod/.test(navigator.userAgent)) {
        remember();
        pageBox("install", "To keep your progress, add the game to your Home Screen: tap Share, then " +
            "\u201cAdd to Home Screen\u201d.", [["OK", (box) => box.remove()]]);
    }
}

// iOS lets sound start on a touch's end or a click rather than on the pointer's lift.
function resumeSound() {
    if (typeof AL !== "undefined" && AL.contexts)
        for (const id in AL.contexts)
            if (AL.contexts[id] && AL.contexts[id].audioCtx && !document.hidden)
                AL.contexts[id].audioCtx.resume();
}
for (const gesture of ["touchend", "click"])
    document.addEventListener(gesture, resumeSound, { passive: true });

// Android's back button (and back gesture) is the browser's history back: an entry of the
// game's own keeps the player on the page, and each back is the game's Cancel. Made again on
// each back and each tap: browsers may skip an entry no gesture came with.
function keepHistoryEntry() {
    if (!(history.state && history.state.parking))
        history.pushState({ parking: true }, "");
}
keepHistoryEntry();
document.addEventListener("pointerup", keepHistoryEntry, { passive: true });
addEventListener("popstate", () => {
    Module.backPresses = (Module.backPresses || 0) + 1;
    keepHistoryEntry();
});

// A touch or a key on the page's own screens (the turn screen, the quit, other-tab and save-code
// screens) is not the game's: its listeners, on the window in the capture phase after this
// one, never see it.
for (const type of ["touchstart", "touchmove", "touchend", "touchcancel", "keydown", "keyup", "keypress"])
    addEventListener(type, (e) => {
        if (e.target instanceof Element && e.target.closest("[data-page-screen]"))
            e.stopImmediatePropagation();
    }, { capture: true, passive: true });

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
