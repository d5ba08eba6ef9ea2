// A control's hooks into the engine's row loop, set for as long as the pass that runs its rows:
// they capture the control's state, so none may be left behind for a later pass to call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "grading/engine/engine_state.h"

namespace engine {

class KeywordHooks {
 public:
  // Sets the two keyword hooks and, for a control with rows and messages of its own, the two
  // optional ones (see EngineState).
  KeywordHooks(EngineState& engine, std::function<bool(std::string& token)> isCheckKeyword,
               std::function<int16_t(std::string& token)> runCheck,
               std::function<bool(const std::string& token)> handleOwnRow = nullptr,
               std::function<void(RowFault fault)> reportRowFault = nullptr);
  // Clears all four.
  ~KeywordHooks();
  KeywordHooks(const KeywordHooks&) = delete;
  KeywordHooks& operator=(const KeywordHooks&) = delete;

 private:
  EngineState& engine_;
};

}  // namespace engine
