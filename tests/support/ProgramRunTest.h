// A whole-program test's fixture: a folder of its own for each test, removed
// after it, and the program's standard error to show when a run fails.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"

class ProgramRunTest : public ::testing::Test {
 protected:
  explicit ProgramRunTest(const std::string& prefix) : dir_(FreshTestFolder(prefix)) {}
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Stderr() const { return ReadTextFile(dir_ / "stderr.txt"); }

  std::filesystem::path dir_;
};
