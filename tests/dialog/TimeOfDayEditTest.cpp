// The time edit of the quiet hours: what it takes from the keyboard, what it
// shows, and what it gives back when the dialog stores it.
#include "dialog/qt/TimeOfDayEdit.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vm;

// The text shown and Time() always agree. " 7:30 " is trimmed and padded to "07:30", "24:00" is
// accepted, and "7:5", "noon" and "25:00" show as empty.
TEST(TimeOfDayEdit, ShowsAStoredTimeInItsStoredFormAndNothingForOtherText)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"22:00", "22:00"}, {" 7:30 ", "07:30"}, {"24:00", "24:00"}, {"", ""}, {"7:5", ""}, {"noon", ""}, {"25:00", ""}};
    for (const auto& c : cases) {
        TimeOfDayEdit edit;
        edit.SetTime(c.stored);
        EXPECT_EQ(edit.text().toStdString(), c.shown) << c.stored;
        EXPECT_EQ(edit.Time(), c.shown) << c.stored;
    }
}

// Keys arrive one at a time and each refused key is dropped. "25" keeps "2" because no hour starts
// 25, and "12:7" refuses the 7 as a tens-of-minutes digit. After two hour digits only ':' is
// taken, so "0730" and "07.30" both stop at "07".
TEST(TimeOfDayEdit, RefusesKeysThatCanNotLeadToATime)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"07:30", "07:30"}, {"7:30", "7:30"}, {"0a7:3x0", "07:30"}, {"25", "2"}, {"12:7", "12:"}, {"12:345", "12:34"}, {"07.30", "07"}, {"0730", "07"},
    };
    for (const auto& c : cases) {
        TimeOfDayEdit edit;
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text().toStdString(), c.kept) << c.typed;
    }
}

// Time() keeps the last whole time while the text is partial ("22:0" gives "22:00"). Losing focus
// with only "22" left puts back "22:05", the last whole value.
TEST(TimeOfDayEdit, AHalfTypedTimeCountsAsTheLastWholeOneAndLeavingPutsItBack)
{
    TimeOfDayEdit edit;
    edit.SetTime("22:00");
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    ASSERT_EQ(edit.text(), "22:0");
    EXPECT_EQ(edit.Time(), "22:00");
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.Time(), "22:05");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), "22:05");
}

// Return ends editing: "7:30" is shown padded, and an emptied field stays empty, meaning no time.
TEST(TimeOfDayEdit, AWholeTimeIsTidiedWhenEditingEndsAndEmptyMeansNone)
{
    TimeOfDayEdit edit;
    edit.SetTime("22:00");
    edit.selectAll();
    QTest::keyClicks(&edit, "7:30");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "07:30");
    EXPECT_EQ(edit.Time(), "07:30");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.Time(), "");
}
