// The services a host shares with the libraries it loads.
#include "platform/com/library_entry.h"

#include <atomic>
#include <mutex>

#include "platform/win/registry.h"

namespace com {
namespace {

// The clipboard this process names as a host.
std::atomic<ClipboardTextFn> ownClipboard{nullptr};

// What a host hands on: asked at each call, so that a host may name its clipboard, or another,
// after a library has taken its services.
bool PutOnOwnClipboard(const char* utf8, size_t size) {
  const ClipboardTextFn setText = ownClipboard.load();
  return setText && setText(utf8, size);
}

// What the controls of this copy use: the own clipboard, or in a library the host's.
std::atomic<ClipboardTextFn> usedClipboard{&PutOnOwnClipboard};

int ShowThroughSink(const win::MessageBoxRequest& request) {
  return win::MessageBox(request.text, request.caption, request.flags);
}

}  // namespace

HResult CheckHostServices(const HostServices* host, uint32_t version, std::string* message) {
  if (!host) return kOk;
  std::string why;
  if (host->version != version)
    why = "the library serves hosts of version " + std::to_string(version) +
          " of the control boundary, the host is of version " + std::to_string(host->version);
  else if (host->size != sizeof(HostServices))
    why = "the host's services are " + std::to_string(host->size) + " bytes, the library's " +
          std::to_string(sizeof(HostServices));
  else
    return kOk;
  if (message) *message = why;
  return kErrHostVersion;
}

const HostServices& ThisHostServices() {
  // The store file is read at every call: a test may point the store elsewhere at any time.
  static thread_local std::string registryFile;
  static thread_local HostServices services;
  registryFile = win::RegistryFile().string();
  services.messageBox = &ShowThroughSink;
  services.registryFile = registryFile.c_str();
  services.setClipboardText = &PutOnOwnClipboard;
  return services;
}

void AdoptHostServices(const HostServices* host) {
  // The same function means the same copy of the platform layers: nothing to route.
  if (!host || host->messageBox == &ShowThroughSink) return;
  static std::mutex mutex;
  static int (*adopted)(const win::MessageBoxRequest&) = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (host->messageBox && host->messageBox != adopted) {
    adopted = host->messageBox;
    win::SetMessageSink([show = adopted](const win::MessageBoxRequest& r) { return show(r); });
  }
  if (host->registryFile && *host->registryFile) win::SetRegistryFile(host->registryFile);
  usedClipboard.store(host->setClipboardText);
}

void SetHostClipboard(ClipboardTextFn setText) {
  ownClipboard.store(setText);
}

bool PutOnHostClipboard(std::string_view text) {
  const ClipboardTextFn setText = usedClipboard.load();
  return setText && setText(text.data(), text.size());
}

}  // namespace com
