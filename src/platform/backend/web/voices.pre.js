// The spoken lines come to the browser as MP3, a tenth of their WAV size, and every phone's
// browser decodes MP3. While the data file is unpacked, before the game starts, the browser's
// own decoder (Web Audio) turns each NAME.mp3 into the NAME.wav beside it that the game reads,
// 16-bit mono at the lines' own rate. A line the browser cannot decode stays silent, with one
// warning in the console, and a browser with no decoder says so once.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
if (typeof OfflineAudioContext !== "function") {
    // Said in a browser only: under node (the tests' same-run check) there is no sound at all.
    if (typeof window !== "undefined")
        console.warn("sound: this browser cannot decode the spoken lines (no OfflineAudioContext); they stay silent");
} else {
    Module.preloadPlugins = Module.preloadPlugins || [];
    Module.preloadPlugins.push({
        canHandle: (name) => name.endsWith(".mp3"),
        handle: (bytes, name, onload) => {
            const rate = 22050; // espeak-ng's, as the desktop's WAV files have it
            // The decoder takes the buffer it is given: a copy, so the data file stays whole.
            new OfflineAudioContext(1, 1, rate).decodeAudioData(bytes.slice().buffer)
                .then((audio) => {
                    const at = name.lastIndexOf("/");
                    Module.FS_createDataFile(name.slice(0, at), name.slice(at + 1).replace(/\.mp3$/, ".wav"),
                        pcmWav(audio), true, false, true);
                }, (e) => console.warn("sound: cannot decode " + name + " (" + e + "); it stays silent"))
                .finally(() => onload(bytes));
        },
    });
}

/// A PCM WAV file (16-bit, mono: the channels mixed) of decoded audio.
function pcmWav(audio) {
    const n = audio.length, file = new DataView(new ArrayBuffer(44 + 2 * n));
    const text = (at, s) => [...s].forEach((c, i) => file.setUint8(at + i, c.charCodeAt(0)));
    text(0, "RIFF");
    file.setUint32(4, 36 + 2 * n, true);
    text(8, "WAVEfmt ");
    file.setUint32(16, 16, true); // format block size
    file.setUint16(20, 1, true); // PCM
    file.setUint16(22, 1, true); // channels
    file.setUint32(24, audio.sampleRate, true);
    file.setUint32(28, 2 * audio.sampleRate, true); // bytes a second
    file.setUint16(32, 2, true); // bytes a frame
    file.setUint16(34, 16, true); // bits a sample
    text(36, "data");
    file.setUint32(40, 2 * n, true);
    const channels = Array.from({ length: audio.numberOfChannels }, (_, c) => audio.getChannelData(c));
    for (let i = 0; i < n; ++i) {
        let v = 0;
        for (const c of channels)
            v += c[i];
        file.setInt16(44 + 2 * i, Math.round(32767 * Math.max(-1, Math.min(1, v / channels.length))), true);
    }
    return new Uint8Array(file.buffer);
}
