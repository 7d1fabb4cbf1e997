#include "FeedTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

std::wstring DosPath(const std::string& unixPath) {
    std::wstring out = L"Z:";
    for (char c : unixPath) out += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(f);
    return bytes;
}

std::wstring FixturePath(const char* name) { return DosPath(std::string(OV_FEED_FIXTURES) + "/" + name); }

bool ReferencePicture::Load(const char* name) {
    auto bytes = ReadFileBytes(FixturePath(name));
    if (bytes.size() < 16) return false;
    auto u32 = [&](size_t at) {
        return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8 | unsigned(bytes[at + 2]) << 16 |
               unsigned(bytes[at + 3]) << 24;
    };
    width = u32(0), height = u32(4), step = u32(8), offset = u32(12);
    rgb.assign(bytes.begin() + 16, bytes.end());
    return step > 0;
}

void ExpectPictureInFrame(const std::vector<BYTE>& frame, const ReferencePicture& ref) {
    constexpr int W = 1024, H = 768;
    ASSERT_EQ(frame.size(), size_t(W) * H * 3);
    const int pw = int(ref.width), ph = int(ref.height);
    const int cw = std::min(W, pw), ch = std::min(H, ph);
    const int sx = (pw - cw) / 2, sy = (ph - ch) / 2, tx = (W - cw) / 2, ty = (H - ch) / 2;
    int checked = 0, worst = 0;
    long long total = 0;
    size_t i = 0;
    for (unsigned y = ref.offset; y < ref.height; y += ref.step) {
        for (unsigned x = ref.offset; x < ref.width; x += ref.step, i += 3) {
            // Rows counted from the bottom on both sides, as the frame stores them.
            const int r = (ph - 1 - int(y)) - sy, c = int(x) - sx;
            if (r < 0 || r >= ch || c < 0 || c >= cw) continue;
            ASSERT_LE(i + 3, ref.rgb.size());
            const BYTE* p = frame.data() + size_t(ty + r) * W * 3 + size_t(tx + c) * 3;
            const int diffs[3] = {std::abs(p[2] - ref.rgb[i]), std::abs(p[1] - ref.rgb[i + 1]),
                                  std::abs(p[0] - ref.rgb[i + 2])};
            for (int d : diffs) {
                worst = std::max(worst, d);
                total += d;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_LE(worst, 12) << "a pixel far from libjpeg's";
    EXPECT_LT(double(total) / (3.0 * std::max(checked, 1)), 1.5) << "mean deviation from libjpeg";
    if (pw < W || ph < H) {
        // Black around the picture: the four corners and the edges' middles.
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, 0}, {0, H / 2}}) {
            const BYTE* p = frame.data() + size_t(y) * W * 3 + size_t(x) * 3;
            EXPECT_EQ(p[0] | p[1] | p[2], 0) << "not black at " << x << "," << y;
        }
    }
}

std::vector<std::uint8_t> CameraBlock(const std::vector<std::uint8_t>& jpeg, std::uint32_t offset) {
    std::vector<std::uint8_t> block(offset, 0x5C);
    const std::uint8_t header[12] = {0x00, 0x01, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78, std::uint8_t(offset >> 24),
                                     std::uint8_t(offset >> 16), std::uint8_t(offset >> 8), std::uint8_t(offset)};
    std::copy(std::begin(header), std::end(header), block.begin());
    block.insert(block.end(), jpeg.begin(), jpeg.end());
    return block;
}
