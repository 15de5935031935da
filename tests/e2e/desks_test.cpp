#include <gtest/gtest.h>

#include "desks.h"
#include "param_names.h"

namespace hotel::e2e {
namespace {

class SeveralDesks : public ::testing::TestWithParam<Desks> {};

TEST_P(SeveralDesks, KeepEveryOperationTheyShowedAsDoneAndTheRegisterWhole) { runDesksAtOnce(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Directory, SeveralDesks,
                         ::testing::Values(Desks{"Two", 2, 400, false}, Desks{"Eight", 8, 200, false},
                                           Desks{"FourOneKilledNowAndThen", 4, 150, true}),
                         NamedParam());

TEST(EightDesks, DepartingAtOnceNumberTheirNotesWithNoGapAndNoneTwice) { runDeparturesAtOnce(8, 10, false); }

TEST(EightDesks, DepartingAtOnceOneKilledNowAndThenNumberTheirNotesWithNoGapAndNoneTwice) {
  runDeparturesAtOnce(8, 10, true);
}

// Each desk's clock starts a second before midnight and its departures
// take more than a second: the year turns among them.
TEST(EightDesks, DepartingAtOnceAcrossTheYearsTurnNumberEachYearFromTheFirstWithNoGap) {
  const HotelFiles files = runDeparturesAtOnce(8, 15, false, "2027-12-31 23:59:59",
                                               std::chrono::sys_days{std::chrono::year{2027} / 12 / 31});
  EXPECT_TRUE(files.notes.contains("2027-000001.txt")) << files.described();
  EXPECT_TRUE(files.notes.contains("2028-000001.txt")) << files.described();
}

}  // namespace
}  // namespace hotel::e2e
