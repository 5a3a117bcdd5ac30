/*
 * Saves a font face in a three-line text file and reads it back: a header, the font's path, then
 * its index, size and modification time. Both directions go through stampOf, so a recalled face
 * counts only while the font file still has the stamp written with it. Any mismatch or malformed
 * memo reads as no memo, and write errors are swallowed, so callers need no error path.
 */
#include "hosts/sdl/font_memo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/user_folder.h"

namespace zipai::sdl {

namespace {

// What identifies a font file's contents well enough for a cache: its size and modification time.
struct FileStamp {
    long long size = -1;
    long long modifiedNs = -1;
};

// Gives nothing for a missing path or one that is not a regular file. Seconds and nanoseconds are
// joined into one number: 2 s and 5 ns become 2000000005.
std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

constexpr const char* kHeader = "zipai font 1";

}  // namespace

std::optional<FontFace> recallFace(const std::string& memoPath) {
    if (memoPath.empty()) return std::nullopt;
    std::ifstream in(memoPath);
    std::string header, file, numbers;
    if (!std::getline(in, header) || header != kHeader || !std::getline(in, file) || file.empty() ||
        !std::getline(in, numbers))
        return std::nullopt;
    std::istringstream fields(numbers);
    int index = -1;
    FileStamp was;
    std::string rest;
    // Exactly three numbers must stand on the last line and nothing may follow it; a negative
    // index, a fourth field or a further line voids the memo.
    if (!(fields >> index >> was.size >> was.modifiedNs) || index < 0 || (fields >> rest) ||
        in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    const std::optional<FileStamp> now = stampOf(file);
    if (!now || now->size != was.size || now->modifiedNs != was.modifiedNs) return std::nullopt;
    return FontFace{file, index};
}

void rememberFace(const std::string& memoPath, const std::optional<FontFace>& face) {
    if (memoPath.empty()) return;
    std::error_code ec;
    const std::optional<FileStamp> stamp = face ? stampOf(face->file) : std::nullopt;
    // The path takes one line of the memo, so a path holding a newline could not be read back. In
    // that case, as with no face or no stamp, the old memo is removed instead of being left to
    // name an outdated face.
    if (!stamp || face->file.find('\n') != std::string::npos) {
        std::filesystem::remove(memoPath, ec);
        return;
    }
    const std::filesystem::path path(memoPath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside it and renamed over it, so that a start reading it meanwhile sees the old memo or
    // the new one, never half of one.
    const std::string part = memoPath + "." + std::to_string(::getpid());
    {
        std::ofstream out(part, std::ios::trunc);
        out << kHeader << '\n'
            << face->file << '\n'
            << face->index << ' ' << stamp->size << ' ' << stamp->modifiedNs << '\n';
        // Flushing here brings out a write error, such as a full disk, before the rename could
        // replace a good memo.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, memoPath, ec);
    if (ec) std::filesystem::remove(part, ec);
}

std::string defaultFontMemoPath() {
    const std::filesystem::path base = userFolder("XDG_CACHE_HOME", ".cache");
    return base.empty() ? std::string() : (base / "zipai" / "font").string();
}

}  // namespace zipai::sdl
