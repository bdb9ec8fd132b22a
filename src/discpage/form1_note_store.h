// Storing one remark or usage note of the open disc's files, as the notes
// commands do it (form1_notes.cpp); shared with the commands that take a
// remark from a file or from the preview.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalogue/disc_files.h"
#include "catalogue/note_store_plan.h"
#include "recovery/pending_runner.h"

class Form1;

// Stores a text under key in the disc's files of kind (the remark's or the
// usage note's: catalogue/note_store_plan.h), run by the runner of
// multi-file commands: its entry check first (a record of unfinished work
// that the events could not finish refuses, or is given up at the user's
// word, before anything is asked or written), then typed gives the text
// (the notes dialog, say; nothing stops the command), then the plan is made
// and run, and its one message told (a file that cannot be read or written:
// platform::cannotSave with the path and the reason).
recovery::Ran storeDiscNote(Form1& form, std::string disc, const catalogue::DiscFileKind& kind,
                            std::string key,
                            std::function<std::optional<std::string>(Form1&)> typed);

// What a store that took effect stored (the run's value); nothing when it
// did not run or did not take effect.
const catalogue::NoteStored* storedNote(const recovery::Ran& ran);
