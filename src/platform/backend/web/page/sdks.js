// The page's side of the game's consent, ads and analytics: the consent platform's __tcfapi,
// the ad-break API (adConfig/adBreak), banner elements over the canvas for the publisher's
// display ad tag, and analytics to parkingAnalytics(name) or batched beacons to a collector.
// The game calls these from its page SDKs (PageSdks.cpp); what the page answers goes back to
// it after the current task (a microtask), never inside one of its own calls.
"use strict";
var parkingSdks = (() => {
    const settings = window.parkingSettings || {};
    const later = (fn) => queueMicrotask(fn);

    // --- Consent: IAB TCF v2.2 ------------------------------------------------------------
    // Ads only where GDPR does not apply or purpose 1 has consent; personalised only with
    // purposes 1, 3 and 4.
    const TCF = { waiting: 0, allowed: 1, refused: 2, failed: 3 };
    // A game in a publisher's iframe finds the platform in the nearest ancestor window that holds
    // a frame named __tcfapiLocator, and talks to it by postMessage. Only that window's answers
    // to the game's own calls are taken; nothing else is parsed.
    function tcfFrame() {
        for (let frame = window; ; frame = frame.parent) {
            try {
                if (frame.frames.__tcfapiLocator)
                    return frame;
            } catch (e) {
                // A window that does not let us look: the search goes on above it.
            }
            if (frame === window.top)
                return null;
        }
    }
    function tcfByMessage(frame) {
        const calls = new Map();
        const prefix = "parking-" + Math.random().toString(36).slice(2) + "-";
        let next = 0;
        window.addEventListener("message", (event) => {
            if (event.source !== frame)
                return;
            let data = event.data;
            if (typeof data === "string") {
                if (!data.includes("__tcfapiReturn"))
                    return;
                try {
                    data = JSON.parse(data);
                } catch (e) {
                    return;
                }
            }
            const answer = data !== null && typeof data === "object" ? data.__tcfapiReturn : null;
            const callback = answer !== null && typeof answer === "object" ? calls.get(answer.callId) : undefined;
            if (callback)
                callback(answer.returnValue, answer.success === true);
        });
        return (command, version, callback, parameter) => {
            const callId = prefix + next++;
            calls.set(callId, callback); // kept: a listener hears every later change by its callId
            frame.postMessage({ __tcfapiCall: { command, version, parameter, callId } }, "*");
        };
    }
    let tcfApi;
    /// The platform's __tcfapi, in this window or by messages to an ancestor's; null: none.
    function consentPlatform() {
        if (tcfApi === undefined) {
            // The page's own is called by name: a platform's stub gives way to the platform.
            const own = typeof window.__tcfapi === "function";
            const frame = own ? null : tcfFrame();
            tcfApi = own ? (...call) => window.__tcfapi(...call) : frame ? tcfByMessage(frame) : null;
        }
        return tcfApi;
    }
    function tcfListen() {
        try {
            consentPlatform()("addEventListener", 2, (data, success) => {
                if (!success || !data || data.cmpStatus === "error")
                    return later(() => Module._parkingPageConsent(TCF.failed, 0));
                if (data.eventStatus !== "tcloaded" && data.eventStatus !== "useractioncomplete")
                    return later(() => Module._parkingPageConsent(TCF.waiting, 0));
                const consents = (data.purpose && data.purpose.consents) || {};
                const allowed = data.gdprApplies === false || consents[1] === true;
                const personalised = data.gdprApplies === false || (consents[1] && consents[3] && consents[4]) === true;
                // A withdrawal hides the banners now, before the game hears of it.
                if (!allowed)
                    hideBanners();
                later(() => Module._parkingPageConsent(allowed ? TCF.allowed : TCF.refused, personalised ? 1 : 0));
            });
        } catch (e) {
            console.warn("the consent platform failed: " + e);
            later(() => Module._parkingPageConsent(TCF.failed, 0));
        }
    }

    // --- Full-screen ads: the ad-break API -------------------------------------------------
    // adBreak's outcomes, in the order of the game's table (PageAdNetwork.cpp).
    const EVENTS = ["beforeAd", "afterAd", "beforeReward", "adDismissed", "adViewed", "adBreakDone"];
    const STATUSES = ["viewed", "dismissed", "notReady", "timeout", "error", "noAdPreloaded", "frequencyCapped",
        "ignored", "other", "invalid"];
    const rewardOffers = new Map();
    // From beforeAd to afterAd the game stands still as under the system's full-screen ad: its
    // frame loop takes no step and draws nothing (FrameLoop.cpp asks adHolds()), its sound stops
    // at once, and a cover over the canvas, one of the page's own screens, takes every tap. The
    // frame loop gives the sound back once the hold is over.
    // The hold belongs to its break: the end of another (a reward offer passed over) keeps it.
    let cover = null, holder = 0;
    function hold(id, on) {
        if (!on) {
            if (cover && holder === id) {
                cover.remove();
                cover = null;
            }
            return;
        }
        holder = id;
        if (cover)
            return;
        cover = document.createElement("div");
        cover.id = "ad-cover";
        cover.dataset.pageScreen = "";
        cover.style.cssText = "position: fixed; inset: 0";
        document.body.appendChild(cover);
        if (typeof AL !== "undefined" && AL.contexts)
            for (const id in AL.contexts) {
                const ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
                if (ctx)
                    ctx.suspend();
            }
    }
    const adHolds = () => cover !== null;
    function adConfig(soundOn) {
        if (typeof window.adConfig === "function")
            window.adConfig({ preloadAdBreaks: "on", sound: soundOn ? "on" : "off" });
    }
    /// One break; `id` is the game's, `type` "start", "next" or "reward".
    function adBreak(id, type, name) {
        const tell = (event, status) => later(() => Module._parkingPageAd(id, EVENTS.indexOf(event),
            Math.max(0, STATUSES.indexOf(status))));
        const placement = {
            type, name,
            // Held at once, as the API asks: the game and its sound stop before the ad plays.
            beforeAd: () => {
                hold(id, true);
                tell("beforeAd");
            },
            afterAd: () => {
                hold(id, false);
                tell("afterAd");
            },
            adBreakDone: (info) => {
                hold(id, false); // always the last call: no hold outlives its break
                rewardOffers.delete(id);
                tell("adBreakDone", (info && info.breakStatus) || "other");
            },
        };
        if (type === "reward")
            Object.assign(placement, {
                beforeReward: (showAdFn) => {
                    rewardOffers.set(id, showAdFn);
                    tell("beforeReward");
                },
                adDismissed: () => tell("adDismissed"),
                adViewed: () => tell("adViewed"),
            });
        if (typeof window.adBreak === "function")
            window.adBreak(placement);
        else
            placement.adBreakDone({ breakType: type, breakName: name, breakStatus: "notReady" });
    }
    function showReward(id) {
        const show = rewardOffers.get(id);
        rewardOffers.delete(id);
        if (!show)
            return false;
        show();
        return true;
    }
    /// Whether this profile has had its first visit's start break.
    function firstStart() {
        try {
            if (localStorage.getItem("parking.ads.started"))
                return false;
            localStorage.setItem("parking.ads.started", "1");
        } catch (e) {
            // No storage: every visit is a first one.
        }
        return true;
    }

    // --- Banners: elements over the canvas for the publisher's ad tag ----------------------
    // Placed like the game's own overlay, where the game keeps its buttons clear of them: inside
    // the safe area (the page's #safe-area has its insets as padding), 1 dp being the safe
    // area's short side / 540 CSS pixels.
    const banners = new Map();
    const PLACE = [[0.5, 0], [0.5, 1], [0, 0], [1, 0], [0, 1], [1, 1], [0.5, 0.5]]; // by AdPosition
    function safeBox() {
        const canvas = Module.canvas.getBoundingClientRect();
        const probe = document.getElementById("safe-area");
        const pad = probe ? getComputedStyle(probe) : {};
        const inset = (side, size) => Math.min(parseFloat(pad["padding" + side]) || 0, size / 2);
        const left = inset("Left", canvas.width), right = inset("Right", canvas.width);
        const top = inset("Top", canvas.height), bottom = inset("Bottom", canvas.height);
        return { left: canvas.left + left, top: canvas.top + top, width: canvas.width - left - right,
            height: canvas.height - top - bottom };
    }
    function layout(element) {
        const box = safeBox();
        const dp = Math.min(box.width, box.height) / 540;
        const b = element.parkingBanner;
        const w = b.width < 0 ? box.width : Math.min(box.width, b.width * dp);
        const h = Math.min(box.height, (b.height > 0 ? b.height : 50) * dp);
        const [fx, fy] = PLACE[b.anchor];
        Object.assign(element.style, {
            left: box.left + (box.width - w) * fx + "px", top: box.top + (box.height - h) * fy + "px",
            width: w + "px", height: h + "px",
        });
    }
    function banner(id, slot, unit, anchor, width, height, shown, personalised) {
        let element = banners.get(id);
        if (!element) {
            element = document.createElement("div");
            element.className = "parking-ad";
            element.style.position = "fixed";
            // Over the canvas, under the page's own messages and turn screen.
            Module.canvas.after(element);
            banners.set(id, element);
        }
        element.dataset.slot = slot;
        element.dataset.adUnit = unit;
        if (personalised)
            delete element.dataset.npa;
        else
            element.dataset.npa = "1";
        element.parkingBanner = { anchor, width, height };
        layout(element);
        element.hidden = !shown;
    }
    function removeBanner(id) {
        const element = banners.get(id);
        if (element)
            element.remove();
        banners.delete(id);
    }
    function hideBanners() {
        for (const element of banners.values())
            element.hidden = true;
    }
    const relayout = () => banners.forEach(layout);
    window.addEventListener("resize", relayout);
    window.addEventListener("orientationchange", relayout);
    if (window.visualViewport)
        window.visualViewport.addEventListener("resize", relayout);

    // --- Analytics ------------------------------------------------------------------------
    // Events wait in storage until a beacon has taken them, so an offline spell or a closed tab
    // loses none, and an event taken is never sent again. Tabs share the queue under a lock.
    const QUEUE = "parking.analytics.queue";
    const session = Math.random().toString(16).slice(2, 10) + Date.now().toString(16);
    let sequence = 0, memory = [], timer = 0;
    const locked = (fn) => navigator.locks ? navigator.locks.request(QUEUE, fn) : Promise.resolve().then(fn);
    function readQueue() {
        try {
            const items = JSON.parse(localStorage.getItem(QUEUE) || "[]");
            return Array.isArray(items) ? items : [];
        } catch (e) {
            return memory;
        }
    }
    function writeQueue(items) {
        memory = items;
        try {
            if (items.length)
                localStorage.setItem(QUEUE, JSON.stringify(items));
            else
                localStorage.removeItem(QUEUE);
        } catch (e) {
            // Full or refused: the events wait in memory for this visit.
        }
    }
    function flush() {
        clearTimeout(timer);
        timer = 0;
        if (!navigator.onLine || !settings.collector)
            return Promise.resolve();
        return locked(() => {
            let items = readQueue();
            // A beacon is capped (about 64 KB): batches of at most 50 events.
            while (items.length && navigator.onLine) {
                const batch = items.slice(0, 50);
                if (!navigator.sendBeacon(settings.collector, JSON.stringify({ events: batch })))
                    break;
                items = items.slice(batch.length);
                writeQueue(items);
            }
            // The browser's beacon queue was full: try again in a while.
            if (items.length && navigator.onLine && !timer)
                timer = setTimeout(flush, 5000);
        });
    }
    function analytics(name) {
        try {
            if (typeof window.parkingAnalytics === "function") {
                window.parkingAnalytics(name);
                return "";
            }
            const event = { id: session + "-" + sequence++, name, time: new Date().toISOString() };
            locked(() => {
                const items = readQueue();
                items.push(event);
                writeQueue(items);
                if (items.length >= 20)
                    flush();
                else if (!timer)
                    timer = setTimeout(flush, 5000);
            });
            return "";
        } catch (e) {
            return String(e && e.message ? e.message : e) || "the analytics hook failed";
        }
    }
    const analyticsMode = () => typeof window.parkingAnalytics === "function" ? "hook"
        : settings.collector ? "collector" : "";
    document.addEventListener("visibilitychange", () => {
        if (document.hidden)
            flush();
    });
    window.addEventListener("online", flush);
    // What an earlier visit could not send.
    window.addEventListener("load", () => {
        if (settings.collector && readQueue().length)
            flush();
    });

    const has = (name) => name === "__tcfapi" ? consentPlatform() !== null : typeof window[name] === "function";
    const adUnit = (format) => (settings.adUnits && settings.adUnits[format]) || "";
    return { has, tcfListen, adConfig, adBreak, adHolds, showReward, firstStart, banner, removeBanner, hideBanners,
        analytics, analyticsMode, adUnit, flush };
})();
