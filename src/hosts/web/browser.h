#pragma once

#include <string>

// What the web host asks of the page and the browser, in one place: storage, speech, opening an
// address, the page's callbacks. Everything here runs on the page's one thread.
namespace zipai::web::browser {

// Listeners of the page: a gesture resumes the sound (browsers start it suspended) and opens an address
// a popup blocker held back; the Back gesture or key calls the exported zipai_back. Once, at the start.
void installListeners();

// localStorage, written synchronously: a value set is kept when the call returns, across reloads and
// closed tabs. False where the browser refuses storage (private windows of some browsers, blocked sites).
bool storageUsable();
bool storageHas(const std::string& key);
double storageGet(const std::string& key, double fallback);
bool storageSet(const std::string& key, double value);
// A text item (the word book), read whole and replaced whole by one setItem.
bool storageGetText(const std::string& key, std::string& text);
bool storageSetText(const std::string& key, const std::string& text);

// speechSynthesis with a zh-TW voice, else any zh one, chosen once when the browser has listed its
// voices.
enum class VoiceState { NotYetKnown, Chosen, None };
VoiceState voiceState();
std::string chosenVoice();  // "name (lang)", for the log
void speak(const std::string& text);
void cancelSpeech();

// Opens the address in a new tab now, from within the tap that asked for it; when a popup blocker stops
// it, at the player's next tap.
void openInNewTab(const std::string& address);

// The page's hooks, each only where the page defines it: the first frame is on screen; the game cannot
// start (why); a one-line notice for the player.
void firstFrame();
void fatal(const std::string& why);
void notice(const std::string& line);
// A named point in the page's performance timeline ("zipai-…"), where the start's steps show in a
// profile and in scripts/bench_web.sh.
void mark(const char* name);
// The start again: a fresh page at the start menu.
void reload();

// The canvas element's size in CSS pixels, and the device's pixels per CSS pixel.
void canvasCssSize(double& width, double& height);
double devicePixelRatio();

}  // namespace zipai::web::browser
