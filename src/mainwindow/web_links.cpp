#include "mainwindow/web_links.h"

#include "platform/error.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace weblinks {

std::string helpTopicAddress(std::string_view helpFile, std::string_view topic) {
    std::string native;
    try {
        native = platform::files::toNative(helpFile);
    } catch (const platform::Error&) {
        return std::string(helpFile);
    }
    std::string address = "file://";
    // substr(1) drops the native path's leading slash, so no empty name is split off before the
    // first "/".
    for (const std::string& name : platform::text::split(native.substr(1), "/"))
        address += "/" + platform::text::percentEncode(name);
    return address + "#" + std::string(topic);
}

}  // namespace weblinks
