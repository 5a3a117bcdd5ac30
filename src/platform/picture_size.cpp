/*
 * Reads a PNG's claimed width and height from its first 24 bytes and holds them against a side
 * limit, so an oversized picture is refused before it is decoded. The limit comes from setting
 * text, with a default for text that does not parse.
 */
#include "platform/picture_size.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zipai {

std::optional<int> parseMaxPictureSide(const std::string& text) {
    // Five digits at most keep std::stoi() within int; "00512" passes as 512, while "+512" and "
    // 512" do not.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int side = std::stoi(text);
    if (side < 1 || side > 16384) return std::nullopt;
    return side;
}

int maxPictureSideFrom(const std::string& settingText) {
    return parseMaxPictureSide(settingText).value_or(kDefaultMaxPictureSide);
}

std::optional<PictureSize> pngSize(const std::string& path) {
    // The signature, then the header chunk, which a PNG must start with: length 13, "IHDR", width, height.
    // Read with one read() of its first bytes: a stream's buffer and locale cost more than the header.
    unsigned char head[24];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    size_t got = 0;
    // One read() may return fewer bytes than asked for or be interrupted, so it repeats until the
    // head is full, the file ends or an error comes.
    while (got < sizeof head) {
        const ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got < sizeof head) return std::nullopt;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 8, "\0\0\0\x0dIHDR", 8) != 0)
        return std::nullopt;
    // PNG stores numbers high byte first: 00 00 10 00 is 4096.
    auto big = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
    };
    return PictureSize{big(16), big(20)};
}

std::string pictureProblem(const std::string& path, int maxSide) {
    auto size = pngSize(path);
    if (!size) return "is not a PNG image";
    // maxSide must not be negative: the cast would turn it into a huge limit.
    const auto most = static_cast<std::uint32_t>(maxSide);
    if (size->width == 0 || size->height == 0 || size->width > most || size->height > most) {
        const std::string side = std::to_string(maxSide);
        return "claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels; expected at least 1 x 1 and at most " + side + " x " + side + " (the setting " +
               kMaxPictureSideSetting + ")";
    }
    return {};
}

}  // namespace zipai
