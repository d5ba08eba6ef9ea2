// What the browser view asks of the window it lies in, beyond what every pane and dialog asks
// (BrowserHost): the navigation hook its pages pass, and the back and forward commands to enable
// as the page's history moves. The main frame is the one host; the view knows it only so.
#pragma once

#include "browsim/core/browser_host.h"
#include "browsim/core/navigation.h"

class ViewHost : public browsim::BrowserHost {
 public:
  // The hook every navigation of the view passes before the engine loads it.
  virtual browsim::NavigationDispatch& Dispatch() = 0;
  // Enables back and forward as the view's history allows.
  virtual void SetNavigationState(bool canBack, bool canForward) = 0;
};
