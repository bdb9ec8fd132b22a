// The stored texts the software tests write and expect: class.ini's lines
// and a record's fields and file text.
#pragma once

#include <string>
#include <vector>

#include "software/record_file.h"
#include "support/crlf_lines.h"

namespace software_test {

using Strings = std::vector<std::string>;

// The text of lines, each ended by CR LF.
inline constexpr auto& lines = testsupport::crlfLines;

// A record's fields with the name, the category and a version.
inline software::RecordValues recordValues(const std::string& name, const std::string& category,
                                           const std::string& version = "1.0") {
    software::RecordValues v{};
    v[software::NameField] = name;
    v[software::CategoryField] = category;
    v[software::VersionField] = version;
    return v;
}

// A record's file text with the name, the category and a version.
inline std::string recordText(const std::string& name, const std::string& category,
                              const std::string& version = "1.0") {
    return software::formatRecordText(recordValues(name, category, version));
}

}  // namespace software_test
