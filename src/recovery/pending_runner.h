// The one runner of the commands that change several stored files.
//
// A multi-file command is a plan: what it asks and checks (ask), the record
// of its work, and its changes up to and including the write that switches
// (change), with how its failures are told. The runner does, in this order
// and for every command:
//   1. the entry check: a record still there (waiting work, or another
//      running program's command) refuses the command before any question;
//      where the work may be given up the user is asked (pending_work.h);
//   2. ask: the command's questions, dialogs and checks, which give the plan
//      or stop the command;
//   3. begin: the record is written before the first change; a record found
//      meanwhile refuses the command with its own text, a failed write is
//      told, and nothing is changed;
//   4. change: the command's changes, ending how the plan says (RunEnd);
//   5. the end: the record removed (done, stopped), kept (a step after the
//      switch failed), or settled by the command's finisher, which judges by
//      the switch as the stored files now stand;
//   6. tell: the one message of the run.
// A plan without a record (the change of one file: a disc's remark only, a
// software record saved in place) runs steps 1, 2, 4 and 6.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "recovery/pending_work.h"

namespace recovery {

// How a command's changes ended.
class RunEnd {
  public:
    enum class Kind { Done, Stopped, Settle, Kept };

    // Every change went through: the record goes; told is shown (if any).
    static RunEnd done(std::string told = {});
    // Nothing took effect (a step before the switch failed, or refused):
    // the record goes; told is shown.
    static RunEnd stopped(std::string told);
    // The command's finisher decides, judging by the switch: the work
    // finished, taken back, or waiting. failure: why a step up to the switch
    // failed (told by the plan's failed when the work did not take effect).
    static RunEnd settle(std::optional<platform::Error> failure = std::nullopt);
    // A step after the switch failed: the record stays for the next event
    // or start; told is the message PendingRun::keep made, or the
    // command's own ("" when the command told the failure itself).
    static RunEnd kept(std::string told);

    // What the command hands back to the procedure that ran it (its
    // counts, the name it gave, the text it stored), whatever the end: the
    // run gives it back as Ran::value.
    RunEnd with(std::any value) && {
        value_ = std::move(value);
        return std::move(*this);
    }

    Kind kind() const { return kind_; }
    const std::string& told() const { return told_; }
    const std::optional<platform::Error>& failure() const { return failure_; }
    const std::any& value() const { return value_; }

  private:
    RunEnd(Kind kind, std::string told, std::optional<platform::Error> failure)
        : kind_(kind), told_(std::move(told)), failure_(std::move(failure)) {}
    Kind kind_;
    std::string told_;
    std::optional<platform::Error> failure_;
    std::any value_;
};

// What a command's changes may do with its record while they run.
class PendingRun {
  public:
    // Whether the command records its work (a plan with a record).
    explicit operator bool() const { return scope_ != nullptr; }
    const PendingWork& work() const;
    // Writes the record anew (what the command learnt on the way); raises
    // what the write raises.
    void update(PendingWork work);
    // A step after the switch failed at path: the message that says so and
    // when the work will be finished; the record stays (RunEnd::kept).
    std::string keep(const std::string& path, const platform::Error& e,
                     WaitStep step = WaitStep::Write);
    // The same for a step of the command's settling that waits (a
    // FinishOutcome that is not settled: its path, reason and step).
    std::string keep(const FinishOutcome& waiting);

  private:
    friend struct PendingRunner;
    explicit PendingRun(PendingWorkScope* scope) : scope_(scope) {}
    PendingWorkScope* scope_;
};

// A command's plan, given by its ask step.
struct PendingPlan {
    // The record of the work; none for a change of one file.
    std::optional<PendingWork> work;
    // The changes, up to the end the runner carries out.
    std::function<RunEnd(PendingRun&)> change;
    // How a failure to write the record is told; by default
    // platform::cannotSave with the record's path and the reason.
    std::function<std::string(const platform::Error&)> beginFailed;
    // How work that did not take effect is told, given the reason's text;
    // by default platform::cannotSave with the record's path and the reason.
    std::function<std::string(std::string_view reason)> failed;
    // The title of every box the runner shows for the command.
    std::string_view title = "提示";
};

// What a command's plan builder gives: its plan (a value of the command's
// own plan type, built from plain values: the stored texts, the store map,
// the dialog's answers), or the refusal to tell, with nothing changed.
template <class Plan>
struct Planned {
    std::optional<Plan> plan;
    std::string refusal;

    static Planned refused(std::string text) { return Planned{std::nullopt, std::move(text)}; }
    // A plan converts to its Planned, so a builder returns the plan itself.
    Planned(Plan value) : plan(std::move(value)) {}

  private:
    Planned(std::optional<Plan> value, std::string text)
        : plan(std::move(value)), refusal(std::move(text)) {}
};

// The change of a plan value, for a PendingPlan: the function holds the plan
// alone and runs its change (a member `RunEnd change(PendingRun&) const`).
template <class Plan>
std::function<RunEnd(PendingRun&)> changeOf(Plan plan) {
    return [plan = std::move(plan)](PendingRun& run) { return plan.change(run); };
}

// How a run ended, for what the window shows afterwards.
enum class RunResult {
    NotRun,   // refused, stopped by ask, or its record could not be begun
    Failed,   // nothing took effect (told)
    Done,     // the work is done
    Waiting,  // the work took effect and a step of it waits (told)
};
inline bool tookEffect(RunResult result) {
    return result == RunResult::Done || result == RunResult::Waiting;
}

// What a run gives back: how it ended, and the value its change handed back
// with its end (RunEnd::with; empty when the change handed nothing back or
// did not run). A procedure learns what its command did from this alone.
struct Ran {
    RunResult result = RunResult::NotRun;
    std::any value;

    operator RunResult() const { return result; }
    // The value handed back, when it is a T; nothing otherwise.
    template <class T>
    const T* valueAs() const {
        return std::any_cast<T>(&value);
    }
};

// What the runner needs of the window: the entry check (true when the
// command is refused, after telling it or after the user chose not to give
// the waiting work up) and a box.
struct PendingRunnerUi {
    std::function<bool()> refuses;
    std::function<void(const std::string& message, std::string_view title)> tell;
};

// Runs a multi-file command as said above. ask gives the plan, or nothing
// when the command stops there (it has told why, or the user cancelled).
// state: what this run knows of the record (its scope keeps it up to date).
Ran runPendingCommand(RecoveryState& state, std::string_view programFolder,
                      const PendingRunnerUi& ui,
                      const std::function<std::optional<PendingPlan>()>& ask);

}  // namespace recovery
