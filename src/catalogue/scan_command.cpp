// The scan command's texts and the rules it and the scan dialog name discs
// by (the command itself is Form1::maker_Click, form1_scan.cpp, and its plan
// scan_plan.h).
#include "catalogue/scan_command.h"

#include <cstdint>
#include <string>

#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace catalogue {

namespace text = platform::text;

// The magnitude is taken in unsigned arithmetic, so the most negative int64 also works: "0 - x"
// wraps to its true size, where negating n itself would overflow.
std::string groupThousands(std::int64_t n) {
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string grouped = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before digit i when the count of digits from i to the end is a multiple of
        // three. For "3292" (size 4) that happens only at i=1, giving "3,292".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string scannedFolderName(std::string_view searchPath) {
    // The text starts one past the last backslash, so "E:\" leaves nothing.
    return text::mid(searchPath, text::inStrRev(searchPath, "\\") + 1);
}

std::string scanCountText(std::int64_t fileCount, std::int64_t dirCount) {
    // dirCount + 1 counts the scanned folder as well.
    return std::to_string(fileCount) + "个文件在" + std::to_string(dirCount + 1) + "个文件夹里";
}

std::string scanSizeText(std::string_view searchPath, std::int64_t total) {
    return "在" + std::string(searchPath) + "下所有文件的大小 = " + groupThousands(total) + " 字节";
}

std::string skippedNamesText(std::int64_t skipped) {
    return "有" + std::to_string(skipped) +
           "个文件或文件夹没有写进索引"
           "（名字不能保存、无法打开、链接到文件夹或链接到扫描的文件夹以外），已跳过！";
}

std::string scanFailedText(std::string_view reason) { return "扫描失败：" + std::string(reason); }

std::string missingCategoryText(std::string_view categoryPath) {
    return "分类［" + std::string(categoryPath) + "］已经不在分类文件里";
}

bool discNameIsPlainFileName(std::string_view name) {
    // front() and back() are reached only once isWindowsName has accepted the name, so the rule
    // that the name is not empty has to come from that check.
    return platform::files::isWindowsName(name) && name.front() != ' ' && name.back() != ' ';
}

std::string discNumberTag(std::string_view number) {
    const std::size_t digits = text::len(number);
    if (digits < 1 || digits > 3) return {};
    // Built by appending: "literal" + string trips a false -Wrestrict in g++ 12.
    std::string tag = "[";
    // Zeros pad the number to three digits: "12" gets 3-2=1 zero and becomes "[012]".
    tag.append(3 - digits, '0');
    tag.append(number);
    tag += ']';
    return tag;
}

bool scanPatternIsUsable(std::string_view pattern) {
    return !pattern.empty() && pattern.find_first_of("\\/") == std::string_view::npos;
}

std::string fileTitleOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last dot splits the name, so "b.tar.gz" gives "b.tar", and ".cfg" gives "".
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace catalogue
