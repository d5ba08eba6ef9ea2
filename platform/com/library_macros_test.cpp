// The library's entry points as the host meets them: whatever a step or a constructor throws ends
// as a result code and a message, never as an exception in the host.
#include "platform/com/library_macros.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/com/dispatch_table.h"

namespace com {
namespace {

struct StepCase {
  const char* name;
  std::function<base::Status()> step;
  HResult code;
  const char* message;
};

TEST(LibraryEntry, ARegistrationStepEndsAsACodeWhateverItThrows) {
  const StepCase cases[] = {
      {"succeeds", [] { return base::Ok(); }, kOk, ""},
      {"fails", [] { return base::Status(base::Error::WithCode(kErrFail, "no store")); }, kErrFail,
       "no store"},
      {"throws a standard exception",
       []() -> base::Status { throw std::runtime_error("disk gone"); }, kErrRegisterClass,
       "disk gone"},
      {"throws an integer", []() -> base::Status { throw 42; }, kErrRegisterClass,
       "an unknown exception"},
      {"throws a text", []() -> base::Status { throw "odd"; }, kErrRegisterClass,
       "an unknown exception"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    HResult code = kOk;
    EXPECT_NO_THROW(code = library_detail::ForEachClass(nullptr, &message, c.step));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(message, c.message);
  }
}

class Refusing : public ControlBase<Refusing> {
 public:
  static constexpr ClassInfo kClass{Clsid::Of("{00000000-0000-0000-0000-0000000000B1}"),
                                    "Refusing"};
  static const DispatchTable<Refusing>& Table() {
    static const DispatchTable<Refusing> table{};
    return table;
  }
  Refusing() { throw 7; }
};

TEST(LibraryEntry, AConstructorThatThrowsAnythingMakesNoInstanceAndSaysSo) {
  base::Result<std::shared_ptr<Control>> made = base::Error::Of("not run");
  EXPECT_NO_THROW(made = library_detail::Factory<Refusing>::Instance().CreateInstance());
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().code, kErrException);
  EXPECT_NE(made.error().message.find("unknown exception"), std::string::npos);
}

}  // namespace
}  // namespace com
