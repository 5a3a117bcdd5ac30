#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/content/bank_table.h"
#include "platform/content/json_file.h"
#include "platform/content/problem.h"
#include "platform/picture_size.h"

namespace zipai::content {

// The content folder: what it holds (indexed once, when made; the pictures when all their names are first
// asked for, a picture looked up by name meanwhile found by its file) and the assets and banks parsed from
// it (each parsed once, on first use). Everything is found from this folder, never from the working
// directory.
//
//   screens/NAME.json (also in subfolders, except templates/)   screens/templates/NAME.json
//   banks/NAME.tsv   sprites/NAME.png   sounds/NAME.wav|.ogg   clips/NAME.json   settings.json
class ContentFolder {
  public:
    explicit ContentFolder(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    bool exists() const { return exists_; }
    // The folder as a prefix for file names in messages ("content/").
    const std::string& prefix() const { return prefix_; }

    // Screen name -> its file, relative to the folder ("screens/KW_GameCY3.json").
    const std::map<std::string, std::string, std::less<>>& screens() const { return screens_; }
    std::vector<std::string> templateFiles() const;  // relative file names
    const std::map<std::string, std::string, std::less<>>& banks() const { return banks_; }
    const std::map<std::string, std::string, std::less<>>& sprites() const;
    const std::map<std::string, std::string, std::less<>>& sounds() const { return sounds_; }
    const std::map<std::string, std::string, std::less<>>& clips() const { return clips_; }
    // What the index found wrong: two screens of one name, files of no known kind.
    const Problems& indexProblems() const;

    // A JSON file of the folder by relative name, parsed once.
    std::shared_ptr<const JsonFile> json(const std::string& rel) const;
    bool hasFile(const std::string& rel) const;

    // Lookups by name; on failure they return nothing and say why in `error`.
    Sprite sprite(std::string_view name, std::string& error) const;
    SoundClip sound(std::string_view name, std::string& error) const;
    std::shared_ptr<const AnimationClipSet> clipSet(std::string_view name, std::string& error) const;
    std::shared_ptr<const Bank> bank(std::string_view name, std::string& error) const;
    // The bank file as read, problems and all; nullptr when there is no bank of that name.
    std::shared_ptr<const Bank> bankFile(std::string_view name) const;

    // Problems of one clip set file (syntax and keyframes), for the checker.
    Problems clipSetProblems(const std::string& name) const;
    // Whether an asset file looks like what its extension says (PNG, WAV, OGG), and whether each picture's
    // header claims a size within `maxPictureSide` on each side.
    Problems assetFileProblems(int maxPictureSide = kDefaultMaxPictureSide) const;

    // From now on the file `rel` reads as `text`, as if the folder held it, and is indexed when it is new:
    // a screen, a template, a bank, a clip set or settings.json (other files are ignored). The fuzz targets
    // feed thousands of variants of one file a second through one index this way.
    void setFileText(const std::string& rel, std::string text);

  private:
    // The problems of a clip set, handing the parsed set to `parsed` when there is one.
    Problems checkClipSet(const std::string& name, std::shared_ptr<const AnimationClipSet>* parsed) const;
    void indexFlat(const char* sub, std::initializer_list<const char*> exts,
                   std::map<std::string, std::string, std::less<>>& into, Problems& problems) const;
    void indexSprites() const;
    // The file of the sprite of that name, relative to the folder; nullptr when there is none.
    const std::string* spriteFile(std::string_view name) const;
    std::filesystem::path dir_;
    std::string prefix_;
    bool exists_ = false;
    std::map<std::string, std::string, std::less<>> screens_;
    std::map<std::string, std::string, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> banks_;
    mutable std::map<std::string, std::string, std::less<>> sprites_;  // once indexSprites has run
    mutable bool spritesIndexed_ = false;
    size_t spriteProblemsAt_ = 0;  // where the pictures' problems go among the index's
    // Before the pictures are listed: each name looked up, and its file if it has one.
    mutable std::map<std::string, std::optional<std::string>, std::less<>> spriteFiles_;
    std::map<std::string, std::string, std::less<>> sounds_;
    std::map<std::string, std::string, std::less<>> clips_;
    mutable Problems indexProblems_;
    std::map<std::string, std::string, std::less<>> givenTexts_;  // setFileText: rel -> text

    mutable std::map<std::string, std::shared_ptr<const JsonFile>, std::less<>> jsonCache_;
    mutable std::map<std::string, Sprite, std::less<>> spriteCache_;
    mutable std::map<std::string, SoundClip, std::less<>> soundCache_;
    mutable std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>> clipCache_;
    mutable std::map<std::string, std::string, std::less<>> clipErrors_;
    mutable std::map<std::string, std::shared_ptr<const Bank>, std::less<>> bankCache_;
};

// A name of an asset, bank or screen: not empty, and no path ("a/b", "..", "\").
bool isPlainName(std::string_view name);

// The content folder the game uses when no option names one: "content" next to the executable when there
// is one, else the folder the build was made from.
std::filesystem::path defaultContentDir(const char* argv0);

}  // namespace zipai::content
