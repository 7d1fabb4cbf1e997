#pragma once
// Baseline sequential JPEG (ITU-T T.81) encoder: 8-bit samples, the standard Huffman tables of
// Annex K, quantisation tables of Annex K scaled by a quality. Grey, or YCbCr with 1x1, 2x1 or 2x2
// luminance sampling. Enough for the pictures a simulated camera hands out.
#include <cstdint>
#include <vector>

namespace ov::sim {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, top row first

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0) {}
    std::uint8_t* At(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    const std::uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

enum class JpegSampling {
    Grey,  // one component
    H1V1,  // YCbCr 4:4:4
    H2V1,  // YCbCr 4:2:2
    H2V2,  // YCbCr 4:2:0
};

struct JpegOptions {
    int quality = 75;  // 1..100
    JpegSampling sampling = JpegSampling::H2V1;
    bool jfifHeader = true;
};

// Empty for an image without pixels.
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, const JpegOptions& options = {});

}  // namespace ov::sim
