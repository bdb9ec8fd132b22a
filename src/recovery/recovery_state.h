// What one run of the program knows of the record of pending work
// (pending_work.h): whether a record may be there, what its work waits for
// as last told, the failures told already, and how many commands of this run
// are running. The program's services own one (AppServices): a new run of
// the program starts with a new one, and within a run it lasts from event to
// event. Every function of recovery that looks at or changes what the run
// knows is given it; nothing of it is global.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "recovery/pending_work.h"

namespace recovery {

// What a record waits for, as told in this run.
struct Waiting {
    std::string caption, path, reason;
    WaitStep step = WaitStep::Write;
    bool operator==(const Waiting&) const = default;
};

class RecoveryState {
  public:
    RecoveryState() = default;
    RecoveryState(const RecoveryState&) = delete;
    RecoveryState& operator=(const RecoveryState&) = delete;

    // Whether a record may be there as far as this run knows: a command
    // wrote one and did not remove it, or one was found and not dealt with.
    // The program looks for a record before an event only then (no file is
    // read before every click).
    bool mayBeLeft() const { return mayBeLeft_; }
    // Whether the work left waits to read the file at path (a Windows path)
    // for that reason, as told already in this run: the start tells no second
    // box for the same failure when it reads that file itself.
    bool toldReadFailure(std::string_view path, std::string_view reason) const {
        return waiting_ && waiting_->step == WaitStep::Read && waiting_->path == path &&
               waiting_->reason == reason;
    }

    // ---- what recovery's own steps learn (pending_work.cpp, pending_start.cpp) ----

    // A record may be there: a command wrote or kept one, or one was found
    // and stays.
    void recordMayBeLeft() { mayBeLeft_ = true; }
    // No record for this run to deal with: none found, or another program's.
    void nothingToDealWith() { mayBeLeft_ = false; }
    // The record is gone: nothing is left, nothing waits.
    void recordGone() {
        mayBeLeft_ = false;
        waiting_.reset();
    }
    // The record is set aside: as gone, and what was told of it is forgotten.
    void recordSetAside() {
        recordGone();
        toldUnreadable_.reset();
        toldAsideFailure_.reset();
    }
    // The program's start: whatever is found is told anew.
    void startTellingAnew() {
        waiting_.reset();
        toldUnreadable_.reset();
        toldAsideFailure_.reset();
    }

    // What the record waits for, as last told.
    const std::optional<Waiting>& waiting() const { return waiting_; }
    void waitsFor(Waiting now) { waiting_ = std::move(now); }
    // Each: whether to tell it (again: also when it was the last told), and
    // it is remembered as told.
    bool tellWaiting(const Waiting& now, bool again) { return tellOnce(waiting_, now, again); }
    bool tellUnreadable(const std::string& told, bool again) {
        return tellOnce(toldUnreadable_, told, again);
    }
    // A set-aside that failed is told once in a run.
    bool tellAsideFailure(const std::string& told) {
        return tellOnce(toldAsideFailure_, told, false);
    }
    // The record was read: a failure to read it is told again when it comes
    // back.
    void forgetUnreadable() { toldUnreadable_.reset(); }

    // The scopes of this run that are alive (a command running).
    void scopeOpened() { ++liveScopes_; }
    void scopeClosed() { --liveScopes_; }
    bool commandRunning() const { return liveScopes_ > 0; }

  private:
    template <class T>
    static bool tellOnce(std::optional<T>& told, const T& now, bool again) {
        if (!again && told == now) return false;
        told = now;
        return true;
    }

    bool mayBeLeft_ = false;
    std::optional<Waiting> waiting_;
    // The failure to read the record last told.
    std::optional<std::string> toldUnreadable_;
    // The failure to set a record aside told.
    std::optional<std::string> toldAsideFailure_;
    int liveScopes_ = 0;
};

}  // namespace recovery
