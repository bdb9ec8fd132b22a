// Hooks of the files layer (committed_write.h) for the tests that watch or
// fail a command's changes by the names of the files they touch: a note of
// the names put in place and removed, and a failure at the changes of one
// file.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/files/committed_write.h"

namespace testsupport {

// A hook that notes the names of the files put in place, linked ("+") and
// removed ("-"), in the order the names take effect.
inline platform::files::CommitHook recordCommits(std::vector<std::string>& names) {
    return [&names](platform::files::CommitStep step, const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (step == platform::files::CommitStep::Rename) names.push_back(name);
        if (step == platform::files::CommitStep::Link) names.push_back("+" + name);
        if (step == platform::files::CommitStep::Remove) names.push_back("-" + name);
    };
}

// The changes that put a file in place under its name: a write's rename and
// a link.
inline const std::vector<platform::files::CommitStep> PuttingInPlace = {
    platform::files::CommitStep::Rename, platform::files::CommitStep::Link};

// A hook that raises the error at the nth change of one of the kinds on a
// file of that name (1 the first) and at every such change after it (a fault
// that stays, as a full disk does: a step tried again another way fails
// too), and lets every other change through; raised, when given, is set
// once it has raised.
inline platform::files::CommitHook failAt(std::vector<platform::files::CommitStep> kinds,
                                          std::string name, int number, int nth = 1,
                                          bool* raised = nullptr) {
    return [kinds = std::move(kinds), name = std::move(name), number, nth, raised, seen = 0](
               platform::files::CommitStep step, const std::string& path) mutable {
        if (std::find(kinds.begin(), kinds.end(), step) == kinds.end() ||
            std::filesystem::path(path).filename().string() != name)
            return;
        if (++seen < nth) return;
        if (raised) *raised = true;
        platform::raise(number);
    };
}
inline platform::files::CommitHook failAt(platform::files::CommitStep kind, std::string name,
                                          int number, int nth = 1) {
    return failAt(std::vector<platform::files::CommitStep>{kind}, std::move(name), number, nth);
}

}  // namespace testsupport
