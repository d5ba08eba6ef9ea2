// What the browser writes where the candidate chose (a saved page, a download) is written in
// full before it takes the place chosen: the engine writes into a hidden folder beside the
// target, and only once it has finished is what it wrote moved into place. A write that fails
// leaves nothing half-written there; its reason reads in Chinese.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/result.h"

class StagedSave {
 public:
  // Makes the staging folder beside `target` (a host path) and tries the target's name in it, so
  // a name or folder the file system refuses fails here, before anything is written. The error's
  // code is the errno.
  static base::Result<StagedSave> Begin(const std::filesystem::path& target);
  // The staged save a file in a staging folder belongs to; none for any other file.
  static std::optional<StagedSave> Of(const std::filesystem::path& stagedFile);

  // Where the engine is to write the target.
  std::filesystem::path StagedFile() const { return staging_ / target_.filename(); }
  const std::filesystem::path& Target() const { return target_; }

  // Moves everything the engine wrote (the file, and a page's folder of pictures) into the
  // target's folder, replacing what is there under those names, and removes the staging folder.
  base::Status Finish() const;
  // Removes the staging folder and what it holds.
  void Abandon() const;

 private:
  StagedSave(std::filesystem::path target, std::filesystem::path staging)
      : target_(std::move(target)), staging_(std::move(staging)) {}

  std::filesystem::path target_;
  std::filesystem::path staging_;
};

// Why a write failed, in the candidate's words, from its errno.
std::string WriteFailureReason(int error);
