// Where the links of the help menu and of the about box lead. The program
// has no web site: each opens its topic (an anchor) of the program's own help
// page, which says so.
#pragma once

#include <string>
#include <string_view>

namespace weblinks {

// The help page's topics.
// The program's site, the friendly sites and the about box's three sites:
// there is none.
inline constexpr std::string_view NoSite = "nosite";
// Index files from elsewhere: importing them.
inline constexpr std::string_view IndexFiles = "importexport";
// The interesting new function: the preview.
inline constexpr std::string_view NewFunction = "preview";
// Questions, comments and the mail to the author.
inline constexpr std::string_view Feedback = "feedback";
// The author's other programs.
inline constexpr std::string_view OtherSoftware = "othersoft";

// The address of a topic of the help page helpFile (a Windows path):
// "file://" + its native path, each name percent-encoded, + "#" + topic; the
// Windows path itself when no drive maps it.
std::string helpTopicAddress(std::string_view helpFile, std::string_view topic);

// The download page named when the software folder holds no new records.
inline constexpr std::string_view SoftwareDownload = "https://zelbrin.example.com/download.htm";

}  // namespace weblinks
