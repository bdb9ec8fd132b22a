// The program folder of the software commands' plan tests
// (support/plan_folder.h), with class.ini and record files written and read
// through the formats.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text/text.h"
#include "software/class_file.h"
#include "software/record_file.h"
#include "software/record_texts.h"
#include "support/plan_folder.h"

namespace software_test {

inline constexpr std::string_view Folder = testsupport::PlanProgramFolder;

// A record's file as the formats store it (code page 936).
inline std::string storedRecord(const software::RecordValues& values) {
    return platform::text::toCp936(software::formatRecordText(values));
}

class PlanFixture : public testsupport::PlanFolderTest {
  protected:
    PlanFixture() : PlanFolderTest("CD") {}

    static std::filesystem::path recordNative(const std::string& name) {
        return native(programFile("software\\" + name + ".txt"));
    }

    static void writeClass(const std::string& text) { software::writeClassText(Folder, text); }
    static std::string classText() { return software::readClassText(Folder); }
    static void writeRecord(const software::RecordValues& values) {
        software::writeRecordFile(Folder, values[software::NameField], values);
    }
    static std::string recordBytes(const std::string& name) {
        return testsupport::readBytes(recordNative(name));
    }
};

}  // namespace software_test
