/*
 * Exercises the description texts at three levels, then the number formatter. The raw table is
 * checked for shape and exact content, TextTable for answering null until Build has run, and the
 * resource manager for copying texts into a caller's buffer and reporting failures through its
 * IOvError interface. Managers made without an argument share the module-wide table, so a test
 * that needs the unbuilt state passes its own TextTable. An intended change to a text also means
 * updating the expected size and hash, and any spot check of it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/ErrorRecord.h"
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/text/DescriptionTexts.h"
#include "framework/text/NumberText.h"
#include "framework/text/ResourceManager.h"
#include "framework/text/TextTable.h"

namespace {

using ov::COvResourceManager;
using ov::text::DescriptionTexts;
using ov::text::FindDescriptionText;
using ov::text::TextTable;

TEST(DescriptionTexts, TableShape) {
    const auto texts = DescriptionTexts();
    // Fatal, so front() and back() below are not reached on an empty table.
    ASSERT_EQ(texts.size(), 1823u);
    EXPECT_EQ(texts.front().id, 1001u);
    EXPECT_EQ(texts.back().id, 29410u);
    // Strictly ascending ids rule out duplicates as well as disorder.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_LT(texts[i - 1].id, texts[i].id) << "at index " << i;
    }
    // Every text must fit the host's 256-byte description field with its NUL, and be plain ASCII.
    for (const auto& e : texts) {
        ASSERT_NE(e.text, nullptr) << e.id;
        const std::size_t len = std::strlen(e.text);
        EXPECT_LT(len, 256u) << e.id;
        for (std::size_t i = 0; i < len; ++i) {
            const auto c = static_cast<unsigned char>(e.text[i]);
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << e.id;
        }
    }
}

// Fingerprint of every (id, text) pair: catches an accidental edit anywhere in the table.
TEST(DescriptionTexts, ContentFingerprint) {
    // 64-bit FNV-1a: each byte is xored in before the multiply, and the product wraps modulo 2^64.
    // Swapping the two steps would give a different hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t bytes = 0;
    auto mix = [&](unsigned char b) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    };
    for (const auto& e : DescriptionTexts()) {
        // The shifts feed the id low byte first whatever the machine's byte order: 1001 (0x3E9)
        // goes in as E9, 03, 00, 00.
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(e.id >> shift));
        // The NUL is hashed and counted too, which marks where a text ends. "Async Rate" adds 11
        // to bytes; the four id bytes go into the hash only.
        const std::size_t len = std::strlen(e.text) + 1;
        for (std::size_t i = 0; i < len; ++i) mix(static_cast<unsigned char>(e.text[i]));
        bytes += len;
    }
    EXPECT_EQ(bytes, 23328u);
    EXPECT_EQ(hash, 0xf37ff027cf509e49ull);
}

struct SpotCheck {
    std::uint32_t id;
    const char* text;
};

// Spellings and leading, doubled or trailing spaces are part of the expected text and are compared
// exactly, so tidying one here makes the checks fail.
constexpr SpotCheck kSpotChecks[] = {
    {1001, "Async Rate"},
    {1040, "Pixels"},
    {1059, "Total Bytes"},
    {12301, " "},
    {14700, "Exchange functions for Front and Rear Command Dials"},
    {16802, " "},
    {18701, "I  (sRGB)"},
    {19050, "Enable to view a magnifyed image"},
    {19731, " 3F  1"},
    {19961, "Shoot count "},
    {20203, "x 1/250"},
    {21040, "4.0"},
    {22800, "Live View Status"},
    {23781, "Choose Image Area (LA,SA,5:4,1.2x)"},
    {25391, "Movie Record Frame Count"},
    {25454, "1  sec"},
    {25616, "NightPortrait "},
    {26260, "Movie WB Tune Incandesent"},
    {29400, "Wide(L-people)"},
    {29410, "LiveViewImageCompression"},
};

TEST(DescriptionTexts, SpotChecksAndGaps) {
    for (const auto& c : kSpotChecks) {
        const char* text = FindDescriptionText(c.id);
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_STREQ(text, c.text) << c.id;
    }
    // Covers ids below the first entry (0, 1000), in gaps between entries, one past the last
    // (29411) and the largest 32-bit value.
    for (std::uint32_t id : {0u, 1000u, 1010u, 12419u, 18913u, 19601u, 29411u, 0xFFFFFFFFu}) {
        EXPECT_EQ(FindDescriptionText(id), nullptr) << id;
    }
}

TEST(TextTable, AnswersNothingUntilBuiltAndBuildsOnce) {
    TextTable table;  // a fresh table, as at module load
    EXPECT_FALSE(table.IsBuilt());
    // Both ids exist in the table, so null here comes from the missing Build and not from an
    // unknown id.
    EXPECT_EQ(table.Find(22800), nullptr);
    EXPECT_EQ(table.Find(1001), nullptr);

    table.Build();
    EXPECT_TRUE(table.IsBuilt());
    EXPECT_STREQ(table.Find(22800), "Live View Status");

    const char* before = table.Find(1001);
    table.Build();  // second open: nothing changes
    EXPECT_TRUE(table.IsBuilt());
    // Compares addresses, not characters: a pointer handed out before the second Build must still
    // be the one Find returns.
    EXPECT_EQ(table.Find(1001), before);
}

// A manager as the factory hands it out: created with count 0, first reference by QueryInterface.
ov::OvRef<ov::IOvResourceManager> MakeManager(TextTable& table = ov::text::ModuleTextTable()) {
    auto* raw = new COvResourceManager(table);
    return ov::QueryRef<ov::IOvResourceManager>(raw, ov::kOvIID_ResourceManager);
}

// Reads the object's last error through IOvError. If the interface is refused, the record comes
// back as default-constructed.
ov::ErrorRecord ErrorOf(ov::IOvUnknown* object) {
    ov::ErrorRecord record;
    auto error = ov::QueryRef<ov::IOvError>(object, ov::kOvIID_Error);
    if (error) error->Get(&record.kind, &record.location, &record.extra);
    return record;
}

TEST(ResourceManager, FailsForEveryIdBeforeBuild) {
    TextTable table;  // a fresh table, as at module load
    auto manager = MakeManager(table);
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(manager->GetString(1001, buffer, sizeof buffer));
    // A known id asked for before Build fails with the same kind as an unknown id does after it.
    EXPECT_EQ(ErrorOf(manager.get()).kind, 6u);
    EXPECT_EQ(buffer[0], 'x');  // untouched

    manager->Build(nullptr);
    EXPECT_TRUE(manager->GetString(1001, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Async Rate");
}

TEST(ResourceManager, InterfacesAndCounting) {
    auto manager = MakeManager();
    ov::IOvUnknown* unknown = nullptr;
    ASSERT_EQ(manager->QueryInterface(ov::kOvIID_Unknown, reinterpret_cast<void**>(&unknown)), ov::kOvS_OK);
    EXPECT_EQ(unknown, static_cast<ov::IOvUnknown*>(manager.get()));
    EXPECT_EQ(manager->AddRef(), 3);  // factory reference + QueryInterface(0) + this one
    EXPECT_EQ(manager->Release(), 2);
    EXPECT_EQ(unknown->Release(), 1);

    // The error carrier is the manager's: its references count on the manager.
    ov::IOvError* error = nullptr;
    ASSERT_EQ(manager->QueryInterface(ov::kOvIID_Error, reinterpret_cast<void**>(&error)), ov::kOvS_OK);
    ASSERT_NE(error, nullptr);
    // The manager's own reference and the one held through error make 2, so this AddRef answers 3;
    // the two releases that follow bring it back to 1.
    EXPECT_EQ(manager->AddRef(), 3);
    manager->Release();
    EXPECT_EQ(error->GetCode(), 0u);
    EXPECT_EQ(error->Release(), 1);

    // Starts non-null so the check below proves that a refused query clears the pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(manager->QueryInterface(ov::kOvIID_Capability, &other), ov::kOvE_NoInterface);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(manager->AddRef(), 2);  // a refused query adds nothing
    manager->Release();
}

// Build may already have run on the shared table in an earlier test of the same process; repeating
// it changes nothing, so the tests do not depend on their order.
class BuiltManager : public ::testing::Test {
protected:
    void SetUp() override {
        manager = MakeManager();
        ASSERT_TRUE(manager);
        manager->Build(nullptr);
    }
    ov::OvRef<ov::IOvResourceManager> manager;  // over the module-wide table
};

TEST_F(BuiltManager, CopiesTextsWithTheirSpaces) {
    for (const auto& c : kSpotChecks) {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_TRUE(manager->GetString(c.id, buffer, sizeof buffer)) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id;
    }
}

TEST_F(BuiltManager, UnknownIdIsKind6AndLeavesBuffer) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(manager->GetString(1010, buffer, sizeof buffer));
    const auto error = ErrorOf(manager.get());
    EXPECT_EQ(error.kind, 6u);
    // The upper 16 bits of the location are the same for an unknown id and a buffer that is too
    // small; the full value tells the two apart.
    EXPECT_EQ(error.location >> 16, 0x33u);
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(BuiltManager, BufferSizeBoundary) {
    // "Async Rate" needs 11 bytes with its NUL.
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(manager->GetString(1001, buffer, 10));
    const auto error = ErrorOf(manager.get());
    EXPECT_EQ(error.kind, 6u);
    EXPECT_EQ(error.location >> 16, 0x33u);
    EXPECT_NE(error.location, TextTable::kLocationUnknownId);
    EXPECT_EQ(buffer[0], '\0');  // left holding an empty text
    EXPECT_EQ(buffer[1], 'x');   // and nothing else written

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(manager->GetString(1001, buffer, 11));  // exact fit
    EXPECT_STREQ(buffer, "Async Rate");
    // Index 11 is the first byte past the stated size, so it must keep its fill.
    EXPECT_EQ(buffer[11], 'x');

    // A one-space text needs two bytes.
    EXPECT_FALSE(manager->GetString(12301, buffer, 1));
    EXPECT_TRUE(manager->GetString(12301, buffer, 2));
    EXPECT_STREQ(buffer, " ");
}

TEST_F(BuiltManager, NullBufferOrZeroSizeIsKind6WithoutWriting) {
    EXPECT_FALSE(manager->GetString(1001, nullptr, 256));
    EXPECT_EQ(ErrorOf(manager.get()).kind, 6u);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // With size 0 not even a NUL may be written, unlike a size that is too small but positive,
    // which leaves an empty text.
    EXPECT_FALSE(manager->GetString(1001, buffer, 0));
    EXPECT_EQ(buffer[0], 'x');
}

TEST(NumberText, MatchesPrintfGInTheCLocale) {
    // snprintf takes its decimal point from the process locale, so the reference output is pinned
    // to "C".
    std::setlocale(LC_ALL, "C");
    char expected[64];
    // Aperture and f-number labels: code / 10 and value * 0.01 over their whole ranges.
    for (int code = 0; code <= 1000; ++code) {
        // Code 56 gives 5.6, 0.56, 56 and -18.6667; the negative thirds exercise the sign and
        // rounding to six significant digits.
        for (double v : {code / 10.0, code * 0.01, code * 1.0, -code / 3.0}) {
            std::snprintf(expected, sizeof expected, "%g", v);
            ASSERT_EQ(ov::text::FormatG(v), expected) << v;
        }
    }
}

TEST(NumberText, FixedCases) {
    struct Case {
        double value;
        const char* text;
    };
    // %g turns to exponent form below 0.0001 and once six digits no longer hold the integer part:
    // 123456 stays plain, 1e6 does not. 560 * 0.01 may miss 5.6 in its last bits, which the
    // rounding hides.
    const Case cases[] = {
        {5.6, "5.6"},       {560 * 0.01, "5.6"},  {2.0, "2"},     {0.85, "0.85"},
        {27.6, "27.6"},     {0.0, "0"},           {-2.5, "-2.5"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"}, {123456.0, "123456"}, {1e6, "1e+06"}, {1234567.0, "1.23457e+06"},
    };
    for (const auto& c : cases) EXPECT_EQ(ov::text::FormatG(c.value), c.text) << c.value;
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
    const char* names[] = {"German", "de-DE", "de_DE.UTF-8", "fr-FR"};
    bool switched = false;
    for (const char* name : names) {
        // Locale names differ between platforms; setlocale returns null for one it lacks and
        // leaves the current locale as it was.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            switched = true;
            break;
        }
    }
    EXPECT_EQ(ov::text::FormatG(5.6), "5.6");
    EXPECT_EQ(ov::text::FormatG(1.5e-7), "1.5e-07");
    // The locale is process-wide, so it is restored for later tests, and before GTEST_SKIP, which
    // returns from the test.
    std::setlocale(LC_ALL, "C");
    if (!switched) GTEST_SKIP() << "no decimal-comma locale available";
}

}  // namespace
