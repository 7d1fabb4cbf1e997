/*
 * Loads fixtures, runs the decoder in memory that faults when it is overrun, and composes small
 * JPEG streams by hand. Decode lends space from three static arenas, copies the stream so that it
 * ends at a guard page, reads the headers, and lends picture and work memory once these succeed.
 * The picture is copied back into the returned run, so the next decode can use the arenas again.
 * JpegBuilder calls append to one byte vector in the order they are made.
 */
#include "JpegTestSupport.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ov::jpeg::test {

std::vector<std::uint8_t> LoadFixture(const std::string& file) {
    const char* bin = std::getenv("OV_BIN_DIR");
    const std::string path = (bin ? std::string(bin) + "/" : std::string()) + "jpeg_fixtures/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GuardedBytes::GuardedBytes(std::size_t size) : size_(size) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::size_t page = info.dwPageSize;
    // Rounds up to whole pages so that the guard page follows directly: with 4096-byte pages, 5000
    // bytes give a body of 8192 and data_ starts 3192 bytes into it. A size of 0 gives an empty
    // body, and data_ is then the guard page itself.
    const std::size_t body = (size + page - 1) / page * page;
    base_ = VirtualAlloc(nullptr, body + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!base_) throw std::runtime_error("VirtualAlloc failed");
    DWORD old = 0;
    auto* bytes = static_cast<std::uint8_t*>(base_);
    VirtualProtect(bytes + body, page, PAGE_NOACCESS, &old);
    data_ = bytes + body - size;
}

// MEM_RELEASE takes the address VirtualAlloc returned and a size of 0, which is why base_ is kept
// beside data_.
GuardedBytes::~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }

std::uint8_t* GuardedArena::Lend(std::size_t size) {
    // Growing replaces the region, so a pointer lent earlier from this arena is dead afterwards.
    // Otherwise the same bytes are lent again with whatever the last loan left in them.
    if (!region_ || region_->size() < size) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const std::size_t page = info.dwPageSize;
        region_ = std::make_unique<GuardedBytes>((size + page - 1) / page * page + page);
    }
    return region_->data() + region_->size() - size;
}

namespace {
// One decode at a time: the tests run on one thread.
GuardedArena g_input, g_picture, g_work;
}  // namespace

DecodeRun Decode(const std::vector<std::uint8_t>& jpeg, std::uint8_t fill, std::size_t capacity) {
    DecodeRun run;
    std::uint8_t* const input = g_input.Lend(jpeg.size());
    // An empty vector may have a null data(), which memcpy must not be given even for 0 bytes.
    if (!jpeg.empty()) std::memcpy(input, jpeg.data(), jpeg.size());
    JpegStream stream;
    JpegInitStream(stream, input, jpeg.size());
    JpegDecoder decoder;
    JpegSetInput(decoder, stream);
    run.headers = JpegReadHeaders(decoder, run.width, run.height, run.components, run.workSize);
    // Filled before the header check, so that a run with refused headers still returns capacity
    // bytes of fill.
    run.picture.assign(capacity, fill);
    if (!run.headers) return run;
    run.rowBytes = decoder.layout.rowBytes;
    std::uint8_t* const picture = g_picture.Lend(capacity);
    std::memset(picture, fill, capacity);
    // Zeroed as fresh pages are, so that no decode meets what an earlier one left.
    std::uint8_t* const work = g_work.Lend(run.workSize);
    std::memset(work, 0, run.workSize);
    std::span<std::int32_t> words(reinterpret_cast<std::int32_t*>(work), run.workSize / 4);
    run.result = JpegDecode(decoder, std::span<std::uint8_t>(picture, capacity), words);
    std::memcpy(run.picture.data(), picture, capacity);
    return run;
}

std::size_t FindMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker) {
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == marker) return at;
        // Entropy-coded data without a length follows the scan header, so the walk ends here; a
        // search for 0xDA itself has already returned.
        if (jpeg[at + 1] == 0xDA) break;
        // The length counts its own two bytes but not the marker: FF DB 00 43 is 2 + 67 = 69 bytes
        // long.
        at += 2 + ((std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3]);
    }
    return std::string::npos;
}

JpegBuilder& JpegBuilder::Raw(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
}

JpegBuilder& JpegBuilder::Segment(std::uint8_t marker, const std::vector<std::uint8_t>& payload) {
    const std::size_t length = payload.size() + 2;
    Raw({0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    return *this;
}

JpegBuilder& JpegBuilder::Quant(std::uint8_t pq, std::uint8_t value) {
    std::vector<std::uint8_t> p{pq};
    p.insert(p.end(), 64, value);
    return Segment(0xDB, p);
}

JpegBuilder& JpegBuilder::Frame(std::uint16_t width, std::uint16_t height,
                                const std::vector<std::uint8_t>& idSamplingQuant, std::uint8_t precision) {
    // Height goes before width in the segment, the reverse of the parameters. A component takes
    // three bytes, so nine bytes give a count of 3.
    std::vector<std::uint8_t> p{precision,
                                static_cast<std::uint8_t>(height >> 8),
                                static_cast<std::uint8_t>(height),
                                static_cast<std::uint8_t>(width >> 8),
                                static_cast<std::uint8_t>(width),
                                static_cast<std::uint8_t>(idSamplingQuant.size() / 3)};
    p.insert(p.end(), idSamplingQuant.begin(), idSamplingQuant.end());
    return Segment(0xC0, p);
}

JpegBuilder& JpegBuilder::Huffman(std::uint8_t classAndId, const std::vector<std::uint8_t>& counts16,
                                  const std::vector<std::uint8_t>& symbols) {
    std::vector<std::uint8_t> p{classAndId};
    p.insert(p.end(), counts16.begin(), counts16.end());
    // One class byte and 16 counts make 17, so a caller may leave out trailing zero counts and the
    // symbols still start at the right place.
    p.resize(17, 0);
    p.insert(p.end(), symbols.begin(), symbols.end());
    return Segment(0xC4, p);
}

JpegBuilder& JpegBuilder::Scan(const std::vector<std::uint8_t>& selectorTables, std::uint8_t ss, std::uint8_t se,
                               std::uint8_t a) {
    std::vector<std::uint8_t> p{static_cast<std::uint8_t>(selectorTables.size() / 2)};
    p.insert(p.end(), selectorTables.begin(), selectorTables.end());
    p.insert(p.end(), {ss, se, a});
    return Segment(0xDA, p);
}

JpegBuilder& JpegBuilder::Restart(std::uint16_t interval) {
    return Segment(0xDD, {static_cast<std::uint8_t>(interval >> 8), static_cast<std::uint8_t>(interval)});
}

JpegBuilder& JpegBuilder::Bits(const std::string& bits) {
    // Padding is done per call, so bits that belong together must come in one string: "101"
    // becomes 10111111, or 0xBF.
    std::string padded = bits;
    while (padded.size() % 8) padded += '1';
    for (std::size_t i = 0; i < padded.size(); i += 8) {
        const auto byte = static_cast<std::uint8_t>(std::stoi(padded.substr(i, 8), nullptr, 2));
        bytes_.push_back(byte);
        if (byte == 0xFF) bytes_.push_back(0x00);
    }
    return *this;
}

}  // namespace ov::jpeg::test
