// The escaping of names in pages: HTML character references in the text; in
// links only what would end or change the address.
#include "webpages/folder_page.h"

#include <gtest/gtest.h>

#include "platform/text/text.h"

namespace {

TEST(FolderPageNames, EscapedInTextAndKeptInLinks) {
    struct Case {
        std::string name, text, link;
    };
    for (const Case& c : std::vector<Case>{
             {"plain-name_1.0~x", "plain-name_1.0~x", "plain-name_1.0~x"},
             {"a<b>\"c\"&'d'", "a&lt;b&gt;&quot;c&quot;&amp;&#39;d&#39;", "a<b>&quot;c&quot;&'d'"},
             {"# ?&=;:@+$,", "# ?&amp;=;:@+$,", "%23 %3F&=;:@+$,"},
             // "%" only where it would start an escape.
             {"100%25 %2f%E5", "100%25 %2f%E5", "100%2525 %252f%25E5"},
             {"50% %zz %4g %4", "50% %zz %4g %4", "50% %zz %4g %4"},
             {"%", "%", "%"},
             {"图 片 №1 ф", "图 片 №1 ф", "图 片 №1 ф"},
             {"", "", ""},
         }) {
        EXPECT_EQ(platform::text::htmlEscape(c.name), c.text) << c.name;
        EXPECT_EQ(platform::text::linkName(c.name), c.link) << c.name;
        // A browser reading the link's address names the file again.
        if (c.name.find('"') == std::string::npos) {
            EXPECT_EQ(platform::text::decodeEscapes(c.link), c.name) << c.name;
        }
    }
}

TEST(FolderPageNames, FolderNameGoesIntoTheFirstTokenOnly) {
    EXPECT_EQ(webpages::pageHead("<t>文件夹名字</t>文件夹名字", "a&b"), "<t>a&amp;b</t>文件夹名字");
    EXPECT_EQ(webpages::pageHead("<t></t>", "a"), "<t></t>");
}

}  // namespace
