/*
 * Several desks work at once in one hotel: the parameterised suite passes its Desks values to
 * runDesksAtOnce, and two plain tests call runDeparturesAtOnce, one without and one with kills.
 */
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

}  // namespace
}  // namespace hotel::e2e
