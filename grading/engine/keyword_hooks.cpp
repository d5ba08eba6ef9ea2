// Setting and clearing a pass's hooks.
#include "grading/engine/keyword_hooks.h"

#include <utility>

namespace engine {

KeywordHooks::KeywordHooks(EngineState& engine,
                           std::function<bool(std::string& token)> isCheckKeyword,
                           std::function<int16_t(std::string& token)> runCheck,
                           std::function<bool(const std::string& token)> handleOwnRow,
                           std::function<void(RowFault fault)> reportRowFault)
    : engine_(engine) {
  engine_.IsCheckKeyword = std::move(isCheckKeyword);
  engine_.RunCheck = std::move(runCheck);
  engine_.HandleOwnRow = std::move(handleOwnRow);
  engine_.ReportRowFault = std::move(reportRowFault);
}

KeywordHooks::~KeywordHooks() {
  engine_.IsCheckKeyword = nullptr;
  engine_.RunCheck = nullptr;
  engine_.HandleOwnRow = nullptr;
  engine_.ReportRowFault = nullptr;
}

}  // namespace engine
