// The start-up's and the events' dealing with a multi-file command the last
// run (or a failed step of this one) left half-done: recovery/pending_work.h
// runs the command's finisher from its table and says what to tell.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "mainwindow/form1.h"
#include "platform/system/clock.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"
#include "recovery/pending_work.h"

void Form1::completePendingWork(bool atStart) {
    for (const std::string& message :
         recovery::dealWithPendingWork(app().recoveryState, app().ProgramFolder, app().settings,
                                       app().clock.today(), atStart))
        ui().msgBox(message, platform::MsgButtons::OK, "提示");
}

bool Form1::pendingWorkRefuses() {
    const std::optional<recovery::PendingRefusal> refusal =
        recovery::pendingWorkRefusal(app().recoveryState, app().ProgramFolder);
    if (!refusal) return false;
    if (refusal->giveUpQuestion.empty()) {
        ui().msgBox(refusal->text, platform::MsgButtons::OK, "提示");
        return true;
    }
    // Work that waits for a drive that is away, or whose record cannot be
    // read: the user may give it up, and the command goes on.
    if (ui().msgBox(refusal->giveUpQuestion, platform::MsgButtons::YesNoDefaultNo, "提示") !=
        platform::MsgYes)
        return true;
    const recovery::GivenUp given =
        recovery::givePendingWorkUp(app().recoveryState, app().ProgramFolder, app().clock.today());
    ui().msgBox(given.told, platform::MsgButtons::OK, "提示");
    return !given.done;
}

namespace {

recovery::Ran runCommand(Form1& form, std::function<bool()> refuses,
                         const std::function<std::optional<recovery::PendingPlan>()>& ask) {
    const recovery::PendingRunnerUi runnerUi{
        std::move(refuses), [&form](const std::string& message, std::string_view title) {
            form.ui().msgBox(message, platform::MsgButtons::OK, title);
        }};
    return recovery::runPendingCommand(form.app().recoveryState, form.app().ProgramFolder, runnerUi,
                                       ask);
}

}  // namespace

recovery::Ran Form1::runMultiFileCommand(
    const std::function<std::optional<recovery::PendingPlan>()>& ask) {
    return runCommand(
        *this, [this] { return pendingWorkRefuses(); }, ask);
}

recovery::Ran Form1::runOneFileCommand(
    const std::function<std::optional<recovery::PendingPlan>()>& ask) {
    return runCommand(
        *this, [] { return false; },
        [&ask]() -> std::optional<recovery::PendingPlan> {
            std::optional<recovery::PendingPlan> plan = ask();
            if (plan && plan->work)
                throw std::logic_error("a command that records its work runs with its entry check");
            return plan;
        });
}
