// The deletion of a disc, as a plan of values the runner runs
// (recovery/pending_runner.h): its catalogue line, then every file of every
// kind the store map gives it in "guangpan" (all its spellings), so that a
// twin disc spelt alike but for letter case keeps its own, then every line of the mirror disc list
// red.ini that meant it (mirror_disc_list.h), so a disc filed later under the name does not show
// the mirror colour. The catalogue is written before any of the disc's files is deleted, so a
// failed write leaves the disc whole; a deletion cut short is finished by the next start. Mirror
// copies and the library are left alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recovery/pending_runner.h"

namespace catalogue {

class DeleteDiscPlan {
  public:
    // The deletion of the disc a node of either tree names: the disc the
    // store map gives the name, or the refusal (nothing changed): a name that
    // could reach outside "guangpan" ("光盘名 {<name>} 不能用作文件名，没有删除
    // 这张光盘！"), a catalogue or a "guangpan" that cannot be read
    // or a name several discs are spelt like (the reason, CR LF, "没有删除
    // 这张光盘！"), a catalogue that files the disc twice
    // (discFiledTwiceRefusal). A missing catalogue files no disc.
    static recovery::Planned<DeleteDiscPlan> make(std::string_view programFolder,
                                                  std::string_view name);

    // The disc's catalogue line ("" when the catalogue does not file it).
    const std::string& line() const { return line_; }
    // The name its record gives it: as its line spells it, else its index
    // file's.
    const std::string& name() const { return name_; }
    // Its own files in "guangpan", in the order they go (the index last).
    const std::vector<std::string>& files() const { return files_; }

    // The plan for the runner: its record, its texts and its change.
    recovery::PendingPlan runnable() const;
    // The disc's own line goes (a catalogue without it is left as it is),
    // then its own files, then its lines in red.ini (settleDeleteDisc). A
    // read-only file is deleted too; a link is removed itself, its target
    // untouched. A file that cannot be removed, or a red.ini that cannot be
    // read or written, stays with the record (told as a wait), and the next
    // start finishes it. The catalogue keeping the disc is told with its
    // path and the reason.
    recovery::RunEnd change(recovery::PendingRun& pending) const;

  private:
    DeleteDiscPlan() = default;

    std::string programFolder_;
    std::string cataloguePath_;
    std::string line_;
    std::string name_;
    std::vector<std::string> files_;
};

}  // namespace catalogue
