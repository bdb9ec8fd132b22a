/*
 * Sorts local, backslash-separated document paths into pages, pictures, text and notes by
 * extension, and builds the HTML and addresses the page viewer uses: a folder listing, a
 * missing-file page, and a file address for each link on a page. extensionOf is the shared first
 * step of every classifier, so a dot inside a folder name never counts as an extension.
 */
#include "gui/page_text.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/text/text.h"

namespace gui {

namespace {

// The lower-case extension of a path's last name, without its "."; empty when it has none.
std::string extensionOf(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t sep = path.find_last_of("\\/");
    // The dot must come after the last separator: for "C:\a.b\readme" the dot is in a folder name,
    // so the result is empty.
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
    return platform::text::lcase(path.substr(dot + 1));
}

constexpr std::string_view PageHead = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>";

}  // namespace

bool isHtmlPath(std::string_view path) {
    static const std::array<std::string_view, 7> html = {"htm", "html", "shtml", "asp",
                                                         "asa", "php",  "jsp"};
    const std::string ext = extensionOf(path);
    return !ext.empty() && std::find(html.begin(), html.end(), ext) != html.end();
}

DocumentKind documentKind(std::string_view path) {
    if (isHtmlPath(path)) return DocumentKind::Page;
    const std::string ext = extensionOf(path);
    // Pictures are checked before the text list, so a picture extension never falls through to
    // Text.
    if (!pictureMime(path).empty()) return DocumentKind::Picture;
    // The empty entry makes a path with no extension plain text; anything that is not a page, a
    // picture or listed here becomes a Note.
    static const std::array<std::string_view, 20> texts = {
        "",    "txt", "log", "ini", "inf", "nfo", "diz", "css", "xml", "xsl",
        "bat", "js",  "csv", "c",   "h",   "cpp", "me",  "1st", "hhc", "hhk"};
    if (std::find(texts.begin(), texts.end(), ext) != texts.end()) return DocumentKind::Text;
    return DocumentKind::Note;
}

bool scriptMayRead(std::string_view pagePath, std::string_view path) {
    const std::size_t pageSep = pagePath.find_last_of('\\');
    const std::size_t sep = path.find_last_of('\\');
    // Both paths need a backslash, and the folder text before it must match exactly, with case
    // counting; only then may the script read, and only contents and index files.
    if (pageSep == std::string_view::npos || sep == std::string_view::npos ||
        pagePath.substr(0, pageSep) != path.substr(0, sep))
        return false;
    const std::string ext = extensionOf(path);
    return ext == "hhc" || ext == "hhk";
}

std::string pictureMime(std::string_view path) {
    const std::string ext = extensionOf(path);
    if (ext == "gif") return "image/gif";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "png") return "image/png";
    if (ext == "bmp") return "image/bmp";
    if (ext == "ico") return "image/x-icon";
    return {};
}

std::string textMime(std::string_view path) {
    const std::string ext = extensionOf(path);
    if (ext == "css") return "text/css;charset=utf-8";
    if (ext == "js") return "text/javascript;charset=utf-8";
    return "text/plain;charset=utf-8";
}

std::string folderListingPage(std::string_view windowsFolder,
                              const std::vector<ListedEntry>& entries) {
    std::string folder(windowsFolder);
    // The trailing backslash is added once, so "C:\docs" and "C:\docs\" give the same title and
    // heading.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    std::string out = std::string(PageHead) + platform::text::htmlEscape(folder) +
                      "</title></head><body><h3>" + platform::text::htmlEscape(folder) +
                      "</h3><ul>";
    // Pass 0 lists the folders and pass 1 the files, each in the order given; a folder's link ends
    // in "/" and its shown name in a backslash.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ListedEntry& e : entries) {
            if (e.folder != (pass == 0)) continue;
            const std::string shown = e.folder ? e.name + "\\" : e.name;
            out += "<li><a href=\"" + platform::text::linkName(e.name) + (e.folder ? "/" : "") +
                   "\">" + platform::text::htmlEscape(shown) + "</a></li>";
        }
    }
    return out + "</ul></body></html>";
}

std::string missingFilePage(std::string_view windowsPath) {
    const std::string path = platform::text::htmlEscape(windowsPath);
    return std::string(PageHead) + path + "</title></head><body><p>" +
           std::string(MissingFileText) + path + "</p></body></html>";
}

std::string engineAddressPath(std::string_view encodedPath) {
    // Qt's rewrite leaves every "%" followed by "25", and what it rewrote
    // held a "%" that starts no escape.
    std::string unwritten;
    bool rewritten = encodedPath.find('%') != std::string_view::npos;
    // Collapses each "%25" to "%" and skips the "25"; any "%" followed by something else stops the
    // loop and means there was no rewrite. Example: "a%2520b" gives "a%20b".
    for (std::size_t i = 0; rewritten && i < encodedPath.size(); ++i) {
        unwritten += encodedPath[i];
        if (encodedPath[i] != '%') continue;
        rewritten = encodedPath.substr(i + 1, 2) == "25";
        i += 2;
    }
    if (rewritten) {
        rewritten = false;
        // The collapsed text counts as rewritten only if it holds a "%" that starts no escape:
        // "a%20b" has none, so the original "a%2520b" is decoded, while "100%25" collapses to
        // "100%", which qualifies.
        for (std::size_t i = 0; i < unwritten.size() && !rewritten; ++i)
            rewritten = unwritten[i] == '%' && !platform::text::startsEscape(unwritten, i);
    }
    return platform::text::decodeEscapes(rewritten ? std::string_view(unwritten) : encodedPath);
}

std::string linkTarget(std::string_view pagePath, std::string_view href) {
    if (href.empty() || href.front() == '#') return {};
    // A scheme of two or more letters before ":" is an address of its own.
    const std::size_t colon = href.find(':');
    // Requiring at least two characters before the colon keeps a drive letter such as "C:" from
    // being taken for a scheme.
    if (colon != std::string_view::npos && colon >= 2 &&
        std::all_of(href.begin(), href.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return std::string(href);
    // The query and fragment are dropped, so "b.htm#top" and "b.htm?x" both resolve to b.htm.
    std::string_view ref = href.substr(0, href.find_first_of("#?"));
    if (ref.empty()) return {};
    std::string rel = platform::text::decodeEscapes(ref);
    std::replace(rel.begin(), rel.end(), '/', '\\');
    std::string path;
    if (rel.size() >= 2 && rel[1] == ':') {
        path = rel;  // a drive of its own
    } else if (rel.front() == '\\') {
        // A rooted link keeps only the page's first two characters, its drive: page
        // "C:\docs\a.htm" with "/img/b.gif" gives "C:\img\b.gif".
        path = std::string(pagePath.substr(0, std::min<std::size_t>(2, pagePath.size()))) + rel;
    } else {
        // A relative link joins the page's folder, backslash included: "img/b.gif" on
        // "C:\docs\a.htm" gives "C:\docs\img\b.gif"; a page path without a backslash leaves the
        // link as it stands.
        const std::size_t sep = pagePath.find_last_of('\\');
        path = std::string(sep == std::string_view::npos ? std::string_view()
                                                         : pagePath.substr(0, sep + 1)) +
               rel;
    }
    return "file:\\\\" + path;
}

}  // namespace gui
