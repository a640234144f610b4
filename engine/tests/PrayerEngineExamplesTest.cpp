#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/PrayerEngine.h"

namespace {

struct ExampleCase {
    const char* name;
    int year, month, day;
    double tzHours, longitude, latitude;
    int method;
    // Entries 0 to 9, or nullptr where the worked example gives no text.
    std::vector<const char*> expected;
};

void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kNext = "N - Next day";
constexpr const char* kEstimate = "* - Based on \n    Presumption";

class PrayerEngineExamples : public testing::TestWithParam<ExampleCase> {};

TEST_P(PrayerEngineExamples, ExactTexts) {
    const ExampleCase& c = GetParam();
    auto engine = std::make_unique<PrayerEngine>();
    const CString* times =
        engine->Compute(c.year, c.month, c.day, c.tzHours, c.longitude, c.latitude, c.method);
    ASSERT_EQ(c.expected.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        if (c.expected[i] != nullptr) {
            EXPECT_EQ(times[i], CString(c.expected[i])) << "entry " << i;
        }
    }
}

const ExampleCase kExamples[] = {
    {"TehranSolsticeZone45",
     2010,
     6,
     21,
     4.5,
     51.4231,
     35.6961,
     4,
     {"04:01:55  ", "05:48:39  ", "13:05:57  ", "16:55:06  ", "20:23:17  ", "20:46:15  ",
      "20:44:30  ", "00:12:36 N", kNext, ""}},
    {"TehranSolsticeZone4",
     2010,
     6,
     21,
     4.0,
     51.4231,
     35.6961,
     4,
     {"03:29:42  ", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "23:41:30  ", "", ""}},
    {"TehranEquinoxJump",
     2010,
     3,
     21,
     3.5,
     51.4231,
     35.6961,
     4,
     {nullptr, nullptr, "12:11:40  ", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr}},
    {"MeccaUmmAlQura",
     2010,
     1,
     15,
     3,
     39.8262,
     21.4225,
     7,
     {"05:38:23  ", "07:01:02  ", "12:29:55  ", "15:37:12  ", "17:58:50  ", "18:17:09  ",
      "19:28:50  ", "23:48:37  ", "", ""}},
    {"MeccaUmmAlQuraHanafi",
     2010,
     1,
     15,
     3,
     39.8262,
     21.4225,
     107,
     {"05:38:23  ", "07:01:02  ", "12:29:55  ", "16:23:09  ", "17:58:50  ", "18:17:09  ",
      "19:28:50  ", "23:48:37  ", "", ""}},
    {"LondonRowEight",
     2010,
     6,
     21,
     1,
     -0.1278,
     51.5074,
     6,
     {"02:30:30   *", "04:43:00  ", "13:02:09  ", "17:24:58  ", "21:21:21  ", "21:57:13  ",
      "23:26:29   *", nullptr, kNext, kEstimate}},
    {"HelsinkiRowSix",
     2010,
     6,
     21,
     3,
     24.9384,
     60.1699,
     6,
     {"02:22:44   *", nullptr, nullptr, nullptr, "22:49:52  ", "00:01:41 N", "00:16:02 N *",
      nullptr, kNext, kEstimate}},
    {"ReykjavikRowFour",
     2010,
     6,
     21,
     0,
     -21.9426,
     64.1466,
     6,
     {"02:03:41   *", "02:55:04  ", nullptr, nullptr, "00:03:48 N", "00:52:20 N *", "00:52:20 N *",
      nullptr, kNext, kEstimate}},
    {"MoscowUmmAlQuraRowSix",
     2010,
     6,
     21,
     4,
     37.6173,
     55.7558,
     7,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "23:47:56 N *", nullptr, kNext,
      kEstimate}},
    {"TromsoPolarNight",
     2010,
     12,
     21,
     1,
     18.9553,
     69.6492,
     6,
     {"-------", "-------  ", "11:41:58  ", "12:13:41  ", "-------  ", "-------", "-------",
      "-------  ", "", ""}},
    {"TromsoPolarDay",
     2010,
     6,
     21,
     2,
     18.9553,
     69.6492,
     6,
     {"-------", "-------  ", "12:45:49  ", "17:57:35  ", "-------  ", "-------", "-------",
      "-------  ", "", ""}},
    {"KarachiHanafi",
     2010,
     3,
     20,
     5,
     67.0011,
     24.8607,
     109,
     {nullptr, nullptr, nullptr, "17:01:19  ", nullptr, nullptr, "19:58:44  ", "00:01:41 N", kNext,
      nullptr}},
};

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PrayerEngineExamples, testing::ValuesIn(kExamples),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
