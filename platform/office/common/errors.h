// The errors the object models' reads and actions fail with: a readable message and the model's
// own number for the kind of refusal, so a caller can tell the kinds apart. Each model names its
// kinds once (`inline constexpr office::ErrorOf<kErrNoSuchMember> NoSuchMember{};`).
#pragma once

#include "platform/base/result.h"

namespace office {

// An error whose message joins the pieces as a stream would print them, with the code given.
template <class... Pieces>
base::Error ErrorWith(int code, const Pieces&... pieces) {
  base::Error e = base::Error::Of(pieces...);
  e.code = code;
  return e;
}

// Makes the errors of one kind: `NoSuchMember("no slide ", index)`.
template <int Code>
struct ErrorOf {
  template <class... Pieces>
  base::Error operator()(const Pieces&... pieces) const {
    return ErrorWith(Code, pieces...);
  }
};

}  // namespace office
