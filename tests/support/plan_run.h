// Running a command's plan as the window would, without the window: the
// runner with no entry check and the boxes it shows collected, for the tests
// that build a plan from values. Each run is a run of its own (a state of
// its own).
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/pending_runner.h"
#include "recovery/recovery_state.h"

namespace testsupport {

struct PlanRun {
    recovery::RunResult result = recovery::RunResult::NotRun;
    // What the change handed back with its end (RunEnd::with).
    std::any value;
    // Every box the runner showed, in order.
    std::vector<std::string> told;
};

inline PlanRun runPlan(std::string_view programFolder, recovery::PendingPlan plan) {
    recovery::RecoveryState state;
    PlanRun run;
    const recovery::PendingRunnerUi ui{
        [] { return false; },
        [&run](const std::string& message, std::string_view) { run.told.push_back(message); }};
    recovery::Ran ran = recovery::runPendingCommand(
        state, programFolder, ui,
        [&plan]() -> std::optional<recovery::PendingPlan> { return plan; });
    run.result = ran.result;
    run.value = std::move(ran.value);
    return run;
}

}  // namespace testsupport
