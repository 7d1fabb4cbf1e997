/*
 * Turns build paths into Windows paths, loads fixture files, makes scratch folders, polls for
 * conditions and judges 1024x768 frames against reference pixels. A test loads a ReferencePicture
 * and hands it over with a captured frame; one shared comparison measures the deviation. The
 * asserting check and the yes/no check apply the same limits to it, so a frame that polling
 * accepts also passes the assertions.
 */
#include "FeedTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

std::wstring DosPath(const std::string& unixPath) {
    std::wstring out = L"Z:";
    // The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended. Each
    // byte becomes one wide character, without UTF-8 decoding.
    for (char c : unixPath) out += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    // A file that is empty or of 64 MiB and more comes back empty, just as a missing one does; the
    // limit also keeps the size within a DWORD.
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

std::wstring NewTestFolder(const wchar_t* prefix) {
    static int serial = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Past folders that an earlier run left (a process of the same id, whose files were still in use).
    for (int tries = 0; tries < 1000; ++tries) {
        const std::wstring folder = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(++serial) + L"\\";
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        // Only a name already taken is worth another serial number; any other error ends the
        // search with an empty path.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return std::wstring();
}

bool WaitFor(const std::function<bool()>& done) {
    // By the clock: a done() that decodes a frame takes a while itself.
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < 20000; Sleep(5))
        if (done()) return true;
    // One last look, since the condition may have come true during the final sleep.
    return done();
}

bool ReferencePicture::Load(const char* name) {
    auto bytes = ReadFileBytes(FixturePath(name));
    if (bytes.size() < 16) return false;
    auto u32 = [&](size_t at) {
        // Little-endian, widened to unsigned first because a byte of 0x80 or more shifted by 24
        // does not fit a signed int.
        return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8 | unsigned(bytes[at + 2]) << 16 |
               unsigned(bytes[at + 3]) << 24;
    };
    width = u32(0), height = u32(4), step = u32(8), offset = u32(12);
    rgb.assign(bytes.begin() + 16, bytes.end());
    // A step of 0 would keep the loops in Compare from ever advancing.
    return step > 0;
}

namespace {

// How far the frame is from the reference's samples, and whether the rest of the frame is black.
struct Deviation {
    int checked = 0, worst = 0;
    double mean = 0;
    bool framed = false;      // the frame has the expected size
    bool blackAround = true;  // (only tested for a picture smaller than the frame)
    std::string where;        // the first corner or edge that is not black
};

// Centres the picture by cropping or padding each direction on its own. A 640x480 picture starts
// at tx 192, ty 144 with nothing cropped; a 1280x960 one loses sx 128 columns and sy 96 rows on
// each side and fills the frame.
Deviation Compare(const std::vector<BYTE>& frame, const ReferencePicture& ref) {
    constexpr int W = 1024, H = 768;
    Deviation d;
    if (frame.size() != size_t(W) * H * 3) return d;
    d.framed = true;
    const int pw = int(ref.width), ph = int(ref.height);
    const int cw = std::min(W, pw), ch = std::min(H, ph);
    const int sx = (pw - cw) / 2, sy = (ph - ch) / 2, tx = (W - cw) / 2, ty = (H - ch) / 2;
    long long total = 0;
    size_t i = 0;
    for (unsigned y = ref.offset; y < ref.height; y += ref.step) {
        // The sample index advances in the loop header, so a cropped sample that is skipped still
        // uses up its three bytes.
        for (unsigned x = ref.offset; x < ref.width; x += ref.step, i += 3) {
            // Rows counted from the bottom on both sides, as the frame stores them.
            const int r = (ph - 1 - int(y)) - sy, c = int(x) - sx;
            if (r < 0 || r >= ch || c < 0 || c >= cw || i + 3 > ref.rgb.size()) continue;
            const BYTE* p = frame.data() + size_t(ty + r) * W * 3 + size_t(tx + c) * 3;
            // The frame stores blue, green, red and the reference red, green, blue, hence 2 - k.
            for (int k = 0; k < 3; ++k) {
                const int diff = std::abs(p[2 - k] - ref.rgb[i + k]);
                d.worst = std::max(d.worst, diff);
                total += diff;
            }
            ++d.checked;
        }
    }
    // With no sample compared the mean is 0, which looks perfect; the callers therefore also
    // demand more than 1000 checked samples.
    d.mean = double(total) / (3.0 * std::max(d.checked, 1));
    if (pw < W || ph < H) {
        // Black around the picture: the four corners and the edges' middles.
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, 0}, {0, H / 2}}) {
            const BYTE* p = frame.data() + size_t(y) * W * 3 + size_t(x) * 3;
            if ((p[0] | p[1] | p[2]) != 0 && d.blackAround) {
                d.blackAround = false;
                // This y counts from the bottom row, as the frame is stored.
                d.where = std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return d;
}

constexpr int kWorstAllowed = 12;
constexpr double kMeanAllowed = 1.5;

}  // namespace

void ExpectPictureInFrame(const std::vector<BYTE>& frame, const ReferencePicture& ref) {
    const Deviation d = Compare(frame, ref);
    ASSERT_TRUE(d.framed) << "a frame of " << frame.size() << " bytes";
    EXPECT_GT(d.checked, 1000);
    EXPECT_LE(d.worst, kWorstAllowed) << "a pixel far from libjpeg's";
    EXPECT_LT(d.mean, kMeanAllowed) << "mean deviation from libjpeg";
    EXPECT_TRUE(d.blackAround) << "not black at " << d.where;
}

bool PictureInFrame(const std::vector<BYTE>& frame, const ReferencePicture& ref) {
    const Deviation d = Compare(frame, ref);
    return d.framed && d.checked > 1000 && d.worst <= kWorstAllowed && d.mean < kMeanAllowed && d.blackAround;
}

// The offset must be at least 12, as the header is written over the start of the padding. For
// 0x200, bytes 8 to 11 are 00 00 02 00 and the JPEG starts at byte 512.
std::vector<std::uint8_t> CameraBlock(const std::vector<std::uint8_t>& jpeg, std::uint32_t offset) {
    std::vector<std::uint8_t> block(offset, 0x5C);
    const std::uint8_t header[12] = {0x00,
                                     0x01,
                                     0x00,
                                     0x00,
                                     0x12,
                                     0x34,
                                     0x56,
                                     0x78,
                                     std::uint8_t(offset >> 24),
                                     std::uint8_t(offset >> 16),
                                     std::uint8_t(offset >> 8),
                                     std::uint8_t(offset)};
    std::copy(std::begin(header), std::end(header), block.begin());
    block.insert(block.end(), jpeg.begin(), jpeg.end());
    return block;
}
