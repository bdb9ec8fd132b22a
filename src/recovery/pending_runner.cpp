/*
 * Carries a multi-file command through the runner's steps. PendingRunner::run checks the entry
 * through the UI, asks for a plan, writes its record with PendingWorkScope::begin, and runs the
 * plan's change with a PendingRun that forwards to that scope. It then turns the returned RunEnd
 * into a Ran. A Settle end leaves the verdict to the scope's finisher. Every message goes through
 * one tell, which skips empty text and uses the plan's title.
 */
#include "recovery/pending_runner.h"

#include <utility>

namespace recovery {

RunEnd RunEnd::done(std::string told) { return RunEnd(Kind::Done, std::move(told), std::nullopt); }

RunEnd RunEnd::stopped(std::string told) {
    return RunEnd(Kind::Stopped, std::move(told), std::nullopt);
}

RunEnd RunEnd::settle(std::optional<platform::Error> failure) {
    return RunEnd(Kind::Settle, {}, std::move(failure));
}

RunEnd RunEnd::kept(std::string told) { return RunEnd(Kind::Kept, std::move(told), std::nullopt); }

// These forwarders need a run that holds a scope (operator bool true); the runner builds one with
// a null scope when the plan has no record.
const PendingWork& PendingRun::work() const { return scope_->work(); }

void PendingRun::update(PendingWork work) { scope_->update(std::move(work)); }

std::string PendingRun::keep(const std::string& path, const platform::Error& e, WaitStep step) {
    return scope_->keep(path, e, step);
}

std::string PendingRun::keep(const FinishOutcome& waiting) { return scope_->keep(waiting); }

struct PendingRunner {
    static Ran run(RecoveryState& state, std::string_view programFolder, const PendingRunnerUi& ui,
                   const std::function<std::optional<PendingPlan>()>& ask) {
        // A refused entry or a plan that stops at ask gives the default Ran, whose result is
        // NotRun, with no value.
        if (ui.refuses()) return {};
        std::optional<PendingPlan> plan = ask();
        if (!plan) return {};
        const auto tell = [&](const std::string& message) {
            if (!message.empty()) ui.tell(message, plan->title);
        };
        // Without a record there is no scope to settle or keep, so only a Stopped end counts as
        // Failed; Done, Settle and Kept all count as Done.
        if (!plan->work) {
            PendingRun none(nullptr);
            const RunEnd end = plan->change(none);
            tell(end.told());
            return {end.kind() == RunEnd::Kind::Stopped ? RunResult::Failed : RunResult::Done,
                    end.value()};
        }

        // The record is written here, before any change; if this fails, change never runs.
        PendingWorkBegun begun = PendingWorkScope::begin(state, programFolder, *plan->work);
        if (!begun) {
            // Nothing was changed (a record still there is another
            // command's and stays).
            if (!begun.refusal.empty())
                tell(begun.refusal);
            else if (plan->beginFailed)
                tell(plan->beginFailed(*begun.failure));
            else
                tell(platform::cannotSave(pendingWorkFilePath(programFolder),
                                          begun.failure->description()));
            return {};
        }
        PendingWorkScope& scope = *begun.scope;
        PendingRun run(&scope);
        // A change that raises leaves the record for the next event or
        // start, and the failure goes on to the dispatcher.
        const RunEnd end = plan->change(run);
        switch (end.kind()) {
            case RunEnd::Kind::Done:
                // Done and Stopped both call scope.done(); only Kept leaves the record in place
                // for the next event or start.
                scope.done();
                tell(end.told());
                return {RunResult::Done, end.value()};
            case RunEnd::Kind::Stopped:
                scope.done();
                tell(end.told());
                return {RunResult::Failed, end.value()};
            case RunEnd::Kind::Kept:
                tell(end.told());
                return {RunResult::Waiting, end.value()};
            case RunEnd::Kind::Settle:
                break;
        }
        const FinishOutcome outcome = scope.settle();
        const std::string waits = scope.stillWaiting(outcome);
        // Settled, the finisher says whether the work took effect; waiting,
        // it did unless a step up to the switch failed.
        const bool effect = outcome.settled() ? outcome.finished : !end.failure();
        if (!effect) {
            // The reason prefers the change's own failure. Otherwise a settled outcome gets the
            // unspecified error's text, and a waiting one gets the outcome's reason.
            const std::string reason =
                end.failure()       ? end.failure()->description()
                : outcome.settled() ? platform::Error(platform::err::Unspecified).description()
                                    : outcome.reason;
            std::string told =
                plan->failed ? plan->failed(reason)
                             : platform::cannotSave(pendingWorkFilePath(programFolder), reason);
            // A file of a name it was to make that it did not make stays.
            if (outcome.settled() && !outcome.kept.empty()) told += "\r\n" + outcome.kept;
            if (!waits.empty()) told += "\r\n" + waits;
            tell(told);
            return {RunResult::Failed, end.value()};
        }
        // The work took effect but a step still waits, so the waiting text is shown and the result
        // is Waiting.
        if (!waits.empty()) {
            tell(waits);
            return {RunResult::Waiting, end.value()};
        }
        return {RunResult::Done, end.value()};
    }
};

Ran runPendingCommand(RecoveryState& state, std::string_view programFolder,
                      const PendingRunnerUi& ui,
                      const std::function<std::optional<PendingPlan>()>& ask) {
    return PendingRunner::run(state, programFolder, ui, ask);
}

}  // namespace recovery
