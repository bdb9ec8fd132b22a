// The start-up's and the events' dealing with a multi-file command the last
// run (or a failed step of this one) left half-done: catalogue/pending_work.h
// runs the command's finisher from its table and says what to tell.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "catalogue/pending_runner.h"
#include "catalogue/pending_work.h"
#include "mainwindow/form1.h"
#include "platform/system/clock.h"
#include "platform/ui/ui.h"

void Form1::completePendingWork(bool atStart) {
    for (const std::string& message : catalogue::dealWithPendingWork(
             app().ProgramFolder, app().settings, app().clock.today(), atStart))
        ui().msgBox(message, platform::MsgButtons::OK, "提示");
}

bool Form1::pendingWorkRefuses() {
    const std::optional<catalogue::PendingRefusal> refusal =
        catalogue::pendingWorkRefusal(app().ProgramFolder);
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
    const catalogue::GivenUp given =
        catalogue::givePendingWorkUp(app().ProgramFolder, app().clock.today());
    ui().msgBox(given.told, platform::MsgButtons::OK, "提示");
    return !given.done;
}

namespace {

catalogue::RunResult runCommand(Form1& form, std::function<bool()> refuses,
                                const std::function<std::optional<catalogue::PendingPlan>()>& ask) {
    const catalogue::PendingRunnerUi runnerUi{
        std::move(refuses), [&form](const std::string& message, std::string_view title) {
            form.ui().msgBox(message, platform::MsgButtons::OK, title);
        }};
    return catalogue::runPendingCommand(form.app().ProgramFolder, runnerUi, ask);
}

}  // namespace

catalogue::RunResult Form1::runMultiFileCommand(
    const std::function<std::optional<catalogue::PendingPlan>()>& ask) {
    return runCommand(
        *this, [this] { return pendingWorkRefuses(); }, ask);
}

catalogue::RunResult Form1::runOneFileCommand(
    const std::function<std::optional<catalogue::PendingPlan>()>& ask) {
    return runCommand(
        *this, [] { return false; },
        [&ask]() -> std::optional<catalogue::PendingPlan> {
            std::optional<catalogue::PendingPlan> plan = ask();
            if (plan && plan->work)
                throw std::logic_error("a command that records its work runs with its entry check");
            return plan;
        });
}
