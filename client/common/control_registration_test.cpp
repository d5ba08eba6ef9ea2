// The client's start-up registration of its control folder against the real registration tool
// and a library of stand-in grading controls: once it has run, a control is found by class id.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "client/common/system_utils.h"
#include "controls/ping_net.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ControlRegistration, StartUpRegistrationOfTheControlFolderMakesTheControlsAvailable) {
  // "regsvr32 /s <name>" for each library of the control folder, started and not waited for;
  // here the tool is found on PATH, as in the demo installation beside the client.
  win::testing::TestFolder t;
  fs::create_directories(t.Root() / "Ocx");
  fs::copy_file(KIRV_FAKE_GRADING_CONTROLS, t.Root() / "Ocx" / "grading.ocx");
  win::testing::ScopedEnv registry("KIRV_REGISTRY", (t.Root() / "registry.ini").string());
  {
    win::testing::ScopedEnv path(
        "PATH", fs::path(KIRV_REGSVR32).parent_path().string() + ":" + std::getenv("PATH"));
    RegisterControls("*.ocx", t.Win("Ocx"));
  }
  // The tool runs on its own: give it time on a loaded machine.
  PingNet net;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!net.Create("", 0, com::Rect{}, nullptr, 115) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(net.IsCreated()) << net.LastError();
  ASSERT_TRUE(net.Go());
  EXPECT_EQ(*net.GetScore(), 66.5);
}

}  // namespace
