#pragma once
// Readable names for the cases of parameterized tests, in gtest's output and in
// CTest's list alike: a name made from a text keeps its letters and digits and turns
// every other run of characters into one '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace vm::test {

inline std::string CaseName(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    return text.empty() ? "empty" : name;
}

// Names each case after how its parameter prints (give the parameter a PrintTo).
struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const
    {
        return CaseName(::testing::PrintToString(info.param));
    }
};

} // namespace vm::test
