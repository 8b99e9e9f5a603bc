// Test names for parameterised cases whose parameter carries its own `name`, so the names read
// the same in every build instead of gtest's running index.
#pragma once

#include <string>

#include <gtest/gtest.h>

inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };
