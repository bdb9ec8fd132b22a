// Stores brought from Windows that hold several files of one kind, keys and
// red.ini lines for the one disc "abc" (filed under 音乐 beside "other"):
// the shapes the rename and the deletion of a disc must carry or remove as
// a whole set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "support/temp_folder.h"

namespace disc_set_shapes {

inline constexpr std::string_view Stored =
    "|音乐\r\n"
    "#other#1#r&&d#\r\n"
    "#abc#3#演唱会&&2004-1-2#\r\n"
    "|电影\r\n";

struct Shape {
    const char* what;
    // The files of "guangpan" (besides "other.wcd"): name and text.
    std::vector<std::pair<std::string, std::string>> files;
    std::string mirrors;       // red.ini
    std::string mirrorsAfter;  // red.ini after a rename ("{}": the new name)
    // Every record of the disc as one file of each kind holds it after a
    // rename, "{}" standing for the new name; "" for no file of the kind.
    std::string notes, usage;
    // The spellings of the set a rename in letter case only may take.
    std::vector<std::string> spellings;
};

// Writes and reads a file of the folder (a native path) by its own spelling:
// a Windows path would find a name spelt alike but for letter case.
inline void writeIn(const std::filesystem::path& folder, const std::string& name,
                    std::string_view utf8) {
    testsupport::writeBytes(folder / name, platform::text::toCp936(utf8));
}
inline std::string readIn(const std::filesystem::path& folder, const std::string& name) {
    return platform::text::fromCp936(testsupport::readBytes(folder / name));
}

// The text with every "{}" made name.
inline std::string keyedAs(std::string text, const std::string& name) {
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at))
        text.replace(at, 2, name);
    return text;
}

inline const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"two remark files of one disc",
         {{"ABC.wcd", "E:\\\r\n"},
          {"abc.note", "@##note##@abc\\E:\\a.txt==a's remark\r\n"},
          {"ABC.note", "@##note##@ABC\\E:\\b.txt==b's remark\r\n"}},
         "other\r\nabc\r\n",
         "other\r\n{}\r\n",
         "@##note##@{}\\E:\\a.txt==a's remark\r\n@##note##@{}\\E:\\b.txt==b's remark\r\n",
         "",
         {"ABC", "Abc"}},
        {"two usage files, red.ini under both spellings",
         {{"abc.wcd", "E:\\\r\n"},
          {"abc.exam", "@##exam##@abc\\E:\\docs.文件夹==used\r\n"},
          {"ABC.exam", "@##exam##@ABC\\E:\\a.txt==read\r\n"}},
         "ABC\r\nother\r\nabc\r\n",
         "{}\r\nother\r\n",
         "",
         "@##exam##@{}\\E:\\docs.文件夹==used\r\n@##exam##@{}\\E:\\a.txt==read\r\n",
         {"ABC", "aBC"}},
        {"one row under both keys, red.ini under the other spelling",
         {{"abc.wcd", "E:\\\r\n"},
          {"abc.note", "@##note##@ABC\\E:\\a.txt==first\r\n@##note##@abc\\E:\\a.txt==second\r\n"}},
         "other\r\nABC\r\n",
         "other\r\n{}\r\n",
         "@##note##@{}\\E:\\a.txt==second；first\r\n",
         "",
         {"ABC"}},
        {"three spellings: line, index and remark file",
         {{"ABC.wcd", "E:\\\r\n"},
          {"Abc.note", "@##note##@Abc\\E:\\a.txt==r\r\n"},
          {"aBc.note", "@##note##@abc\\E:\\a.txt==also\r\n@##note##@aBc\\E:\\c.txt==c\r\n"},
          {"abc.exam", "@##exam##@ABC\\E:\\a.txt==u\r\n"}},
         "aBc\r\nother\r\n",
         "{}\r\nother\r\n",
         "@##note##@{}\\E:\\a.txt==r；also\r\n@##note##@{}\\E:\\c.txt==c\r\n",
         "@##exam##@{}\\E:\\a.txt==u\r\n",
         {"ABC", "Abc", "aBc"}},
    };
    return all;
}

}  // namespace disc_set_shapes
