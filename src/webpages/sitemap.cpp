/*
 * Builds the text pieces of the contents and index sitemaps: the heads, one entry per folder, and
 * each folder's Local path. The sitemap code of Form1 calls a head first, then adds one entry per
 * folder node with sitemapLocal giving its Local value, then the end constant. No function here
 * writes a file.
 */
#include "webpages/sitemap.h"

#include "catalogue/scan_command.h"
#include "platform/text/text.h"
#include "webpages/folder_page.h"

namespace webpages {

std::string contentsHead(std::string_view disc) {
    std::string s =
        "<HTML><!-- Sitemap 1.0 --><OBJECT type=\"text/site properties\"><param "
        "name=\"FrameName\" value=\"right\"></OBJECT>\r\n";
    // The disc's own entry opens the first sublist and points at the page at the top of the disc
    // folder, which is FolderPageName with no path before it.
    s += contentsEntry(disc, FolderPageName, true);
    s += "\r\n";
    return s;
}

std::string indexHead() {
    return "<HTML><HEAD><!-- Sitemap 1.0 --></HEAD><BODY><OBJECT type=\"text/site "
           "properties\"><param name=\"FrameName\" value=\"right\"><param name=\"ImageList\" "
           "value=\"\"></OBJECT><UL>\r\n";
}

std::string sitemapLocal(std::string_view disc, std::string_view fullPath) {
    std::size_t from = std::string_view::npos;
    if (catalogue::isHardDisc(disc)) {
        const std::size_t first = fullPath.find('\\');
        const std::size_t second =
            first == std::string_view::npos ? first : fullPath.find('\\', first + 1);
        // A hard-disc path needs two separators, one after the disc name and one after the scan
        // root. For example, "D\R\a\b" puts from at "a", so Local becomes "a\b\ZelbrinIndex.html".
        // With fewer separators, from stays npos.
        if (second != std::string_view::npos) from = second + 1;
    } else if (const std::size_t at = fullPath.find(":\\"); at != std::string_view::npos) {
        // For any other disc, the path below starts after the first ":\".
        from = at + 2;
    }
    // Each name as the pages' own links write it; "\\" between them.
    std::string local;
    // When there is no path below, the loop is skipped and Local is the page name alone. Otherwise
    // each name is followed by "\" before the page name.
    if (from != std::string_view::npos)
        for (const std::string& name : platform::text::split(fullPath.substr(from), "\\"))
            local += platform::text::linkName(name) + '\\';
    local += FolderPageName;
    return local;
}

namespace {

// A name as a Name value: as it is, but for the quotation mark that would end
// the value.
std::string nameValue(std::string_view name) {
    return platform::text::replace(name, "\"", "&quot;");
}

}  // namespace

std::string contentsEntry(std::string_view name, std::string_view local, bool firstChild) {
    // The first child opens its parent's sublist, and nodehtml closes it with ListEnd after the
    // last child.
    std::string s = firstChild ? "<UL>" : "";
    s += "<LI><OBJECT type=\"Text/sitemap\"><param name=\"Name\" value=\"";
    s += nameValue(name);
    s += "\"><param name=\"Local\" value=\"";
    s += local;
    s += "\"></OBJECT></LI>";
    return s;
}

std::string indexEntry(std::string_view name, std::string_view local) {
    // Unlike contentsEntry, this entry leaves the LI open and uses the type "Text/sitemap;" with a
    // semicolon.
    std::string s = "<LI><OBJECT type=\"Text/sitemap;\"><param name=\"Name\" value=\"";
    s += nameValue(name);
    s += "\"><param name=\"Local\" value=\"";
    s += local;
    s += "\"></OBJECT>";
    return s;
}

}  // namespace webpages
