// The start-up's and the events' dealing with a multi-file command the last
// run (or a failed step of this one) left half-done: catalogue/pending_work.h
// runs the command's finisher from its table and says what to tell.
#include <optional>
#include <string>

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
