// Names of acquired files: what a camera's file name becomes on the host's disk.
#include <gtest/gtest.h>

#include <string>

#include "framework/objectcaps/acquire/AcquireFileName.h"

namespace ov::acquire {
namespace {

struct NameCase {
    std::string camera;
    std::string expected;
};

// Pins the reduction of a camera name to its last component, with slash, backslash and colon all
// ending a component. If nothing usable remains, the default name is expected.
TEST(AcquireFileNameTest, CameraNamesBecomePlainNamesInsideTheFolder) {
    // Reserved Windows device names get an underscore even with an extension, but COM10 and
    // CONSOLE are not reserved. The control character row is split into pieces because a hex
    // escape would swallow a following B or C. The last row passes its length, 9, since the plain
    // constructor would stop at the embedded null.
    const NameCase cases[] = {
        {"ABCD0001.JPG", "ABCD0001.JPG"},
        {"..\\..\\escape.JPG", "escape.JPG"},
        {"../../escape.JPG", "escape.JPG"},
        {"C:\\Windows\\win.ini", "win.ini"},
        {"C:evil.JPG", "evil.JPG"},
        {"\\\\server\\share\\x.JPG", "x.JPG"},
        {"picture.JPG:hidden", "hidden"},
        {"..", kDefaultFileName},
        {".", kDefaultFileName},
        {"dir\\..", kDefaultFileName},
        {"", kDefaultFileName},
        {"C:\\", kDefaultFileName},
        {"ABCD.JPG. . .", "ABCD.JPG"},
        {"CON", "_CON"},
        {"con.JPG", "_con.JPG"},
        {"NUL.tar.gz", "_NUL.tar.gz"},
        {"COM1.JPG", "_COM1.JPG"},
        {"lpt9", "_lpt9"},
        {"AUX .JPG", "_AUX .JPG"},
        {"CONSOLE.JPG", "CONSOLE.JPG"},
        {"COM10.JPG", "COM10.JPG"},
        {std::string("A\x01"
                     "B\x1f"
                     "C\x7f.JPG"),
         "A_B_C_.JPG"},
        {"a<b>c|d?e*f\".JPG", "a_b_c_d_e_f_.JPG"},
        {std::string("AB\0CD.JPG", 9), "AB"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(SafeBaseName(c.camera), c.expected) << "camera name: " << c.camera;
    }
}

// The input has 404 characters; the cut has to come out of the stem for the extension to survive.
TEST(AcquireFileNameTest, OverlongNamesAreCutKeepingTheExtension) {
    const std::string name = SafeBaseName(std::string(400, 'A') + ".JPG");
    EXPECT_EQ(name.size(), kMaxFileNameLength);
    EXPECT_EQ(name.substr(name.size() - 4), ".JPG");
}

// Five characters is the shortest name here that gains a dot; four stay as they are, and so does a
// name that already has one.
TEST(AcquireFileNameTest, NameWithoutDotGetsOneBeforeItsLastThreeCharacters) {
    EXPECT_EQ(WithExtensionDot("ABCD0001JPG"), "ABCD0001.JPG");
    EXPECT_EQ(WithExtensionDot("ABCD0001RAW"), "ABCD0001.RAW");
    EXPECT_EQ(WithExtensionDot("ABCDE"), "AB.CDE");
    EXPECT_EQ(WithExtensionDot("ABCD"), "ABCD");
    EXPECT_EQ(WithExtensionDot("AB.CDEFGH"), "AB.CDEFGH");
}

TEST(AcquireFileNameTest, CounterReplacesTheCharacterBeforeTheExtensionAndAccumulates) {
    std::string name = "ABCD0001.JPG";
    const char* expected[] = {"ABCD0000.JPG", "ABCD0001.JPG", "ABCD0002.JPG"};
    for (unsigned n = 0; n < 3; ++n) {
        // The name is edited in place and each round starts from the previous result, so a failure
        // stops the test here.
        ASSERT_TRUE(ApplyCounter(name, n));
        EXPECT_EQ(name, expected[n]);
    }
    // The 9 is replaced by both digits of 10, taking the name from 12 to 13 characters.
    name = "ABCD0009.JPG";
    ASSERT_TRUE(ApplyCounter(name, 10));
    EXPECT_EQ(name, "ABCD00010.JPG");  // from 10 on the name grows

    // Without an extension the counter is appended and replaces nothing: IMAGE, IMAGE0, IMAGE01.
    name = "IMAGE";
    ASSERT_TRUE(ApplyCounter(name, 0));
    ASSERT_TRUE(ApplyCounter(name, 1));
    EXPECT_EQ(name, "IMAGE01");
    // Nothing stands before the dot, so the counter becomes the whole stem.
    name = ".JPG";
    ASSERT_TRUE(ApplyCounter(name, 3));
    EXPECT_EQ(name, "3.JPG");

    // Appending one digit would pass the limit, so the call fails and the length stays as it was.
    name = std::string(kMaxFileNameLength, 'A');
    EXPECT_FALSE(ApplyCounter(name, 7));
    EXPECT_EQ(name.size(), kMaxFileNameLength);
}

TEST(AcquireFileNameTest, FolderJoinAddsOneSeparatorAndIsBounded) {
    std::string full;
    ASSERT_TRUE(JoinFolder("C:\\pictures", "A.JPG", full));
    EXPECT_EQ(full, "C:\\pictures\\A.JPG");
    ASSERT_TRUE(JoinFolder("C:\\pictures\\", "A.JPG", full));
    EXPECT_EQ(full, "C:\\pictures\\A.JPG");
    ASSERT_TRUE(JoinFolder("C:/pictures/", "A.JPG", full));
    EXPECT_EQ(full, "C:/pictures/A.JPG");
    EXPECT_FALSE(JoinFolder("", "A.JPG", full));
    // Leaves room for exactly one separator and five characters: A.JPG reaches the limit, and
    // AB.JPG would exceed it by one.
    const std::string folder(kMaxFullPathLength - 6, 'F');
    EXPECT_TRUE(JoinFolder(folder, "A.JPG", full));
    EXPECT_EQ(full.size(), kMaxFullPathLength);
    EXPECT_FALSE(JoinFolder(folder, "AB.JPG", full));
}

}  // namespace
}  // namespace ov::acquire
