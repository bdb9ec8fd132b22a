// The mirror copy run as the tests of its run, its kills and its failures
// drive it: the run's record and caption, the ticked files of the Photos
// disc and the index and copied size that record their copies, and a run
// into the user's own folder.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "copies/mirror_files.h"
#include "copies/mirror_folders.h"
#include "copies/mirror_steps.h"
#include "support/harness.h"

namespace mirror_run_test {

using namespace mirror_test;

inline const std::string& Pending = testsupport::PendingRecord;
inline constexpr const char* RunCaption = "把打标记的文件拷贝到硬盘形成映象文件";

// The Photos index after a run that copied its four ticked files.
inline std::string photosCopied() {
    return lines({
        "F:\\|docs",
        "F:\\c.txt[5]($){C:\\mirror\\[005]Photos\\c.txt}",
        "F:\\b.txt[10]($)($)",
        "F:\\docs\\|img",
        "F:\\docs\\a.txt.bak[3]",
        "F:\\docs\\a.txt[4]($){C:\\mirror\\[005]Photos\\docs\\a.txt}",
        "F:\\docs\\m.txt[7]($){C:\\old\\docs\\m.txt}",
        "F:\\docs\\img\\a.jpg[800]($){C:\\mirror\\[005]Photos\\docs\\img\\a.jpg}",
        "F:\\docs\\img\\z.txt[1]($)($)($){C:\\mirror\\[005]Photos\\docs\\img\\z.txt}",
    });
}
inline constexpr std::string_view SizeBefore = " 1000\r\n";
inline constexpr std::string_view SizeAfter = " 1810\r\n";

// The message boxes shown, as "title: prompt".
inline std::vector<std::string> boxesOf(const testsupport::Harness& h) {
    std::vector<std::string> out;
    for (const auto& s : h.ui.log())
        if (s.kind == testsupport::ShownKind::MsgBox) out.push_back(s.title + ": " + s.prompt);
    return out;
}

// The ticked lines of the Photos disc a run copies: where each copy goes and
// the bytes it has.
struct TickedFile {
    std::string_view line;
    std::string copy;
    std::string bytes;
};
inline std::vector<TickedFile> photosTickedIn(std::string_view target) {
    const std::string t(target);
    return {
        {"F:\\c.txt[5]($)", t + "\\c.txt", "ccccc"},
        {"F:\\docs\\a.txt[4]($)", t + "\\docs\\a.txt", "aaaa"},
        {"F:\\docs\\img\\a.jpg[800]($)", t + "\\docs\\img\\a.jpg", std::string(800, 'j')},
        {"F:\\docs\\img\\z.txt[1]($)($)($)", t + "\\docs\\img\\z.txt", "z"},
    };
}
inline const std::vector<TickedFile>& photosTicked() {
    static const std::vector<TickedFile> ticked = photosTickedIn(Target);
    return ticked;
}

// The Photos index with the copies of the ticked lines chosen recorded (in
// target), and the copied size that goes with it.
inline std::string photosWith(const std::vector<bool>& recorded, std::string_view target = Target) {
    const std::vector<TickedFile> ticked = photosTickedIn(target);
    std::vector<std::string> out;
    for (std::string_view line : PhotosLines) {
        std::string l(line);
        for (std::size_t i = 0; i < ticked.size(); ++i)
            if (recorded[i] && line == ticked[i].line) l += "{" + ticked[i].copy + "}";
        out.push_back(l);
    }
    return lines(std::vector<std::string_view>(out.begin(), out.end()));
}
inline std::string sizeWith(const std::vector<bool>& recorded) {
    double total = 1000;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        if (recorded[i]) total += static_cast<double>(photosTicked()[i].bytes.size());
    return copies::copiedSizeText(total);
}

// The folder a run copies into, recorded as a mirror folder as the run
// records it before it begins (the harness's settings store lives in memory,
// so what a killed run recorded there is recorded here beforehand).
inline void recordTargetIn(testsupport::Harness& h, std::string_view target) {
    copies::recordMirrorFolder(h.settings, copies::resolvedFolderOf(target).value());
}

// What the start tells after a run cut short that made copies.
inline std::string finishedReport(std::size_t copies) {
    return "上次没有做完的“把打标记的文件拷贝到硬盘形成映象文件”已经完成：" +
           std::to_string(copies) + "个文件已经拷贝到硬盘。";
}

// The start's boxes never say a run was taken back.
inline void expectNotTakenBack(const testsupport::Harness& h) {
    for (const std::string& box : boxesOf(h)) EXPECT_EQ(box.find("撤销"), std::string::npos) << box;
}

// The user's own folder as the target: it holds files of the names of two
// ticked files (c.txt of its line's size), which the run replaces, each
// through a temporary file beside it.
inline void prepareOwnTarget(testsupport::Harness& h) {
    writeDiscs(h);
    h.write(std::string(Target) + "\\c.txt", "old c");
    h.write(std::string(Target) + "\\docs\\a.txt", "old!");
    recordTargetIn(h, Target);
    h.start();
    openDiscIn(h, Photos);
}
inline void runIntoOwnTarget(testsupport::Harness& h) {
    answerRunIn(h, Photos, Target);
    h.ui.answerMsgBox(platform::MsgNo, "已经有此文件夹！需要另选吗?");
    h.form.copytag.userClick();
}

// Which ticked files the target holds the run's whole copy of.
inline std::vector<bool> copiesIn(const testsupport::Harness& h, std::string_view target = Target) {
    std::vector<bool> made;
    for (const TickedFile& file : photosTickedIn(target))
        made.push_back(h.exists(file.copy) && h.readBytes(file.copy) == file.bytes);
    return made;
}

// The Windows path of a temporary file below the target (a native path).
inline std::string windowsPathInTarget(const testsupport::Harness& h, const std::string& native) {
    std::string below = native.substr(h.nativePath(Target).size());
    std::replace(below.begin(), below.end(), '/', '\\');
    return std::string(Target) + below;
}

}  // namespace mirror_run_test
