/*
 * Formats the failure lines of a copy run and the box shown at its end. failedWrite and failedRead
 * keep a confined-layer refusal's own text and wrap any other error with the path. failureList
 * joins the lines.
 */
#include "copies/copy_failures.h"

#include "platform/error.h"
#include "platform/files/confined.h"

namespace copies {

std::string failedWrite(std::string_view path, const platform::Error& e) {
    if (platform::files::isRefusal(e)) return e.description();
    return platform::cannotSave(path, e.description());
}

std::string failedRead(std::string_view path, const platform::Error& e) {
    if (platform::files::isRefusal(e)) return e.description();
    return platform::cannotRead(path, e.description());
}

std::string sameNameNotCopied(std::string_view path) {
    return "已经拷贝了同名的文件，没有再拷贝：" + std::string(path);
}

std::string failureList(const std::vector<std::string>& lines) {
    std::string message;
    // Example: 25 lines show the first 20, joined by CR LF, followed by the count line naming 25.
    for (std::size_t i = 0; i < lines.size() && i < FailuresShown; ++i) {
        if (i > 0) message += "\r\n";
        message += lines[i];
    }
    if (lines.size() > FailuresShown)
        message += "\r\n……共" + std::to_string(lines.size()) + "个文件没有拷贝。";
    return message;
}

}  // namespace copies
