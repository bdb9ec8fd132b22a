// The discs of the tests of mirror copies, as values: a CD catalogued as
// "[005]Photos" (scanned from drive F:, now in the CD drive E:) and a
// hard-disk folder C:\music\pop catalogued as "music_hard", their index
// lines and the catalogue that files them. Without the window: the tests of
// the run's plan use them too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/crlf_lines.h"

namespace mirror_test {

inline constexpr std::string_view Photos = "[005]Photos";
inline constexpr std::string_view Music = "music_hard";
inline constexpr const char* PhotosIndex = "C:\\zelbrin\\guangpan\\[005]Photos.wcd";
inline constexpr const char* MusicIndex = "C:\\zelbrin\\guangpan\\music_hard.wcd";
inline constexpr const char* RedIni = "C:\\zelbrin\\red.ini";
inline constexpr const char* SizeIni = "C:\\zelbrin\\size.ini";
inline constexpr const char* Target = "C:\\mirror\\[005]Photos";

// The lines, each ended by CR LF.
inline constexpr auto& lines = testsupport::crlfLines;

// An earlier "a.txt.bak" line, a line ticked twice (unticked), a line
// already mirrored and one ticked three times.
inline const std::vector<std::string_view> PhotosLines = {
    "F:\\|docs",
    "F:\\c.txt[5]($)",
    "F:\\b.txt[10]($)($)",
    "F:\\docs\\|img",
    "F:\\docs\\a.txt.bak[3]",
    "F:\\docs\\a.txt[4]($)",
    "F:\\docs\\m.txt[7]($){C:\\old\\docs\\m.txt}",
    "F:\\docs\\img\\a.jpg[800]($)",
    "F:\\docs\\img\\z.txt[1]($)($)($)",
};

inline const std::vector<std::string_view> MusicLines = {
    "C:\\music\\pop\\|live",
    "C:\\music\\pop\\top.mp3[100]($)",
    "C:\\music\\pop\\live\\gone.mp3[8]($)",
    "C:\\music\\pop\\live\\a.mp3[7]($)",
    "C:\\music\\pop\\live\\b.mp3[9]($)($)",
};

inline constexpr std::string_view Catalogue =
    "|照片\r\n#[005]Photos#5#照片盘#\r\n|音乐\r\n#music_hard#6#流行歌曲#\r\n";

// The Photos lines a whole run records, each with its mirror path, in the
// order of the index.
inline constexpr const char* CopiedLines[] = {
    "F:\\c.txt[5]($){C:\\mirror\\[005]Photos\\c.txt}",
    "F:\\docs\\a.txt[4]($){C:\\mirror\\[005]Photos\\docs\\a.txt}",
    "F:\\docs\\img\\a.jpg[800]($){C:\\mirror\\[005]Photos\\docs\\img\\a.jpg}",
    "F:\\docs\\img\\z.txt[1]($)($)($){C:\\mirror\\[005]Photos\\docs\\img\\z.txt}",
};

// The Photos index after a run that copied the first n of those files.
inline std::string photosWithCopies(std::size_t n) {
    std::vector<std::string_view> ls = PhotosLines;
    const std::size_t at[] = {1, 5, 7, 8};
    for (std::size_t i = 0; i < n; ++i) ls[at[i]] = CopiedLines[i];
    return lines(ls);
}

}  // namespace mirror_test
