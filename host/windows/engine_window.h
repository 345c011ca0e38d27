#pragma once
// The host's top-level window with the UI engine's view as its content. The engine starts when
// the native window exists, with a view the size of the client area; the window is shown once
// the engine has produced its first frame. Every message is offered to the engine before the
// window handles it. Destroying the window destroys the view controller, which ends the engine.
#include <memory>

#include "host/windows/host_calls.h"
#include "host/windows/project_description.h"
#include "host/windows/win32_window.h"

class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const ProjectDescription& description);
  ~EngineWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool CreateContent() override;
  void DestroyContent() override;

 private:
  struct ControllerDeleter {
    void operator()(VeViewControllerOpaque* controller) const { engineCalls().destroyViewController(controller); }
  };
  using ViewControllerPtr = std::unique_ptr<VeViewControllerOpaque, ControllerDeleter>;

  ProjectDescription projectDescription;
  ViewControllerPtr viewController;
};
