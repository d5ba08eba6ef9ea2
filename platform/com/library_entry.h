// The entry points every control library exports, by these names, as plain C functions:
//
//   KirvComRegisterServer(host, libraryPath, message)    records the library's classes
//   KirvComUnregisterServer(host, libraryPath, message)  removes them
//   KirvComGetClassObject(host, clsid, out)              the class object of one class
//
// Each returns a result code (errors.h); a failed register or unregister may say why in
// `message`. `host` carries what the loading process shares with the library: a library links its
// own copies of the platform layers, so without it the library's message boxes, registry writes
// and clipboard would not be the host's. The record starts with its version and size, which
// every entry point checks before it reads anything else: a library refuses a host of another
// version (kErrHostVersion), whose record it would misread. A library does not write these by
// hand: see KIRV_COM_LIBRARY in library_macros.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/clsid.h"
#include "platform/com/control.h"
#include "platform/com/errors.h"
#include "platform/win/message_box.h"

namespace com {

// Puts UTF-8 text on the host's clipboard; false when it could not.
using ClipboardTextFn = bool (*)(const char* utf8, size_t size);

// Raised whenever HostServices or the way its functions are called changes.
inline constexpr uint32_t kHostServicesVersion = 1;

struct HostServices {
  // First and never moved, so that a library of any version can read them.
  uint32_t version = kHostServicesVersion;
  uint32_t size = sizeof(HostServices);
  // Shows a message box the way the host shows its own (its current sink).
  int (*messageBox)(const win::MessageBoxRequest& request) = nullptr;
  // The registry store file the host uses.
  const char* registryFile = nullptr;
  // Puts text on the host's clipboard (false while the host names none); null from a host that
  // has no way to give one.
  ClipboardTextFn setClipboardText = nullptr;
};

using RegisterServerFn = HResult (*)(const HostServices* host, const char* libraryPath,
                                     std::string* message);
using GetClassObjectFn = HResult (*)(const HostServices* host, const Clsid* clsid,
                                     ClassObject** out);

inline constexpr char kRegisterServerEntry[] = "KirvComRegisterServer";
inline constexpr char kUnregisterServerEntry[] = "KirvComUnregisterServer";
inline constexpr char kGetClassObjectEntry[] = "KirvComGetClassObject";

// Inside a library built for `version`: kOk for a host it can serve (or none), else
// kErrHostVersion with the reason in `message` when one is given.
HResult CheckHostServices(const HostServices* host, uint32_t version, std::string* message);

// The services of this process, for the libraries it loads.
const HostServices& ThisHostServices();

// Inside a library: routes its message boxes to the host, points its registry store at the
// host's and takes the host's clipboard. Called by every entry point; does nothing when `host` is
// this library's own.
void AdoptHostServices(const HostServices* host);

// In a host: the clipboard it gives the libraries it loads (none until it names one; null takes
// it back). The controls of this process reach it the same way.
void SetHostClipboard(ClipboardTextFn setText);

// In a control: puts `text` on the clipboard of the host that loaded it; false when that host
// gives none or the host could not.
bool PutOnHostClipboard(std::string_view text);

}  // namespace com
