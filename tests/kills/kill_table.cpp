// The table of the kill tests: every row of every subsystem, in one list.
#include "kills/kill_table.h"

namespace kills {

const std::vector<Row>& killTable() {
    static const std::vector<Row> table = [] {
        std::vector<Row> rows;
        for (std::vector<Row> (*rowsOf)() :
             {discCommandRows, mirrorRunRows, marksRemovalRows, copyDeletionRows, lineDropRows,
              fileRenameRows, softwareRecordRows, noteStoreRows})
            for (Row& row : rowsOf()) rows.push_back(std::move(row));
        return rows;
    }();
    return table;
}

}  // namespace kills
