/*
 * Builds unique names from the process id and the running test.
 */
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

std::filesystem::path TestTempPath(const std::string& prefix, const std::string& suffix) {
  std::string name = prefix + "-" + std::to_string(::getpid());
  // Null when no test is running; the name then ends at the process id.
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised names hold slashes
  }
  return std::filesystem::temp_directory_path() / (name + suffix);
}
