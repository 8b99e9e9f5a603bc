// A folder of the running test's own under the temporary directory, for tests that write files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

// temp/<prefix>-<process>-<suite>-<test>, one folder even for a parameterised case, whose names
// hold "/". Creates nothing.
inline std::filesystem::path testScratchDirectory(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                       "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}
