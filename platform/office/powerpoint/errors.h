// How the presentation model's reads fail. Every read returns a base::Result: a value, or an
// error the caller keeps its previous value on, as the checks do with a failed automation call.
// The codes tell the kinds apart for callers that branch on them; a property that holds more
// than one value over a range is no error (it answers the "mixed" value of constants.h).
#pragma once

#include "platform/office/common/errors.h"

namespace powerpoint {

enum ErrorCode : int {
  kErrNoSuchMember = 1,  // a slide, shape, paragraph or presentation that is not there
  kErrNotAvailable = 2,  // a member the object has not (a group's text frame, a line's media)
  kErrUnreadable = 3,    // the file or one of its parts cannot be read
  kErrBeyondBounds = 4,  // more than the model reads within its bounds: nothing said of the file
};

using office::ErrorWith;
inline constexpr office::ErrorOf<kErrNoSuchMember> NoSuchMember{};
inline constexpr office::ErrorOf<kErrNotAvailable> NotAvailable{};
inline constexpr office::ErrorOf<kErrUnreadable> Unreadable{};

template <class... Pieces>
base::Error BeyondBounds(const Pieces&... pieces) {
  return ErrorWith(kErrBeyondBounds, pieces...);
}

}  // namespace powerpoint
