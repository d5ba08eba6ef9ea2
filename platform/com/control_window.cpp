// Control creation by class id and the control windows of a host.
#include "platform/com/control_window.h"

#include <exception>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/errors.h"
#include "platform/com/library.h"

namespace com {
namespace {

// Runs one of a control's own steps, turning an exception into an error.
template <class F>
auto Guarded(std::string_view step, F&& f) -> decltype(f()) {
  // Exceptions from a control's own code stop here and become kErrException with the step named
  // first, e.g. "loading properties: boom"; the error converts to whatever result type f returns.
  try {
    return f();
  } catch (const std::exception& e) {
    return DispatchError(kErrException, std::string(step) + ": " + e.what());
  } catch (...) {
    return DispatchError(kErrException, std::string(step) + ": unknown exception");
  }
}

}  // namespace

// Stops at the first failure and passes its error on unchanged: registry lookup, library load,
// class object, then the factory's create.
base::Result<std::shared_ptr<Control>> CreateInstance(const Clsid& clsid) {
  auto path = InprocServerPath(clsid);
  if (!path) return path.error();
  auto library = LoadControlLibrary(*path);
  if (!library) return library.error();
  auto factory = (*library)->GetClassObject(clsid);
  if (!factory) return factory.error();
  auto instance = Guarded("creating an instance", [&] { return (*factory)->CreateInstance(); });
  // A factory that returns no instance without failing counts as class not available.
  if (instance && !*instance)
    return DispatchError(kErrClassNotAvailable, "no instance of " + clsid.ToString());
  return instance;
}

base::Result<std::unique_ptr<ControlWindow>> ControlWindow::Create(const Clsid& clsid,
                                                                   const CreateParams& params,
                                                                   const PropertyBag* persisted) {
  auto instance = CreateInstance(clsid);
  if (!instance) return instance.error();
  Control& control = **instance;
  // Persisted properties replace InitProperties, so defaults are set only for a fresh control.
  const base::Status loaded = Guarded("loading properties", [&]() -> base::Status {
    if (persisted) return control.ReadProperties(*persisted);
    control.InitProperties();
    return base::Ok();
  });
  if (!loaded) return loaded.error();
  // The window is created only once properties are in place; on any failure the shared_ptr in
  // `instance` is dropped, releasing the control.
  const base::Status created =
      Guarded("creating the window", [&] { return control.OnCreate(params); });
  if (!created) return created.error();
  return std::unique_ptr<ControlWindow>(new ControlWindow(params, std::move(*instance)));
}

ControlWindow::~ControlWindow() {
  // The site is cleared first, so during OnDestroy the control no longer has the host's site.
  control_->SetSite(nullptr);
  try {
    control_->OnDestroy();
  } catch (...) {
    // A control that fails while going away still goes away.
  }
}

// An exception while writing turns into an error and no bag is returned.
base::Result<PropertyBag> ControlWindow::SaveProperties() const {
  PropertyBag bag;
  const base::Status saved =
      Guarded("saving properties", [&] { return control_->WriteProperties(bag); });
  if (!saved) return saved.error();
  return bag;
}

}  // namespace com
