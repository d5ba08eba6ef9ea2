// Tests only: a demo installation of the suite's own, copied from the one CTest builds once per
// test run with make_demo.sh (the test demo_installation_setup, into KIRV_DEMO_INSTALLATION), so
// that what one test writes into it is seen by no other.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win/testing/test_folder.h"

class DemoInstallation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = win::testing::MakeTempFolder("demo_");
    problem_ = CopyInstallation(KIRV_DEMO_INSTALLATION, root_ / "install");
  }
  static void TearDownTestSuite() { win::testing::RemoveTempFolder(root_); }
  void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }
  static std::filesystem::path Install() { return root_ / "install"; }
  // A folder of the suite's own beside the installation.
  static std::filesystem::path Scratch() { return root_; }

  static inline std::filesystem::path root_;
  static inline std::string problem_;  // why there is no installation; empty when there is one

 private:
  // The programs and control libraries are never written by a test: they are linked rather than
  // copied, which spares copying the largest files of the installation for every test.
  static bool Shared(const std::filesystem::path& relative) {
    const std::string name = relative.generic_string();
    return name == "kirv" || name == "browsim" || name == "regsvr32" ||
           (relative.parent_path() == "Ocx" && relative.extension() == ".ocx");
  }

  // Copies `from` into `to`; what went wrong, or empty.
  static std::string CopyInstallation(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(from / "KIRV.ini"))
      return "no demo installation in " + from.string() +
             "; CTest builds it first (ctest -R demo_installation_setup)";
    std::error_code error;
    fs::create_directories(to, error);
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
         it.increment(error)) {
      const fs::path relative = it->path().lexically_relative(from);
      const fs::path target = to / relative;
      if (it->is_symlink()) {
        fs::copy_symlink(it->path(), target, error);
      } else if (it->is_directory()) {
        fs::create_directories(target, error);
      } else {
        if (Shared(relative)) fs::create_hard_link(it->path(), target, error);
        if (!Shared(relative) || error) {
          error.clear();
          fs::copy_file(it->path(), target, error);
        }
      }
      if (error) return "cannot copy " + it->path().string() + ": " + error.message();
    }
    if (error) return "cannot read " + from.string() + ": " + error.message();
    return {};
  }
};
