// The error type of the platform and the "skip on error" mode of commands.
#include "platform/error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

using platform::Error;
using platform::SkipOnError;

TEST(ErrorText, TheNumbersTheProgramShowsHaveTheirDescriptions) {
    const std::pair<int, const char*> cases[] = {
        {5, "无效的过程调用或参数"}, {52, "文件名或文件号错误"}, {53, "文件未找到"},
        {58, "文件已存在"},          {68, "设备不可用"},         {70, "没有权限"},
        {75, "路径/文件访问错误"},   {76, "路径未找到"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(platform::errorText(number), text) << number;
        const Error e(number);
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), text);
    }
}

TEST(SkipOnError, AFailedStepIsSkippedAndItsNumberStaysForTheTestThatFollows) {
    SkipOnError onError;
    std::string done;
    EXPECT_FALSE(onError.step([&] {
        done += "a";
        platform::raise(53);
        done += "never";
    }));
    EXPECT_EQ(done, "a");
    EXPECT_EQ(onError.number(), 53);
    EXPECT_EQ(onError.description(), "文件未找到");

    // The next step that fails replaces the number; one that succeeds clears it.
    EXPECT_FALSE(onError.step([] { throw Error(68, "设备不可用"); }));
    EXPECT_EQ(onError.number(), 68);
    EXPECT_TRUE(onError.step([&] { done += "b"; }));
    EXPECT_EQ(done, "ab");
    EXPECT_EQ(onError.number(), 0);
    EXPECT_EQ(onError.description(), "");
}

// A failed step keeps the error's kind with its number and text, and gives
// the error back whole; a step that succeeds clears the kind too.
TEST(SkipOnError, AFailedStepKeepsTheKindOfItsError) {
    SkipOnError onError;
    EXPECT_FALSE(onError.step([] {
        platform::raise(75, "路径不在允许的文件夹里：C:\\x", platform::ErrorKind::Outside);
    }));
    EXPECT_EQ(onError.kind(), platform::ErrorKind::Outside);
    const Error kept = onError.error();
    EXPECT_EQ(kept.number(), 75);
    EXPECT_EQ(kept.description(), "路径不在允许的文件夹里：C:\\x");
    EXPECT_EQ(kept.kind(), platform::ErrorKind::Outside);
    EXPECT_FALSE(onError.step([] { platform::raise(75); }));
    EXPECT_EQ(onError.kind(), platform::ErrorKind::Plain);
    EXPECT_FALSE(onError.step([] {
        throw Error(75, "有几个文件的名字只是大小写不同，无法确定是哪一个：C:\\a",
                    platform::ErrorKind::AmbiguousName);
    }));
    EXPECT_TRUE(onError.step([] {}));
    EXPECT_EQ(onError.kind(), platform::ErrorKind::Plain);
    EXPECT_EQ(onError.error().number(), 0);
}

// A file that could not be written is told with its path and the reason,
// the path kept as given.
TEST(CannotSave, TellsThePathAndTheReason) {
    EXPECT_EQ(platform::cannotSave("C:\\zelbrin\\a.txt", platform::errorText(61)),
              "不能保存文件: C:\\zelbrin\\a.txt磁盘已满");
    EXPECT_EQ(platform::cannotSave("", ""), "不能保存文件: ");
}

TEST(SkipOnError, OnlyPlatformErrorsAreSkipped) {
    SkipOnError onError;
    EXPECT_THROW(onError.step([] { throw std::logic_error("a fault of the program"); }),
                 std::logic_error);
    EXPECT_EQ(onError.number(), 0);
}

}  // namespace
