// The steps the scope, the refusals and the start of pending work share
// (pending_work.cpp and pending_start.cpp only). What the run knows of the
// record is the RecoveryState each is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/confined.h"
#include "platform/files/instance_lock.h"
#include "recovery/pending_work.h"
#include "recovery/recovery_state.h"

namespace recovery::pending_steps {

inline constexpr std::string_view RunningElsewhereText = "”正在另一个运行中的程序里进行，";

// The caption of a record's command, "操作" for a record that could not be
// read.
std::string captionOf(const std::optional<PendingWork>& work);
// The verb of a step a finisher waits for.
std::string_view verbOf(WaitStep step);
// Whether anything bears the record's name: a file, a folder, a link
// (wherever it leads, or that loops); a name that cannot be looked at
// counts as there.
bool recordThere(const platform::files::ConfinedRoot& folder);
// Who acts on a record: nobody (it is this run's, or its program has
// ended), another running program, or a program not proved to have ended
// (where the file system takes no lock and the record's owner cannot be
// told).
enum class Holder { Nobody, Running, Unknown };
// The owner lock of the index folder tried (held in lock when taken), and
// who holds the record. work: the record, when it could be read.
Holder holderOf(const RecoveryState& state, const platform::files::ConfinedRoot& folder,
                const PendingWork* work, platform::files::FolderLock& lock);
// True when the record is gone.
bool removeRecord(RecoveryState& state, const platform::files::ConfinedRoot& folder) noexcept;
// The command's finisher run on the record: what raises waits for it; a
// path the confined layer refuses makes the record not understood.
FinishOutcome runFinisher(std::string_view programFolder, const PendingWork& work);

}  // namespace recovery::pending_steps
