// The text of lines each ended by CR LF, as the program's stored files end
// theirs: crlfLines({"a", "b"}) is "a\r\nb\r\n", and so is crlfLines of a
// vector or any other range of the two lines. A function object, so that a
// test namespace can take it under its own name:
//     inline constexpr auto& lines = testsupport::crlfLines;
#pragma once

#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>

namespace testsupport {

struct CrlfLines {
    std::string operator()(std::initializer_list<std::string_view> lines) const {
        return join(lines);
    }
    template <std::ranges::input_range Lines>
    std::string operator()(const Lines& lines) const {
        return join(lines);
    }

  private:
    template <class Lines>
    static std::string join(const Lines& lines) {
        std::string text;
        for (const auto& line : lines) text.append(std::string_view(line)).append("\r\n");
        return text;
    }
};

inline constexpr CrlfLines crlfLines{};

}  // namespace testsupport
