#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "files/register_step.h"
#include "rooms/change_capacity.h"
#include "rooms/register_room.h"
#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

using Way = FailingFileLayer::Way;

// One of today's operations, from the files it starts with to the end of
// its script.
struct Operation {
  const char* name;
  std::function<void()> setUp;
  std::function<void()> run;
  // Whether it showed the notice of a failed step.
  bool failureShown = false;
};

bool showsFailure(const ScriptedConsole& console) {
  const auto names = screenNames(console.screens());
  return std::find(names.begin(), names.end(), "not-written") != names.end();
}

const std::string kTwoRecords = std::string(47, 'a') + std::string(47, 'b');

class StepFailures : public InTempDirectory {
 protected:
  void clear() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  }

  // Runs the operation with the layer failing as told; the notice shown.
  static bool runFailing(const Operation& op, int call, int error, Way way, int& calls) {
    FailingFileLayer layer;
    layer.failAt(call, error, way);
    bool shown = false;
    try {
      shown = runOperation(op);
    } catch (const Killed&) {
    }
    calls = layer.calls();
    return shown;
  }

  static bool runOperation(const Operation& op);

  std::vector<Operation> operations();

  // Each call of the operation fails in turn (or ends it like a kill); the
  // files are then the state before the operation or after it, once a
  // next start has recovered, and the notice was shown exactly when the
  // operation did not happen. The loop ends with the run whose chosen call
  // was never reached.
  void failEachCall(int error, Way way) {
    for (const Operation& op : operations()) {
      clear();
      op.setUp();
      const std::string before = directorySnapshot();
      runOperation(op);
      const std::string after = directorySnapshot();
      ASSERT_NE(before, after) << op.name;
      for (int call = 1;; ++call) {
        SCOPED_TRACE(std::string(op.name) + ", call " + std::to_string(call) + ", errno " + std::to_string(error));
        clear();
        op.setUp();
        int calls = 0;
        const bool shown = runFailing(op, call, error, way, calls);
        if (way == Way::once) {
          // Taken back or finished by the operation itself.
          const std::string state = directorySnapshot();
          EXPECT_TRUE(state == before || state == after) << state;
        }
        ASSERT_EQ(recoverRegister().kind, StepOutcome::committed);
        const std::string state = directorySnapshot();
        EXPECT_TRUE(state == before || state == after) << state;
        if (way != Way::kill) {
          EXPECT_EQ(shown, state == before) << state;
        }
        if (calls < call) {
          EXPECT_EQ(state, after);
          break;
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
};

// The operations read their console from here, so that a run can be
// repeated with the same script.
ScriptedConsole* current = nullptr;

bool StepFailures::runOperation(const Operation& op) {
  ScriptedConsole console;
  current = &console;
  op.run();
  current = nullptr;
  return showsFailure(console);
}

std::vector<Operation> StepFailures::operations() {
  return {
      {"registration",
       [] {
         writeFile("init.ini", "5");
         writeFile("init.txt", "3");
         writeFile("chambre.txt", kTwoRecords);
       },
       [] {
         current->type("suite 101 2 80\n").press(U' ').press(U' ');
         try {
           RegisterRoom::run(*current);
         } catch (const ScriptEnded&) {
         }
       }},
      {"capacity change",
       [] {
         writeFile("init.ini", "10");
         writeFile("init.txt", "8");
         writeFile("chambre.txt", kTwoRecords);
       },
       [] {
         current->type("15\n").press(U' ');
         try {
           ChangeCapacity::run(*current);
         } catch (const ScriptEnded&) {
         }
       }},
      {"first run",
       [] {
         writeFile("init.txt", "3");
         writeFile("chambre.txt", kTwoRecords);
       },
       [] {
         current->press(U' ').type("12\n").press(U' ');
         runProgramOn(*current);
       }},
  };
}

TEST_F(StepFailures, DiskFullAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(ENOSPC, Way::once);
  failEachCall(ENOSPC, Way::fromThenOn);
}

TEST_F(StepFailures, ReadOnlyDirectoryOrFileAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(EROFS, Way::fromThenOn);
  failEachCall(EACCES, Way::once);
}

TEST_F(StepFailures, InputOutputErrorAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(EIO, Way::once);
  failEachCall(EIO, Way::fromThenOn);
}

TEST_F(StepFailures, KilledAtAnyCallTheNextStartFindsTheRegisterBeforeOrAfter) { failEachCall(0, Way::kill); }

}  // namespace
}  // namespace hotel::test
