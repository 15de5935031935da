#include <gtest/gtest.h>

#include "desks.h"
#include "param_names.h"

namespace hotel::e2e {
namespace {

class SeveralDesks : public ::testing::TestWithParam<Desks> {};

TEST_P(SeveralDesks, KeepEveryOperationTheyShowedAsDoneAndTheRegisterWhole) { runDesksAtOnce(GetParam()); }

// Eight asks for 8 x 200 = 1600 operations.
INSTANTIATE_TEST_SUITE_P(Directory, SeveralDesks,
                         ::testing::Values(Desks{"Two", 2, 400, false}, Desks{"Eight", 8, 200, false},
                                           Desks{"FourOneKilledNowAndThen", 4, 150, true}),
                         NamedParam());

TEST(EightDesks, DepartingAtOnceNumberTheirNotesWithNoGapAndNoneTwice) { runDeparturesAtOnce(8, 10, false); }

TEST(EightDesks, DepartingAtOnceOneKilledNowAndThenNumberTheirNotesWithNoGapAndNoneTwice) {
  runDeparturesAtOnce(8, 10, true);
}

// Each desk's clock starts twenty seconds before midnight; half its
// departures are made then, the other half after midnight: the year turns
// among them, on each desk at a moment of its own.
TEST(EightDesks, DepartingAtOnceAcrossTheYearsTurnNumberEachYearFromTheFirstWithNoGap) {
  const HotelFiles files = runDeparturesAtOnce(8, 10, false, "2027-12-31 23:59:40",
                                               std::chrono::sys_days{std::chrono::year{2027} / 12 / 31},
                                               std::chrono::seconds(21));
  EXPECT_TRUE(files.notes.contains("2027-000001.txt")) << files.described();
  EXPECT_TRUE(files.notes.contains("2028-000001.txt")) << files.described();
}

}  // namespace
}  // namespace hotel::e2e
