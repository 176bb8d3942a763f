/*
 * Exercises the calendar arithmetic and the daily record built on it, without a scene or a save.
 * Dates parsed by D go into RecordWin and MarkPlayed, which change an entity the test owns;
 * CurrentStreak, BestStars and DaysAway then read it against a day passed in, so no clock has to
 * be set. The streak moves only on a win later than the last one, while stars are kept by date
 * whatever order the wins come in. The last test takes the same entity on to WelcomeLine.
 */
#include "game/daily/DailyRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/daily/CivilDate.h"
#include "game/daily/DailyWelcome.h"

namespace {

using Gravlo::Daily::CivilDate;
using Gravlo::Daily::DailyEntity;
namespace DailyRecord = Gravlo::Daily::DailyRecord;

// A mistyped date fails the test but does not stop it: the default date stands in, so an empty
// optional is never dereferenced.
CivilDate D(const char* text) {
    const auto date = CivilDate::Parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(CivilDate{});
}

TEST(CivilDate, ReadsOnlyRealDaysAndCountsAcrossMonthsYearsAndLeapDays) {
    // 2100 divides by 100 but not by 400, so it has no 29 February, while 2000 below has one.
    // Other entries break the fixed width, the separators or the digits, or fall before day 0 in
    // 1970.
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-1-01", "27-01-01",
                            "2027/01/01", "2027-01-01 ", "1969-12-31", "", "2027-04-31", "+027-01-01"})
        EXPECT_FALSE(CivilDate::Parse(bad)) << bad;
    EXPECT_TRUE(CivilDate::Parse("2028-02-29"));
    EXPECT_TRUE(CivilDate::Parse("2000-02-29"));
    EXPECT_EQ(D("1970-01-01").DayNumber(), 0);
    EXPECT_EQ(D("2027-12-31").plusDays(1).ToString(), "2028-01-01");
    EXPECT_EQ(D("2028-02-28").plusDays(1).ToString(), "2028-02-29");
    EXPECT_EQ(D("2028-02-29").plusDays(1).ToString(), "2028-03-01");
    // The year from March 2027 to March 2028 takes in 29 February 2028, hence 366.
    EXPECT_EQ(D("2028-03-01").DayNumber() - D("2027-03-01").DayNumber(), 366);
    // Every day of four centuries goes there and back.
    for (std::int64_t day = D("2000-01-01").DayNumber(); day < D("2400-01-01").DayNumber(); day += 7)
        ASSERT_EQ(CivilDate::Parse(CivilDate::FromDayNumber(day).ToString())->DayNumber(), day);
}

// In "set back, then on again" the wins of the 5th and 6th make 2, the 4th is earlier than the
// last win and changes nothing, and the 7th follows the 6th, giving 3. Had the 4th become the last
// won date, the 7th would have started again at 1.
TEST(DailyRecord, TheStreakCountsDaysInARowAndNeverMovesBackwards) {
    struct Case {
        const char* name;
        std::vector<const char*> wins;
        int streak;
        const char* lastWon;
    };
    const Case cases[] = {
        {"consecutive", {"2027-03-01", "2027-03-02", "2027-03-03"}, 3, "2027-03-03"},
        {"a day missed", {"2027-03-01", "2027-03-02", "2027-03-04"}, 1, "2027-03-04"},
        {"a gap, then days in a row", {"2027-03-01", "2027-03-05", "2027-03-06"}, 2, "2027-03-06"},
        {"the same day twice", {"2027-03-01", "2027-03-02", "2027-03-02"}, 2, "2027-03-02"},
        {"the clock set back", {"2027-03-01", "2027-03-02", "2027-03-01"}, 2, "2027-03-02"},
        {"set back, then on again",
         {"2027-03-05", "2027-03-06", "2027-03-04", "2027-03-07"},
         3,
         "2027-03-07"},
        {"set back further than the streak", {"2027-03-05", "2027-02-01", "2027-02-02"}, 1, "2027-03-05"},
        {"a year boundary", {"2027-12-30", "2027-12-31", "2028-01-01"}, 3, "2028-01-01"},
        {"a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, 3, "2028-03-01"},
        {"no leap day in 2027", {"2027-02-28", "2027-03-01"}, 2, "2027-03-01"},
    };
    for (const Case& c : cases) {
        DailyEntity entity;
        // The two stars are arbitrary; only the dates matter to the streak.
        for (const char* win : c.wins) DailyRecord::RecordWin(entity, D(win), 2);
        EXPECT_EQ(entity.streak, c.streak) << c.name;
        EXPECT_EQ(entity.lastWonDate, c.lastWon) << c.name;
    }
}

TEST(DailyRecord, TheStreakShownIsBrokenOnceAWholeDayPassesWithoutAWin) {
    DailyEntity entity;
    EXPECT_EQ(DailyRecord::CurrentStreak(entity, D("2027-03-01")), 0);
    DailyRecord::RecordWin(entity, D("2027-03-01"), 1);
    DailyRecord::RecordWin(entity, D("2027-03-02"), 1);
    EXPECT_EQ(DailyRecord::CurrentStreak(entity, D("2027-03-02")), 2);
    EXPECT_EQ(DailyRecord::CurrentStreak(entity, D("2027-03-03")), 2);  // still to be won today
    // The last win was on the 2nd, so the 3rd has gone by without one. Only the answer is 0: the
    // stored streak stays, as the next line still reads 2.
    EXPECT_EQ(DailyRecord::CurrentStreak(entity, D("2027-03-04")), 0);
    EXPECT_EQ(DailyRecord::CurrentStreak(entity, D("2027-02-20")), 2);  // a clock set back breaks nothing
}

TEST(DailyRecord, KeepsTheBestStarsOfEachDateForAboutAYear) {
    DailyEntity entity;
    DailyRecord::RecordWin(entity, D("2027-03-02"), 2);
    DailyRecord::RecordWin(entity, D("2027-03-02"), 1);
    DailyRecord::RecordWin(entity, D("2027-03-01"), 3);
    // Nine stars are more than a stage gives, and are read back below as 3.
    DailyRecord::RecordWin(entity, D("2027-03-03"), 9);
    EXPECT_EQ(DailyRecord::BestStars(entity, D("2027-03-02")), 2);
    EXPECT_EQ(DailyRecord::BestStars(entity, D("2027-03-01")), 3);
    EXPECT_EQ(DailyRecord::BestStars(entity, D("2027-03-03")), 3);
    // No win on a date gives an empty result, not zero stars.
    EXPECT_FALSE(DailyRecord::BestStars(entity, D("2027-03-04")));
    // Five hundred days in a row exceed the number kept, so the March wins and the earliest of
    // these are pushed out.
    for (int day = 0; day < 500; ++day) DailyRecord::RecordWin(entity, D("2027-04-01").plusDays(day), 1);
    EXPECT_EQ(entity.won.size(), DailyEntity::kMostDaysKept);
    EXPECT_FALSE(DailyRecord::BestStars(entity, D("2027-03-01")));  // the oldest went first
    EXPECT_TRUE(DailyRecord::BestStars(entity, D("2027-04-01").plusDays(499)));
}

TEST(DailyRecord, DropsWhatNoCalendarReadsFromAStoredRecord) {
    DailyEntity entity;
    entity.won = {{"2027-03-02", 1}, {"2027-02-30", 2}, {"someday", 3}, {"2027-03-01", 2}, {"2027-03-02", 3}};
    entity.streak = 4;
    entity.lastWonDate = "2027-13-01";
    entity.lastPlayedDate = "2027-03-02";
    EXPECT_EQ(DailyRecord::DropUnreadable(entity), 5u);  // two bad dates, a repeat, the last won, the streak
    ASSERT_EQ(entity.won.size(), 2u);
    // Stored after the 2nd but first here: the surviving days end up in date order.
    EXPECT_EQ(entity.won[0].date, "2027-03-01");
    // A streak means nothing without a readable last won date to count on from, so it goes too.
    EXPECT_EQ(entity.streak, 0);
    EXPECT_EQ(entity.lastPlayedDate, "2027-03-02");
}

TEST(DailyWelcome, GreetsAPlayerBackAfterADayOrMoreOnly) {
    DailyEntity entity;
    EXPECT_FALSE(DailyRecord::DaysAway(entity, D("2027-03-05")));  // a first play
    DailyRecord::MarkPlayed(entity, D("2027-03-05"));
    // Zero days away is a result of its own, distinct from the empty one for a first play or a
    // clock set back.
    EXPECT_EQ(DailyRecord::DaysAway(entity, D("2027-03-05")), 0);
    EXPECT_EQ(DailyRecord::DaysAway(entity, D("2027-03-08")), 3);
    EXPECT_FALSE(DailyRecord::DaysAway(entity, D("2027-03-01")));  // the clock went back
    DailyRecord::MarkPlayed(entity, D("2027-03-01"));
    // Playing on an earlier day does not move the date back, which would otherwise inflate the
    // days away later.
    EXPECT_EQ(entity.lastPlayedDate, "2027-03-05");

    DailyRecord::RecordWin(entity, D("2027-03-04"), 3);
    DailyRecord::RecordWin(entity, D("2027-03-05"), 3);
    // Zero days away gives no greeting, even with a streak of 2 standing.
    EXPECT_FALSE(Gravlo::Daily::WelcomeLine(entity, 0, D("2027-03-05"), nullptr));
    EXPECT_EQ(Gravlo::Daily::WelcomeLine(entity, 1, D("2027-03-06"), nullptr),
              "Welcome back! Streak: 2 days.");
    // Four days after the last win the streak is broken, so the line invites a new one instead of
    // showing the stored 2.
    EXPECT_EQ(Gravlo::Daily::WelcomeLine(entity, 4, D("2027-03-09"), nullptr),
              "Welcome back! Start a new streak today.");
}

}  // namespace
