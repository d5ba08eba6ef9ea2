// What makes a control library: after its classes (written as in dispatch_table.h), one line
//
//   KIRV_COM_LIBRARY(docmark)                 // or several: KIRV_COM_LIBRARY(CHopmarkCtrl, Other)
//
// defines the three entry points of library_entry.h for those classes: registering records each
// class against the library's path, unregistering removes them, and the class object of each makes
// instances with std::make_shared. Each first refuses a host of another version of library_entry.h.
// Build the library with kirv_add_control (cmake/KirvHelpers.cmake).
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/library_entry.h"

// The version of the host's services the entry points are built for: this tree's, unless a test
// builds a library for another.
#ifndef KIRV_COM_LIBRARY_HOST_VERSION
#define KIRV_COM_LIBRARY_HOST_VERSION ::com::kHostServicesVersion
#endif

namespace com::library_detail {

template <class C>
class Factory final : public ClassObject {
 public:
  base::Result<std::shared_ptr<Control>> CreateInstance() override {
    try {
      return std::shared_ptr<Control>(std::make_shared<C>());
    } catch (const std::exception& e) {
      return DispatchError(kErrException, std::string("creating an instance: ") + e.what());
    } catch (...) {
      return DispatchError(kErrException, "creating an instance: an unknown exception");
    }
  }
  static Factory& Instance() {
    static Factory factory;
    return factory;
  }
};

// Runs a registration step for each class; the first failure ends it with its code and message.
// Nothing thrown inside, of whatever type, crosses into the host.
inline HResult Thrown(std::string* message, const char* what) noexcept {
  try {
    if (message) *message = what;
  } catch (...) {
    // No memory even for the message: the code alone says it failed.
  }
  return kErrRegisterClass;
}

template <class Step>
HResult ForEachClass(const HostServices* host, std::string* message, Step step,
                     uint32_t version = kHostServicesVersion) {
  try {
    if (HResult refused = CheckHostServices(host, version, message); Failed(refused))
      return refused;
    AdoptHostServices(host);
    if (base::Status s = step(); !s) {
      if (message) *message = s.error().message;
      return ResultCodeOf(s.error());
    }
    return kOk;
  } catch (const std::exception& e) {
    return Thrown(message, e.what());
  } catch (...) {
    return Thrown(message, "an unknown exception");
  }
}

template <class... C>
HResult RegisterAll(const HostServices* host, const char* path, std::string* message,
                    uint32_t version) {
  return ForEachClass(
      host, message,
      [&] {
        base::Status s = base::Ok();
        auto one = [&](const ClassInfo& info) {
          if (s) s = RegisterClassRecord(info, path);
        };
        (one(C::kClass), ...);
        return s;
      },
      version);
}

template <class... C>
HResult UnregisterAll(const HostServices* host, const char* path, std::string* message,
                      uint32_t version) {
  (void)path;
  return ForEachClass(
      host, message,
      [&] {
        base::Status s = base::Ok();
        auto one = [&](const ClassInfo& info) {
          if (s) s = UnregisterClassRecord(info);
        };
        (one(C::kClass), ...);
        return s;
      },
      version);
}

template <class... C>
HResult ClassObjectOf(const HostServices* host, const Clsid* clsid, ClassObject** out,
                      uint32_t version) {
  if (!out || !clsid) return kErrInvalidArg;
  *out = nullptr;
  try {
    if (HResult refused = CheckHostServices(host, version, nullptr); Failed(refused))
      return refused;
    AdoptHostServices(host);
    (void)((C::kClass.clsid == *clsid ? (*out = &Factory<C>::Instance(), true) : false) || ...);
  } catch (...) {
    *out = nullptr;
    return kErrFail;
  }
  return *out ? kOk : kErrClassNotAvailable;
}

}  // namespace com::library_detail

#define KIRV_COM_LIBRARY(...)                                                              \
  extern "C" __attribute__((visibility("default"))) com::HResult KirvComRegisterServer(    \
      const com::HostServices* host, const char* path, std::string* message) {             \
    return com::library_detail::RegisterAll<__VA_ARGS__>(host, path, message,              \
                                                         KIRV_COM_LIBRARY_HOST_VERSION);   \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) com::HResult KirvComUnregisterServer(  \
      const com::HostServices* host, const char* path, std::string* message) {             \
    return com::library_detail::UnregisterAll<__VA_ARGS__>(host, path, message,            \
                                                           KIRV_COM_LIBRARY_HOST_VERSION); \
  }                                                                                        \
  extern "C" __attribute__((visibility("default"))) com::HResult KirvComGetClassObject(    \
      const com::HostServices* host, const com::Clsid* clsid, com::ClassObject** out) {    \
    return com::library_detail::ClassObjectOf<__VA_ARGS__>(host, clsid, out,               \
                                                           KIRV_COM_LIBRARY_HOST_VERSION); \
  }
