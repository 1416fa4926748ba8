// The line form of the data folder's files: any path survives a write and a
// read, and a bad escape is no path.
#include "settings/StoredPathText.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(StoredPathText, AnyByteOfAPathSurvivesEscaping)
{
    // Every byte value from 1 to 255; the zero byte is not included.
    const std::string everyByte = [] {
        std::string all;
        for (int c = 1; c < 256; ++c)
            all += char(c);
        return all;
    }();
    for (const std::string& path : {std::string("/p/plain name.jpg"), std::string("/p/line\nbreak.jpg"),
                                    std::string("/p/100%.jpg"), std::string("/p/\r\t\x7f.jpg"), everyByte}) {
        const std::string escaped = EscapePath(path);
        // An escaped path must never contain '\n', because each one is stored on a line of its
        // own.
        EXPECT_EQ(escaped.find('\n'), std::string::npos);
        EXPECT_EQ(UnescapePath(escaped), path);
    }
    // A line break becomes %0A and the escape character itself becomes %25, which keeps unescaping
    // unambiguous.
    EXPECT_EQ(EscapePath("a\nb%"), "a%0Ab%25");
}

TEST(StoredPathText, BadEscapesAreNoPath)
{
    // An empty text, an escape cut short, and an escape that is not hexadecimal all give nullopt
    // rather than a partial path.
    for (const char* text : {"", "%", "%4", "%zz", "abc%g0"})
        EXPECT_EQ(UnescapePath(text), std::nullopt) << text;
    EXPECT_EQ(UnescapePath("%41%62"), "Ab");
}

TEST(StoredPathText, LinesCutShortAreNotHandedOutAndKeysNeedTheirSpace)
{
    // "cut" has no line break after it, so Next never hands it out.
    TextLines lines("first\n\nkey value\ncut");
    EXPECT_EQ(lines.Next(), "first");
    // An empty line is still a line and comes back as "".
    EXPECT_EQ(lines.Next(), "");
    const auto line = lines.Next();
    ASSERT_TRUE(line);
    EXPECT_EQ(KeyedValue(*line, "key"), "value");
    // A key must match whole and be followed by a space: "ke" does not match "key value", and a
    // bare "key" has no value.
    EXPECT_EQ(KeyedValue(*line, "ke"), std::nullopt);
    EXPECT_EQ(KeyedValue("key", "key"), std::nullopt);
    EXPECT_EQ(lines.Next(), std::nullopt);
    std::string out;
    AppendKeyedLine(out, "hidden", EscapePath("/a\nb"));
    EXPECT_EQ(out, "hidden /a%0Ab\n");
    EXPECT_EQ(KeyedPath(out.substr(0, out.size() - 1), "hidden"), "/a\nb");
}
