#pragma once
// Image: RGBA pixels in memory, row 0 at the top. Decoding and encoding are slow: do them off the main
// thread (the asset store's worker providers).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, RGBA, not premultiplied

    bool empty() const { return width == 0 || height == 0; }
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    static Image Blank(int w, int h, std::uint32_t rgba = 0);
    /// PNG, JPEG... from a file; nullopt when it does not decode.
    static std::optional<Image> Load(const std::filesystem::path& file);
    /// Renders SVG text at the given size in pixels (keeps aspect when one side is 0).
    static std::optional<Image> FromSvg(const std::string& svg, int width, int height);
    /// Replaces `file` with the picture as a PNG, crash-safe (temporary file, flush to disk, rename);
    /// false (and a log line) on failure, the old file kept.
    bool SavePng(const std::filesystem::path& file) const;
    std::vector<std::uint8_t> EncodePng() const;
    void FlipVertically();

    /// The next smaller level of a mipmap of `width` x `height` RGBA pixels: half as wide and as high (at
    /// least 1), each pixel the rounded average of the 2 x 2 block beneath it (a row or column once that
    /// side is 1).
    static Image HalfSize(const std::uint8_t* rgba, int width, int height);
    /// Levels 1 and up of this picture's mipmap, down to 1 x 1, for a texture made without averaging on
    /// the main thread (Texture::FromLevels).
    std::vector<Image> MipLevels() const;
};

}  // namespace eng
