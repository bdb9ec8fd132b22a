// The files a command could not write or copy, told as the program tells
// them: a refusal of the confined layer by its own text ("路径不在允许的文件
// 夹里：" and the path; "有几个文件的名字只是大小写不同，无法确定是哪一个：" and
// the path, for a name several files spell alike), any other failure as platform::cannotSave
// with the path and the reason (a full disk "磁盘已满", ...), or, for a file that could not be
// read, "不能读取文件: " + its path + the reason. A run of many files (the folder page with its
// download copies, the sitemap with its support files) tells its failures in one box at its end,
// one file on each line (lines end CR LF, as in every box): the first FailuresShown, then
// "……共N个文件没有拷贝。" with the number of them all.
//
// A run that copies files side by side into one folder (the hard-disk
// folder's mirror run, the copy of ticked search results) never replaces a
// copy it made itself: a later file of a name it has copied is not copied
// and is told with the other failures as sameNameNotCopied (its path).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Error;
}

namespace copies {

inline constexpr std::size_t FailuresShown = 20;

// The line of a file that could not be written at path.
std::string failedWrite(std::string_view path, const platform::Error& e);
// The line of a file that could not be read at path.
std::string failedRead(std::string_view path, const platform::Error& e);

// The line of a file not copied because the run copied a file of the same
// name into the same folder before it: "已经拷贝了同名的文件，没有再拷贝：" + path.
std::string sameNameNotCopied(std::string_view path);

// The text of the box at the end of a run: the lines, each on its own line,
// at most FailuresShown of them, then the count of them all when more.
std::string failureList(const std::vector<std::string>& lines);

}  // namespace copies
