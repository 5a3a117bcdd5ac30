/*
 * Runs small JavaScript functions in the page and turns their results into C++ ones: ints into
 * bools, malloc'd UTF-8 into strings that the wrappers here free. Two pieces of state stay on
 * `Module` between calls: `zipaiSpeech`, which `voiceState` creates and settles, and
 * `zipaiPendingUrl`, which a blocked `openInNewTab` leaves for the next gesture. So `speak` says
 * nothing until a `voiceState` call has led to a voice, and a held address opens only if
 * `installListeners` has run. Exceptions from storage end here as a plain failure or the fallback.
 */
#include "hosts/web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

// clang-format off
EM_JS(void, zipai_js_install_listeners, (), {
    var onGesture = function() {
        var sdl = Module['SDL2'];
        if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
        if (Module.zipaiPendingUrl) {
            var address = Module.zipaiPendingUrl;
            // Cleared before opening, since one tap fires several of the events listened for
            // (pointerup, touchend, click) and each runs this handler: the second finds nothing
            // left to open.
            Module.zipaiPendingUrl = null;
            var tab = window.open(address, '_blank');
            if (tab) tab.opener = null;
        }
    };
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
        // Capturing on the document, the handler runs before listeners on the canvas, and even
        // when one of those stops the event.
        document.addEventListener(type, onGesture, true);
    });
    // An entry of the game's own in the history: Back then goes to the game, as Escape, not off the page.
    try { history.pushState({zipai: true}, ""); } catch (e) {}
    window.addEventListener('popstate', function() {
        // Back has just used up the extra entry; pushing another brings the next Back here too
        // instead of leaving the page.
        try { history.pushState({zipai: true}, ""); } catch (e) {}
        Module['_zipai_back']();
    });
});

EM_JS(int, zipai_js_storage_usable, (), {
    try {
        // Only a real write shows whether storage works: `localStorage` can be present and still
        // throw on `setItem`.
        localStorage.setItem('zipai.probe', '1');
        localStorage.removeItem('zipai.probe');
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, zipai_js_storage_has, (const char* key), {
    try { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});

// A missing item, or text that is no number, gives `fallback`: "abc" converts to NaN and is
// refused, while the text "NaN", which `zipai_js_storage_set` writes for that value, comes back as
// NaN.
EM_JS(double, zipai_js_storage_get, (const char* key, double fallback), {
    var text = null;
    try { text = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (text === null) return fallback;
    var value = Number(text);
    return Number.isNaN(value) && text !== 'NaN' ? fallback : value;
});

EM_JS(int, zipai_js_storage_set, (const char* key, double value), {
    try {
        // `String` writes enough digits for `Number` to read a finite double back as an equal one.
        localStorage.setItem(UTF8ToString(key), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Gives a malloc'd, zero-terminated copy that the caller frees, or 0 when there is no item or
// storage throws. An empty item is a one-byte string, not 0.
EM_JS(char*, zipai_js_storage_get_text, (const char* key), {
    var text = null;
    try { text = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, zipai_js_storage_set_text, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// 0: the browser has not listed its voices yet; 1: a Chinese voice is chosen; 2: none.
EM_JS(int, zipai_js_voice_state, (), {
    var s = Module.zipaiSpeech;
    if (!s) {
        s = Module.zipaiSpeech = {voice: null, state: 0, since: Date.now()};
        if (typeof speechSynthesis === 'undefined' || typeof SpeechSynthesisUtterance === 'undefined') {
            s.state = 2;
            return 2;
        }
        s.pick = function() {
            // The first decision stands: a later `voiceschanged`, even one that comes after the
            // time limit has settled on none, changes nothing.
            if (s.state !== 0) return;
            var voices = speechSynthesis.getVoices() || [];
            // An empty list may still be loading, so the state stays 0 and the next
            // `voiceschanged` or poll looks again.
            if (!voices.length) return;
            // Tags may come with an underscore: "zh_TW" is compared as "zh-tw".
            var lang = function(v) { return String(v.lang || "").replace('_', '-').toLowerCase(); };
            s.voice = voices.find(function(v) { return lang(v) === 'zh-tw'; }) ||
                      voices.find(function(v) { return lang(v).indexOf('zh') === 0; }) || null;
            s.state = s.voice ? 1 : 2;
        };
        speechSynthesis.addEventListener('voiceschanged', s.pick);
    }
    if (s.state === 0) s.pick();
    // Browsers without voices may never announce any: after a few seconds, there are none.
    if (s.state === 0 && Date.now() - s.since > 4000) s.state = 2;
    return s.state;
});

EM_JS(char*, zipai_js_chosen_voice, (), {
    var s = Module.zipaiSpeech;
    var text = s && s.voice ? s.voice.name + ' (' + s.voice.lang + ')' : "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, zipai_js_speak, (const char* text), {
    var s = Module.zipaiSpeech;
    if (!s || !s.voice) return;
    var u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.voice = s.voice;
    u.lang = s.voice.lang;
    speechSynthesis.speak(u);
});

EM_JS(void, zipai_js_cancel_speech, (), {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
});

// A blocked popup gives null or throws, and the address then waits in `zipaiPendingUrl`. That
// holds a single address, so a later blocked one replaces it.
EM_JS(void, zipai_js_open_in_new_tab, (const char* address), {
    var a = UTF8ToString(address);
    var tab = null;
    try { tab = window.open(a, '_blank'); } catch (e) {}
    if (tab) tab.opener = null;
    else Module.zipaiPendingUrl = a;
});

EM_JS(void, zipai_js_page_hook, (const char* hook, const char* text), {
    var f = Module[UTF8ToString(hook)];
    if (typeof f === 'function') f(text ? UTF8ToString(text) : undefined);
});

EM_JS(void, zipai_js_reload, (), { location.reload(); });

EM_JS(void, zipai_js_mark, (const char* name), {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark(UTF8ToString(name));
});
// clang-format on

namespace zipai::web::browser {

void installListeners() {
    zipai_js_install_listeners();
}

bool storageUsable() {
    return zipai_js_storage_usable() != 0;
}
bool storageHas(const std::string& key) {
    return zipai_js_storage_has(key.c_str()) != 0;
}
double storageGet(const std::string& key, double fallback) {
    return zipai_js_storage_get(key.c_str(), fallback);
}
bool storageSet(const std::string& key, double value) {
    return zipai_js_storage_set(key.c_str(), value) != 0;
}

// On false, `text` keeps what it held, so a caller's default survives a missing item.
bool storageGetText(const std::string& key, std::string& text) {
    char* stored = zipai_js_storage_get_text(key.c_str());
    if (!stored) return false;
    text = stored;
    std::free(stored);
    return true;
}
bool storageSetText(const std::string& key, const std::string& text) {
    return zipai_js_storage_set_text(key.c_str(), text.c_str()) != 0;
}

VoiceState voiceState() {
    switch (zipai_js_voice_state()) {
        case 1:
            return VoiceState::Chosen;
        case 2:
            return VoiceState::None;
        default:
            return VoiceState::NotYetKnown;
    }
}

std::string chosenVoice() {
    char* text = zipai_js_chosen_voice();
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

void speak(const std::string& text) {
    zipai_js_speak(text.c_str());
}
void cancelSpeech() {
    zipai_js_cancel_speech();
}
void openInNewTab(const std::string& address) {
    zipai_js_open_in_new_tab(address.c_str());
}

void firstFrame() {
    zipai_js_page_hook("zipaiFirstFrame", nullptr);
}
void fatal(const std::string& why) {
    zipai_js_page_hook("zipaiFatal", why.c_str());
}
void notice(const std::string& line) {
    zipai_js_page_hook("zipaiNotice", line.c_str());
}
void mark(const char* name) {
    zipai_js_mark(name);
}
void reload() {
    zipai_js_reload();
}

// When the element cannot be measured, both outputs still get a usable size, that of an upright
// phone screen.
void canvasCssSize(double& width, double& height) {
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        width = 390;
        height = 844;
    }
}

double devicePixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

}  // namespace zipai::web::browser
