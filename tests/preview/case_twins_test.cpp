// The preview and the play list on files that differ only in letter case:
// each row shows and plays its own file.
#include "discpage/case_twins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/document_text.h"

using namespace case_twins;

namespace {

class PreviewTwins : public CaseTwins {};

TEST_F(PreviewTwins, EachRowIsPreviewedFromItsOwnFile) {
    clickDiscList({Twins, "twins_hard\\twins"});
    ASSERT_EQ(f().Toolbar1.button("preview").value(), 1);
    for (const auto& [key, shows] : std::vector<std::pair<std::string, std::string>>{
             {"p.HTM[9]", "file:///C:/twins/p.HTM"},
             {"p.htm[10]", "file:///C:/twins/p.htm"},
             {"a.TXT[5]", "file:///C:/twins/a.TXT"},
         }) {
        SCOPED_TRACE(key);
        f().ListView1.userClickItem(rowOfKey(f(), key));
        EXPECT_EQ(f().WebBrowser1.locationURL(), shows);
    }
}

TEST_F(PreviewTwins, ThePlayListHoldsEachTickedRowsOwnFile) {
    clickDiscList({Twins, "twins_hard\\twins"});
    f().playmp3.userClick();
    std::vector<std::string> list = f().PlayList;
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"", "C:\\twins\\s.MP3", "C:\\twins\\s.mp3"}));
}

// A media file whose name two other files spell alike but for letter case,
// none exactly: the preview's note tells it with the path; no player loads
// or plays anything, and the file played before stops.
TEST_F(PreviewTwins, AMediaFileSeveralFilesSpellAlikeShowsTheNote) {
    std::filesystem::rename(h.nativePath("C:\\twins") + "/s.mp3",
                            h.nativePath("C:\\twins") + "/S.mp3");
    clickDiscList({Twins, "twins_hard\\twins"});
    f().ListView1.userClickItem(rowOfKey(f(), "s.MP3[3]($)"));
    ASSERT_EQ(f().MediaPlayer2.fileName(), "C:\\twins\\s.MP3");
    // Each engine's calls from now on.
    std::vector<std::size_t> before;
    for (std::size_t i = 0; i < h.media.count(); ++i)
        before.push_back(h.media.engine(i).calls.size());
    const auto callsSince = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < h.media.count(); ++i) {
            const auto& calls = h.media.engine(i).calls;
            out.insert(out.end(), calls.begin() + static_cast<std::ptrdiff_t>(before.at(i)),
                       calls.end());
        }
        return out;
    };

    f().ListView1.userClickItem(rowOfKey(f(), "s.mp3[4]($)"));
    EXPECT_EQ(f().WebBrowser1.locationURL(),
              platform::text::messageAddress(
                  "有几个文件的名字只是大小写不同，无法确定是哪一个：C:\\twins\\s.mp3"));
    EXPECT_TRUE(f().WebBrowser1.visible());
    EXPECT_FALSE(f().MediaPlayer2.visible());
    EXPECT_EQ(f().PreviewKind, "web");
    EXPECT_EQ(f().MediaPlayer2.fileName(), "");
    EXPECT_EQ(f().MediaPlayer2.playState(), platform::MediaState::Stopped);
    for (const std::string& call : callsSince())
        EXPECT_FALSE(call.starts_with("open") || call == "play") << call;
    EXPECT_TRUE(h.ui.messages().empty());
}

}  // namespace
