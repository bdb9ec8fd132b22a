// The one table of the commands that record their work (pending.ini) as the
// kill tests walk them. Each row is one scenario of one command: its name in
// the record, the machine it starts from, the gesture through Form1, the
// check after the next start and the figures its walks must reach. The
// tests of kill_walks_test.cpp walk every row: killed before each change
// and started again; killed, then a start whose finishing fails at each of
// its changes, then a start with room. Adding a row adds a scenario to the
// kill tests; a recorded command without a row fails them.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/fail_points.h"
#include "support/harness.h"

namespace kills {

using testsupport::Harness;

// What the checks of one walk found, kill by kill.
struct Tally {
    int points = 0;  // the kill points of the command (the kill sweep)
    int runs = 0;    // the runs of the kill-then-fail table
    // Ended, after the start with room, in the old state or the new one, and
    // told by that start.
    int old = 0, fresh = 0, told = 0;
    // The kills that left a record naming the row's command (the sweep).
    int recorded = 0;
    // The row's own counts, by name.
    std::map<std::string, int> more;

    int counted(const std::string& name) const {
        const auto found = more.find(name);
        return found == more.end() ? 0 : found->second;
    }
};

// The check after a kill: given the files the kill (and, in the
// kill-then-fail table, the failing start) left, it makes the next start
// with room and checks it, counting into the tally. In the kill sweep the
// failed finishing is empty: no start came between.
using Check =
    std::function<void(Harness& killed, const testsupport::FailedFinishing& run, Tally& tally)>;
// Made once for each test that walks the row (it may run the whole command
// first, to learn its ends).
using MakeCheck = std::function<Check()>;
// What a walk's tally must show.
using Figures = std::function<void(const Tally&)>;

// A check by the command's own test steps, which count into a states
// struct of {old, the new state's count, told}.
template <class States>
Check countingStates(void (*expect)(Harness&, States&), int States::*fresh) {
    return [expect, fresh](Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
        States states;
        expect(h, states);
        tally.old += states.old;
        tally.fresh += states.*fresh;
        tally.told += states.told;
    };
}

// A check that needs nothing learnt first.
inline MakeCheck always(Check check) {
    return [check = std::move(check)] { return check; };
}

struct Row {
    std::string name{};                       // as the tests' names show it
    std::string command{};                    // the command's name in the record
    std::function<void(Harness&)> prepare{};  // the files, the start, the window
    std::function<void(Harness&)> run{};      // the gesture with its answers
    // Killed before each change, then a start (empty: not in this walk).
    MakeCheck afterKill{};
    Figures killFigures{};
    // Killed, a start that fails, a start with room (empty: not in this walk).
    MakeCheck afterFailingStart{};
    Figures failingFigures{};
    // The kill-then-fail table runs as a test for each error, its kill points
    // cut into this many tests.
    int shares = 1;
    // A kill can leave a record (a change of a remark alone records nothing).
    bool records = true;
};

inline void PrintTo(const Row* row, std::ostream* out) { *out << row->name; }

// The table.
const std::vector<Row>& killTable();

// The rows of each subsystem.
std::vector<Row> discCommandRows();
std::vector<Row> mirrorRunRows();
std::vector<Row> marksRemovalRows();
std::vector<Row> copyDeletionRows();
std::vector<Row> lineDropRows();
std::vector<Row> fileRenameRows();
std::vector<Row> softwareRecordRows();
std::vector<Row> noteStoreRows();

}  // namespace kills
