// For the tests and benchmarks: a control library loaded and registered as an installation
// registers it, but into a registry store of the run's own, which lasts as long as this object.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/result.h"
#include "platform/com/library.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace com::testing {

class ScratchRegistration {
 public:
  explicit ScratchRegistration(const std::filesystem::path& library,
                               std::string_view prefix = "registry_")
      : folder_(prefix),
        registry_("KIRV_REGISTRY", (folder_.Path() / "registry.ini").string()),
        registered_(Register(library)) {}

  // Whether the library loaded and registered; why not when it did not.
  const base::Status& Registered() const { return registered_; }
  // The run's own folder, which holds the registry store.
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  static base::Status Register(const std::filesystem::path& library) {
    KIRV_ASSIGN_OR_RETURN(const Library* loaded, LoadControlLibrary(library));
    return loaded->RegisterServer();
  }

  win::testing::ScopedTempFolder folder_;
  win::testing::ScopedEnv registry_;
  base::Status registered_;
};

}  // namespace com::testing
