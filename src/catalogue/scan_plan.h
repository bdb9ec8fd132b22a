// The scan's plan: the disc the scan dialog described, filed with the index
// file its walk writes. Form1::maker_Click (form1_scan.cpp) keeps the probe
// of the CD drive, the dialog, the hourglass and the caption, and the trees
// and the status bar after the run.
//
// The walk goes into a temporary file beneath "guangpan" (a link of its name
// that leads out is refused), under the scan's own name for it
// (stagedIndexName); left without a commit, it leaves no trace. The disc is
// filed only when that file stands whole and durable: its identity recorded,
// it is placed under the index name, never over a file that came there
// meanwhile (made_index.h), and then the catalogue is written. The scan is
// recorded ("scan", pending_discs.h) before its index file is made, so that
// a scan cut short between the index file and the catalogue line leaves work
// the next start settles: the disc filed with its index file, or neither.
// A failed scan leaves the catalogue, the trees and "guangpan" as they were
// and says why ("扫描失败：" + the reason).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/folder_walk.h"
#include "catalogue/made_index.h"
#include "recovery/pending_runner.h"

namespace catalogue {

// What a scan's walk wrote: its file and folder lines and the total size of
// its files. The plan hands it back with every end after the walk
// (RunEnd::with); the status bar shows it after a scan that filed the disc.
struct ScanWalked {
    std::int64_t fileCount = 0;
    std::int64_t dirCount = 0;
    std::int64_t total = 0;
};

// The walk of the scanned folder as the window runs it (Form1::FindFilesAPI,
// its progress in the caption): writes the index text to the sink and gives
// what it wrote; raises what fails.
using ScanWalk = std::function<ScanWalked(const IndexSink& sink)>;

class ScanPlan {
  public:
    // The scan of the disc the answers describe (a folder's name with its
    // HardDiscSuffix), filed into the catalogue's text: refused as
    // planNewDisc refuses (failures told by scanFailedText).
    static recovery::Planned<ScanPlan> make(std::string_view programFolder,
                                            std::string_view catalogueText,
                                            const NewDiscAnswers& answers, ScanWalk walk);

    // The plan the runner runs: its record, its texts and its change.
    recovery::PendingPlan runnable() &&;
    // The walk into the staged index, then the switch (fileMadeIndex). A
    // scan that made no index file leaves nothing: its record goes and the
    // failure is told. One that made it settles by its record: the index
    // file it made is removed unless the catalogue files the disc (a removal
    // that fails keeps the record for the next start). Every end after the
    // walk hands back its ScanWalked.
    recovery::RunEnd change(recovery::PendingRun& run) const;

  private:
    ScanPlan(std::string programFolder, NewDisc disc, ScanWalk walk)
        : programFolder_(std::move(programFolder)),
          disc_(std::move(disc)),
          walk_(std::move(walk)) {}

    std::string programFolder_;
    NewDisc disc_;
    ScanWalk walk_;
};

}  // namespace catalogue
