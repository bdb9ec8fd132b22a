// The default page template that every start begins with.
#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "support/harness.h"
#include "webpages/page_template_defaults.h"

namespace {

namespace text = platform::text;

// Each of the five template texts has fixed counts under text::len and text::cp936Length as set by
// setPageTemplateDefaults, so any change to a default text must change these numbers too.
TEST(PageTemplateDefaults, TextsHaveTheirExactLengths) {
    testsupport::Harness h;
    Form1& f = h.form;
    f.setPageTemplateDefaults();
    // Holds a reference to the form's member, not a copy, and the harness keeps that member alive
    // for the whole test.
    struct Case {
        const std::string& value;
        std::size_t chars, cp936Bytes;
    };
    // The two counts differ by the bytes beyond one per character: htmlText1 has 348 and 353, a
    // gap of 5, while htmlText11 has 192 for both.
    const Case cases[] = {
        {f.htmlText1, 348, 353}, {f.htmlText01, 207, 212}, {f.htmlText11, 192, 192},
        {f.htmlText2, 174, 185}, {f.htmlText3, 308, 313},
    };
    for (const Case& c : cases) {
        // With any failure, SCOPED_TRACE prints the whole text, so the failing case can be told
        // apart.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text::len(c.value), c.chars);
        EXPECT_EQ(text::cp936Length(c.value), c.cp936Bytes);
        EXPECT_EQ(c.value.find('\n'), std::string::npos);
    }
}

TEST(PageTemplateDefaults, MarkersPlaceholdersAndOptions) {
    testsupport::Harness h;
    Form1& f = h.form;
    f.setPageTemplateDefaults();
    EXPECT_TRUE(text::startsWith(f.htmlText1, "<html><head><meta http-equiv="));
    EXPECT_TRUE(text::endsWith(f.htmlText1, "cellSpacing=\"0\" width=\"100%\" ><tbody>"));
    EXPECT_TRUE(text::endsWith(f.htmlText3, "</body></html>"));
    EXPECT_NE(f.htmlText1.find("class=\"p1table\""), std::string::npos);
    EXPECT_NE(f.htmlText1.find("charset=gb2312"), std::string::npos);
    // htmlText1 is the page head alone: it holds neither row fragment nor the folder-name text.
    EXPECT_EQ(f.htmlText1.find(f.htmlText01), std::string::npos);
    EXPECT_EQ(f.htmlText1.find(f.htmlText11), std::string::npos);
    EXPECT_EQ(f.htmlText1.find("文件夹名字"), std::string::npos);
    for (const char* marker : {"p01htmltext11", "p02htmltext11", "p03htmltext11"})
        EXPECT_NE(f.htmlText01.find(marker), std::string::npos) << marker;
    for (const char* marker : {"p2htmltext11", "p3htmltext11", "colspan=\"3\" >", "#FFFFFF"})
        EXPECT_NE(f.htmlText11.find(marker), std::string::npos) << marker;
    // The row template carries its placeholders with the Zelbrin prefix and has no counter
    // placeholder.
    for (const char* token : {"Zelbrin文件名", "Zelbrin文件大小&nbsp;", "Zelbrin文件备注&nbsp;"})
        EXPECT_NE(f.htmlText2.find(token), std::string::npos) << token;
    EXPECT_EQ(f.htmlText2.find("Zelbrin加计数"), std::string::npos);
    // The footer's right cell names the program and links nothing.
    EXPECT_NE(f.htmlText3.find("<td align=\"right\" width=\"33.3%\"><font size=\"2\" "
                               "color=\"#0000ff\">Zelbrin网页版制作</font></td>"),
              std::string::npos);
    for (const char* link : {"<a ", "href", "file:", "_blank"})
        EXPECT_EQ(f.htmlText3.find(link), std::string::npos) << link;
    EXPECT_EQ(f.valcommand8, "#ff0000");
    EXPECT_EQ(f.valcommand9, "#0000ff");
    EXPECT_TRUE(f.orSize);
    EXPECT_FALSE(f.Web2Text);
    EXPECT_FALSE(f.ListOrTable);
}

}  // namespace
