/*
 * Indexes a content folder and hands out its sprites, sounds, clip sets, banks and JSON files by
 * name. The constructor lists everything but the pictures into maps from a name to a path relative
 * to the folder; the accessors resolve a name, load the file and keep the result. These caches are
 * written even by const methods. setFileText puts a given text in the place of a file, so it has
 * to replace or drop what was cached for that file.
 */
#include "platform/content/content_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/content/file_text.h"
#include "platform/content/utf8_text.h"

namespace zipai::content {

namespace fs = std::filesystem;

namespace {

std::string generic(const fs::path& p) {
    return p.generic_string();
}

// Names reach traces, dumps and messages as text: a file named in another encoding is left out.
bool utf8Named(const std::string& rel, Problems& problems) {
    if (validUtf8(rel)) return true;
    problems.push_back({shownAsUtf8(rel), 0, "",
                        "the file name is not UTF-8 text, so the file is left out; expected a UTF-8 name",
                        false});
    return false;
}

enum class EntryKind { File, Folder, Other };

// What a directory entry is, as the filesystem iterators tell it: a link counts as what it points to,
// except that a linked folder is not gone into.
EntryKind kindOf(int dirFd, const dirent& e) {
    if (e.d_type == DT_REG) return EntryKind::File;
    if (e.d_type == DT_DIR) return EntryKind::Folder;
    // Pipes, sockets and devices end here; only links and entries whose type the filesystem does
    // not tell need the calls to fstatat below.
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return EntryKind::Other;
    struct stat st {};
    // The first look does not follow links, so only a real folder is a Folder. A link to a folder
    // fails here, then fails the regular-file test of the second look, which does follow links,
    // and ends as Other.
    if (e.d_type == DT_UNKNOWN && ::fstatat(dirFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    if (::fstatat(dirFd, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

// The names of the files in `folder` (`below` before each), and with `deep` those in its folders too,
// in no order. Read with readdir: the filesystem iterators made a path object, and copies of it, per file.
void listFiles(const std::string& folder, const std::string& below, bool deep,
               std::vector<std::string>& out) {
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened counts as empty, so a content folder may lack, say, clips/
    // without a problem being reported.
    if (!dir) return;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        // With deep set, going into "." would list the same folder again and again.
        if (name == "." || name == "..") continue;
        switch (kindOf(fd, *e)) {
            case EntryKind::File:
                out.push_back(below + std::string(name));
                break;
            case EntryKind::Folder:
                if (deep)
                    listFiles(folder + "/" + std::string(name), below + std::string(name) + "/", true, out);
                break;
            case EntryKind::Other:
                break;
        }
    }
    ::closedir(dir);
}

}  // namespace

// Names become parts of file paths, so a plain name may hold no separator, no ".." and no NUL, at
// which a C string would end. The test for ".." looks anywhere in the name: "a.b" passes and
// "a..b" does not.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    return true;
}

// Flat folders: one kind of asset each, named by file stem. Names are handled as text: a path object per
// file (split into components at every look) was a good part of a first load.
void ContentFolder::indexFlat(const char* sub, std::initializer_list<const char*> exts,
                              std::map<std::string, std::string, std::less<>>& into,
                              Problems& problems) const {
    std::vector<std::string> files;
    listFiles((dir_ / sub).native(), "", false, files);
    // readdir gives no fixed order, and the first file of a name wins below. Sorted, "ding.ogg"
    // comes before "ding.wav", so the .ogg is kept and the .wav is reported on every machine.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const size_t dot = file.rfind('.');
        // As fs::path reads it: a name that starts with its only dot has no extension.
        const std::string_view ext =
            dot == std::string::npos || dot == 0 ? std::string_view() : std::string_view(file).substr(dot);
        bool known = false;
        for (const char* x : exts)
            known = known || ext == x;
        if (!known) continue;  // notes and sources beside the assets are left alone
        std::string rel = std::string(sub) + "/" + file;
        if (!utf8Named(rel, problems)) continue;
        // Only the last dot splits the name: "cat.big.png" is the sprite "cat.big".
        std::string name = file.substr(0, dot);
        auto [it, fresh] = into.emplace(name, rel);
        if (!fresh)
            problems.push_back(
                {rel, 0, "",
                 "the name \"" + name + "\" is also given by " + it->second + "; expected one file per name",
                 false});
    }
}

void ContentFolder::indexSprites() const {
    if (spritesIndexed_) return;
    spritesIndexed_ = true;
    if (!exists_) return;
    // Collected apart because they go into the middle of indexProblems_. If the banks gave two
    // problems, spriteProblemsAt_ is 2 and the sprites' problems land after those two and before
    // the ones from sounds, clips and screens.
    Problems found;
    indexFlat("sprites", {".png"}, sprites_, found);
    // In the place they had when every folder was listed at once.
    indexProblems_.insert(indexProblems_.begin() + static_cast<std::ptrdiff_t>(spriteProblemsAt_),
                          found.begin(), found.end());
}

const std::map<std::string, std::string, std::less<>>& ContentFolder::sprites() const {
    indexSprites();
    return sprites_;
}

const Problems& ContentFolder::indexProblems() const {
    // The sprites must be listed first, or their problems would be missing from the list returned.
    indexSprites();
    return indexProblems_;
}

const std::string* ContentFolder::spriteFile(std::string_view name) const {
    // What the listing would hold: sprites/NAME.png, a file or a link to one. A name the listing could
    // hold but a look by file could miss (a path, "..", not UTF-8) is left to the listing.
    if (!spritesIndexed_ && isPlainName(name) && validUtf8(name)) {
        // An entry without a value means that the file was looked for and not found, so a miss is
        // answered here without another look at the disk.
        if (auto it = spriteFiles_.find(name); it != spriteFiles_.end())
            return it->second ? &*it->second : nullptr;
        std::string rel = "sprites/" + std::string(name) + ".png";
        struct stat st {};
        const bool file = exists_ && ::stat((dir_ / rel).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        // operator[] creates the entry whether or not the file exists; it is filled only when it
        // does.
        auto& kept = spriteFiles_[std::string(name)];
        if (file) kept = std::move(rel);
        return kept ? &*kept : nullptr;
    }
    // Reached for unusual names, and for every name once the listing has been made, since the
    // listing then answers both hits and misses.
    indexSprites();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

ContentFolder::ContentFolder(fs::path dir) : dir_(std::move(dir)) {
    prefix_ = generic(dir_);
    // "content" and "content/" both give the prefix "content/"; an empty path stays empty.
    if (!prefix_.empty() && prefix_.back() != '/') prefix_ += '/';
    std::error_code ec;
    // With an error_code the test gives false on failure instead of throwing, and the object is
    // then an empty folder whose maps hold nothing.
    exists_ = fs::is_directory(dir_, ec);
    if (!exists_) return;

    indexFlat("banks", {".tsv"}, banks_, indexProblems_);
    // The pictures are listed only when all of them are asked for (see indexSprites): a screen looks its
    // own few up by name, and the folder holds far more than one screen shows.
    spriteProblemsAt_ = indexProblems_.size();
    indexFlat("sounds", {".wav", ".ogg"}, sounds_, indexProblems_);
    indexFlat("clips", {".json"}, clips_, indexProblems_);

    // Screens: any .json below screens/, except the templates folder. Names must be unique.
    {
        // Paths below screens/, in the order of their folders and then names (as paths compare).
        std::vector<std::string> files;
        listFiles((dir_ / "screens").native(), "", true, files);
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const std::string& f) {
                                       // The size test comes first so that the two tests after it
                                       // stay in range. A file named just ".json", at the top or
                                       // in a folder as in "levels/.json", has no name of its own
                                       // and is removed.
                                       return f.size() <= 5 || f.compare(f.size() - 5, 5, ".json") != 0 ||
                                              f[f.size() - 6] == '/';
                                   }),
                    files.end());
        // '/' sorts before every other character: "a/z.json" comes before "a-b.json", although '-'
        // has the smaller byte value. The order matters because the first screen of a name is kept
        // and later ones are reported.
        std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            const size_t n = std::min(a.size(), b.size());
            for (size_t i = 0; i < n; ++i) {
                if (a[i] == b[i]) continue;
                if (a[i] == '/') return true;  // a folder's end comes before any name that goes on
                if (b[i] == '/') return false;
                // char may be signed, and bytes above 127 would then sort before the ASCII
                // letters.
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
            }
            return a.size() < b.size();
        });
        for (const std::string& below : files) {
            std::string rel = "screens/" + below;
            if (!utf8Named(rel, indexProblems_)) continue;
            bool isTemplate = rel.rfind("screens/templates/", 0) == 0;
            if (isTemplate) {
                // Templates are keyed by their whole path, so two of them in different folders may
                // share a file name, which screens may not.
                templates_.emplace(rel, rel);
                continue;
            }
            const size_t slash = below.rfind('/');
            const size_t start = slash == std::string::npos ? 0 : slash + 1;
            // For "levels/one.json" the size is 15 and start is 7, so 15 - 5 - 7 = 3 characters
            // are taken: "one".
            std::string name = below.substr(start, below.size() - 5 - start);
            if (!isPlainName(name)) continue;
            auto [it, fresh] = screens_.emplace(name, rel);
            if (!fresh)
                indexProblems_.push_back({rel, 0, "",
                                          "a second screen named \"" + name + "\" (the first is " +
                                              it->second + "); expected screen names to be unique",
                                          false});
        }
    }
}

std::vector<std::string> ContentFolder::templateFiles() const {
    std::vector<std::string> out;
    for (const auto& [rel, _] : templates_)
        out.push_back(rel);
    return out;
}

bool ContentFolder::hasFile(const std::string& rel) const {
    // A text given through setFileText counts as a file even when the disk has none.
    if (givenTexts_.count(rel)) return true;
    std::error_code ec;
    return fs::is_regular_file(dir_ / rel, ec);
}

std::shared_ptr<const JsonFile> ContentFolder::json(const std::string& rel) const {
    if (auto it = jsonCache_.find(rel); it != jsonCache_.end()) return it->second;
    auto file = JsonFile::read(dir_ / rel, rel);
    // The result is kept even when the file has problems, so later calls get the same answer until
    // setFileText replaces it.
    jsonCache_.emplace(rel, file);
    return file;
}

Sprite ContentFolder::sprite(std::string_view name, std::string& error) const {
    // Only names that passed the checks below get into the cache, so it can be asked before them.
    // error is left untouched on success.
    if (auto it = spriteCache_.find(name); it != spriteCache_.end()) return it->second;
    if (!isPlainName(name)) {
        error = "expected a sprite name, not \"" + std::string(name) + "\"";
        return {};
    }
    const std::string* rel = spriteFile(name);
    if (!rel) {
        error =
            "no sprite named \"" + std::string(name) + "\" (expected sprites/" + std::string(name) + ".png)";
        return {};
    }
    Sprite s = makeSprite(std::string(name), generic(dir_ / *rel));
    spriteCache_.emplace(std::string(name), s);
    return s;
}

SoundClip ContentFolder::sound(std::string_view name, std::string& error) const {
    if (auto it = soundCache_.find(name); it != soundCache_.end()) return it->second;
    if (!isPlainName(name)) {
        error = "expected a sound clip name, not \"" + std::string(name) + "\"";
        return {};
    }
    // Sounds are listed by the constructor, so the map alone decides whether a clip exists; the
    // disk is not looked at again.
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        error = "no sound clip named \"" + std::string(name) + "\" (expected sounds/" + std::string(name) +
                ".wav or .ogg)";
        return {};
    }
    SoundClip c = makeSoundClip(std::string(name), generic(dir_ / it->second));
    soundCache_.emplace(std::string(name), c);
    return c;
}

std::shared_ptr<const AnimationClipSet> ContentFolder::clipSet(std::string_view name,
                                                               std::string& error) const {
    if (auto it = clipCache_.find(name); it != clipCache_.end()) return it->second;
    // A set that failed to parse is remembered with its message, so a broken file is not parsed
    // again at each request. Bad and unknown names are not remembered.
    if (auto it = clipErrors_.find(name); it != clipErrors_.end()) {
        error = it->second;
        return nullptr;
    }
    if (!isPlainName(name)) {
        error = "expected a clip set name, not \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        error =
            "no clip set named \"" + std::string(name) + "\" (expected clips/" + std::string(name) + ".json)";
        return nullptr;
    }
    std::shared_ptr<const AnimationClipSet> set;
    Problems problems = checkClipSet(std::string(name), &set);
    // Any entry refuses the set, even one marked as a warning, and only the first is passed on.
    // The test of set covers a file that could not be used but listed no problem.
    if (!problems.empty() || !set) {
        error = problems.empty() ? "clips/" + std::string(name) + ".json: cannot be read"
                                 : problems.front().format();
        clipErrors_.emplace(std::string(name), error);
        return nullptr;
    }
    clipCache_.emplace(std::string(name), set);
    return set;
}

Problems ContentFolder::clipSetProblems(const std::string& name) const {
    return checkClipSet(name, nullptr);
}

Problems ContentFolder::checkClipSet(const std::string& name,
                                     std::shared_ptr<const AnimationClipSet>* parsed) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return {{"clips/" + name + ".json", 0, "", "no such clip set", false}};
    auto file = json(it->second);
    if (!file->ok()) return file->problems();
    Problems out = file->problems();
    std::string error;
    auto set = parseClipSet(name, nlohmann::json(file->doc()), error);
    if (!set) {
        // The parser's reason starts with the JSON pointer of the bad value when it knows one.
        std::string pointer;
        std::string message = error;
        // "/walk/fps: expected a number" is split into the pointer "/walk/fps" and the message
        // "expected a number"; the 2 steps over the colon and the space. An error without a
        // leading slash stays whole, with no pointer.
        if (auto colon = error.find(": "); !error.empty() && error[0] == '/' && colon != std::string::npos) {
            pointer = error.substr(0, colon);
            message = error.substr(colon + 2);
            if (pointer == "/") pointer.clear();
        }
        out.push_back(file->at(pointer, message));
    }
    // parsed is null when only the problems are wanted, as in clipSetProblems. The early returns
    // above leave *parsed as it was, so the caller must start it as null.
    if (parsed) *parsed = std::move(set);
    return out;
}

std::shared_ptr<const Bank> ContentFolder::bankFile(std::string_view name) const {
    if (auto cached = bankCache_.find(name); cached != bankCache_.end()) return cached->second;
    if (!isPlainName(name)) return nullptr;
    auto it = banks_.find(name);
    if (it == banks_.end()) return nullptr;
    bool ok = true;
    // A text given through setFileText wins over the file on disk.
    auto given = givenTexts_.find(it->second);
    std::string text;
    if (given != givenTexts_.end())
        text = given->second;
    else
        ok = readFileText(dir_ / it->second, text);
    std::shared_ptr<const Bank> bank;
    if (!ok) {
        // An unreadable file still yields a bank, one that holds the problem. A null result
        // therefore means only that there is no bank of that name.
        auto b = std::make_shared<Bank>();
        b->table.file = it->second;
        b->problems.push_back({it->second, 0, "", "cannot be read", false});
        bank = b;
    } else {
        // Sprites are asked for one by one through spriteFile, so reading a bank with ordinary
        // sprite names does not list the whole sprites folder.
        bank = std::make_shared<Bank>(
            parseBank(text, it->second, [this](const std::string& s) { return spriteFile(s) != nullptr; }));
    }
    bankCache_.emplace(std::string(name), bank);
    return bank;
}

std::shared_ptr<const Bank> ContentFolder::bank(std::string_view name, std::string& error) const {
    if (!isPlainName(name)) {
        error = "expected a bank name, not \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto bank = bankFile(name);
    if (!bank) {
        error = "no bank named \"" + std::string(name) + "\" (expected banks/" + std::string(name) + ".tsv)";
        return nullptr;
    }
    // bankFile returns a bank along with its problems, which the content check needs; this method
    // is for use of the bank and refuses one with any. With three problems the message quotes the
    // first and adds "(and 2 more)".
    if (!bank->problems.empty()) {
        error = "the bank " + bank->table.file + " has problems: " + bank->problems.front().format();
        if (bank->problems.size() > 1)
            error += " (and " + std::to_string(bank->problems.size() - 1) + " more)";
        return nullptr;
    }
    return bank;
}

Problems ContentFolder::assetFileProblems(int maxPictureSide) const {
    Problems out;
    auto expectStart = [&](const std::string& rel,
                           std::initializer_list<std::pair<size_t, std::string_view>> marks,
                           const char* what) {
        std::ifstream in(dir_ / rel, std::ios::binary);
        char head[16] = {};
        in.read(head, sizeof head);
        // gcount tells how many bytes were really read: 0 for a file that cannot be opened, fewer
        // than 16 for a tiny one. The view is cut to that, so the zeros that fill head are not
        // compared.
        std::string_view got(head, static_cast<size_t>(in.gcount()));
        for (const auto& [offset, mark] : marks)
            if (got.size() < offset + mark.size() || got.substr(offset, mark.size()) != mark) {
                out.push_back({rel, 0, "", std::string("expected ") + what, false});
                // Leaves after the first mark that fails, so a file gets one problem at most.
                return;
            }
    };
    // Asks sprites() and not the map itself, because the listing may not have been made yet.
    for (const auto& [_, rel] : sprites()) {
        std::string path = generic(dir_ / rel);
        // The limit is tested only on a file whose PNG size could be read, so a picture gets one
        // problem and not two.
        if (!pngSize(path))
            out.push_back({rel, 0, "", "expected a PNG image", false});
        else if (std::string why = pictureProblem(path, maxPictureSide); !why.empty())
            out.push_back({rel, 0, "", "the picture " + why, false});
    }
    for (const auto& [_, rel] : sounds_) {
        // The index took only .wav and .ogg files, so whatever is not .ogg here is a .wav. Its two
        // marks sit at 0 and 8 because a four-byte size lies between them.
        if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".ogg")
            expectStart(rel, {{0, "OggS"}}, "an Ogg file");
        else
            expectStart(rel, {{0, "RIFF"}, {8, "WAVE"}}, "a WAV file (RIFF/WAVE)");
    }
    return out;
}

void ContentFolder::setFileText(const std::string& rel, std::string text) {
    fs::path p(rel);
    std::string stem = p.stem().string();
    std::string ext = p.extension().string();
    std::string top = p.begin() == p.end() ? std::string() : p.begin()->string();
    // True only for a file directly in the folder: "banks/animals.tsv" passes, while
    // "banks/old/animals.tsv" has the same top folder but another parent.
    auto flat = [&](const char* sub) { return top == sub && p.parent_path() == sub; };
    // The settings have no index entry and no parsed form to drop, so they go straight to the JSON
    // cache below.
    if (rel == "settings.json") {
    } else if (rel.rfind("screens/templates/", 0) == 0 && ext == ".json") {
        templates_.emplace(rel, rel);
    } else if (top == "screens" && ext == ".json" && isPlainName(stem)) {
        screens_.emplace(stem, rel);
    } else if (flat("clips") && ext == ".json" && isPlainName(stem)) {
        clips_.emplace(stem, rel);
        // The name may have a parsed set or a remembered error from the old text, so both go; the
        // next clipSet call parses the new one.
        clipCache_.erase(stem);
        clipErrors_.erase(stem);
    } else if (flat("banks") && ext == ".tsv" && isPlainName(stem)) {
        banks_.emplace(stem, rel);
        bankCache_.erase(stem);
        // A bank keeps its raw text, which bankFile parses at the next request. The return keeps
        // it away from the JSON step below.
        givenTexts_[rel] = std::move(text);
        return;
    } else {
        // Any other path is ignored, pictures and sounds included.
        return;
    }
    jsonCache_[rel] = JsonFile::fromText(std::move(text), rel);
    // The text has moved into the parsed file, and only the presence of this entry matters:
    // hasFile looks for it.
    givenTexts_[rel].clear();
}

fs::path defaultContentDir(const char* argv0) {
    std::error_code ec;
    if (argv0 && *argv0) {
        // On Linux this link leads to the running program whatever folder it was started from;
        // argv0 is used only when the link cannot be resolved.
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        if (ec) exe = fs::absolute(argv0, ec);
        // Beside the program (a copied folder), else where `cmake --install` puts it (bin/ and share/).
        for (fs::path dir :
             {exe.parent_path() / "content", exe.parent_path().parent_path() / "share/zipai/content"})
            if (fs::is_directory(dir / "screens", ec)) return dir;
    }
    // The folder fixed at build time is returned without a look at the disk; if it is missing,
    // exists() tells so later.
    return fs::path(ZIPAI_CONTENT_DIR);
}

}  // namespace zipai::content
