// The order files' text: any path survives a write and a read, and damaged text
// gives nothing or the readable part.
#include "show/OrderText.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(OrderText, EveryRecordReadsBackAsWritten)
{
    // The id is followed by the position and the photos. The newline in one path and the repeated
    // "/a/1.jpg" check that escaping works and that duplicates are kept as written.
    const StoredCycle cycle{"00ff00ff00ff00ff", 2, {"/a/1.jpg", "/a/new\nline.jpg", "/b/2.jpg", "/a/1.jpg"}};
    EXPECT_EQ(ParseCycle(FormatCycle(cycle)), cycle);
    // ParseCycleId sees only the first 60 characters, so the id has to be readable from the header
    // alone.
    EXPECT_EQ(ParseCycleId(FormatCycle(cycle).substr(0, 60)), cycle.id);
    const StoredPosition position{"abc", 7, {"/a/%.jpg", "/b/2.jpg"}};
    // A literal '%' in a path must survive, so the escape character itself gets escaped.
    EXPECT_EQ(ParsePosition(FormatPosition(position)), position);
    const StoredSequence sequence{3, 41, "/c/x\ry.jpg"};
    EXPECT_EQ(ParseSequence(FormatSequence(sequence)), sequence);
    const StoredMarks marks{{"/a/1.jpg", "/b/fav.jpg"}, {"/a/hid\nden.jpg"}};
    EXPECT_EQ(ParseMarks(FormatMarks(marks)), marks);
}

// One damaged cycle text with what parsing it must give.
struct DamagedCycle {
    const char* name;
    std::string text;
    std::optional<std::vector<std::string>> photos; // nullopt: not a cycle at all
    // The expected position; it is only checked when photos is set.
    size_t position = 0;
};

TEST(OrderText, DamagedCycleTextGivesNothingOrTheReadablePart)
{
    // A valid header with position 1, for the cases that damage only the photo lines.
    const std::string head = "vistamoor cycle 1\nid 1a\nposition 1\n";
    const std::vector<DamagedCycle> cases{
        {"empty", "", std::nullopt},
        {"other version", "vistamoor cycle 2\nid 1a\nposition 0\n/a.jpg\n", std::nullopt},
        {"other kind", "vistamoor position 1\nid 1a\nat 0\n", std::nullopt},
        {"header cut short", "vistamoor cycle 1\nid 1a\nposi", std::nullopt},
        {"no id", "vistamoor cycle 1\nid \nposition 0\n/a.jpg\n", std::nullopt},
        {"id not hex", "vistamoor cycle 1\nid xyz\nposition 0\n/a.jpg\n", std::nullopt},
        {"position not a number", "vistamoor cycle 1\nid 1a\nposition -1\n/a.jpg\n", std::nullopt},
        {"last line cut short", head + "/a.jpg\n/b.jpg\n/c.j", std::vector<std::string>{"/a.jpg", "/b.jpg"}, 1},
        {"bad lines left out", head + "/a.jpg\n%zz\n\n/b.jpg\n", std::vector<std::string>{"/a.jpg", "/b.jpg"}, 1},
        {"position beyond the end", "vistamoor cycle 1\nid 1a\nposition 99999999999999999999\n/a.jpg\n",
         std::vector<std::string>{"/a.jpg"}, 1},
        {"no photos", head, std::vector<std::string>{}, 0},
    };
    for (const DamagedCycle& c : cases) {
        const auto cycle = ParseCycle(c.text);
        // Whether any cycle comes back must match first; the photos and position are compared only
        // when one does.
        ASSERT_EQ(cycle.has_value(), c.photos.has_value()) << c.name;
        if (!cycle)
            continue;
        EXPECT_EQ(cycle->photos, *c.photos) << c.name;
        EXPECT_EQ(cycle->position, c.position) << c.name;
    }
}

TEST(OrderText, DamagedSmallFilesGiveNothingOrTheReadablePart)
{
    EXPECT_EQ(ParsePosition("vistamoor position 1\nid 1a\nat x\n"), std::nullopt);
    // "next %" is a bad escape and "next /b" has no line end, so both are dropped and only /a.jpg
    // is kept.
    EXPECT_EQ(ParsePosition("vistamoor position 1\nid 1a\nat 3\nnext /a.jpg\nnext %\nnext /b"),
              (StoredPosition{"1a", 3, {"/a.jpg"}}));
    EXPECT_EQ(ParseSequence("vistamoor sequence 1\nfolder 2\n"), std::nullopt);
    // A bad escape in "last" gives an empty path, but the record still parses.
    EXPECT_EQ(ParseSequence("vistamoor sequence 1\nfolder 2\nat 5\nlast %g\n"), (StoredSequence{2, 5, ""}));
    EXPECT_EQ(ParseMarks("vistamoor marks 1\nfavourite /f.jpg\nweird line\nhidden /h.jpg\nhidden"),
              (StoredMarks{{"/f.jpg"}, {"/h.jpg"}}));
    EXPECT_EQ(ParseMarks("vistamoor marks 9\n"), std::nullopt);
    // The id line has no line end, so no id is read.
    EXPECT_EQ(ParseCycleId("vistamoor cycle 1\nid 12"), "");
}
