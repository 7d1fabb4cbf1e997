// The module's copy of a picture the camera frees once read through: in its temporary file while that can
// be made and written, in memory from the piece the file refused on (a full disk, no rights in the
// temporary folder), with what the file held; byte for byte either way, and spoilt by a gap or by a piece
// past the picture's end, however near the end of the 32-bit range it lies.
#include "device/transfer/PictureCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/support/PatternBytes.h"

using namespace ov;
using namespace ov::device;

namespace {

// How the fake temporary file behaves: whether it can be made, how many writes it takes before its disk is
// full, and whether it keeps the bytes (not for pieces larger than any buffer of the test).
struct FileRules {
    bool createFails = false;
    std::uint32_t writesBeforeFull = std::numeric_limits<std::uint32_t>::max();
    bool keepsBytes = true;
};
FileRules g_rules;

class FakeFile {
public:
    bool Create(const char*) { return open_ = !g_rules.createFails; }
    bool IsOpen() const { return open_; }
    bool Write(std::uint64_t offset, const void* bytes, std::uint32_t length) {
        if (!open_ || writes_ == g_rules.writesBeforeFull) return false;
        ++writes_;
        if (!g_rules.keepsBytes) return true;
        if (bytes_.size() < offset + length) bytes_.resize(offset + length);
        std::memcpy(bytes_.data() + offset, bytes, length);
        return true;
    }
    bool Read(std::uint64_t offset, void* bytes, std::uint32_t length) {
        if (!open_ || bytes_.size() < offset + length) return false;
        std::memcpy(bytes, bytes_.data() + offset, length);
        return true;
    }
    void Close() {
        open_ = false;
        bytes_.clear();
    }

private:
    bool open_ = false;
    std::uint32_t writes_ = 0;
    std::vector<std::uint8_t> bytes_;
};

using Copy = PictureCopyIn<FakeFile>;

class PictureCopyTest : public ::testing::Test {
protected:
    void SetUp() override { g_rules = {}; }
    void TearDown() override { g_rules = {}; }
};

TEST_F(PictureCopyTest, APictureIsCopiedByteForByteInItsFileOrInMemoryWhenTheFileFails) {
    struct Case {
        const char* what;
        bool createFails;
        std::uint32_t writesBeforeFull;
        bool inMemory;
    };
    const std::uint32_t never = std::numeric_limits<std::uint32_t>::max();
    const Case cases[] = {
        {"in its file", false, never, false},
        {"no file can be made", true, never, true},
        {"the disk is full at once", false, 0, true},
        {"the disk fills after two pieces", false, 2, true},
        {"the disk fills at the last piece", false, 4, true},
    };
    constexpr std::uint32_t kPiece = 1000;
    const std::vector<std::uint8_t> bytes = testsupport::Pattern(4 * kPiece + 123, 7);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_rules = {c.createFails, c.writesBeforeFull, true};
        Copy copy(size);
        for (std::uint32_t offset = 0; offset < size; offset += kPiece)
            ASSERT_TRUE(copy.Write(offset, bytes.data() + offset, std::min(kPiece, size - offset))) << offset;
        EXPECT_TRUE(copy.Whole(size));
        EXPECT_EQ(copy.InMemory(), c.inMemory);
        std::vector<std::uint8_t> read(size);
        ASSERT_TRUE(copy.Read(0, read.data(), size));
        EXPECT_TRUE(read == bytes);
        // A part, as a host that reads again from an offset asks.
        ASSERT_TRUE(copy.Read(1500, read.data(), 2000));
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + 2000, bytes.begin() + 1500));
        EXPECT_FALSE(copy.Read(size - 10, read.data(), 11)) << "read past its end";
    }
}

TEST_F(PictureCopyTest, AGapOrAPiecePastTheEndSpoilsTheCopy) {
    struct Case {
        const char* what;
        std::uint32_t size;
        std::uint32_t firstLength;  // a first piece at offset 0
        std::uint32_t offset, length;
    };
    const Case cases[] = {
        {"a gap", 3000, 1000, 1001, 1000},
        {"past the end", 3000, 1000, 1000, 2001},
        {"past the end and past 4 GiB", 0xFFFFFFF0u, 0xFFFFFF00u, 0xFFFFFF00u, 0x200u},
    };
    const std::vector<std::uint8_t> bytes = testsupport::Pattern(4000, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_rules = {};
        g_rules.keepsBytes = c.size <= bytes.size();
        Copy copy(c.size);
        ASSERT_TRUE(copy.Write(0, bytes.data(), c.firstLength));
        EXPECT_FALSE(copy.Write(c.offset, bytes.data(), c.length));
        EXPECT_FALSE(copy.Whole(c.firstLength)) << "not spoilt";
        EXPECT_FALSE(copy.Write(c.firstLength, bytes.data(), 1)) << "written on once spoilt";
    }
}

}  // namespace
