#pragma once
// A marker for routes whose scrollables show no scrollbar (the hints overlay, which is a
// picture of the screen below, not a place to scroll). The kit's scroll behaviour asks the route
// that encloses a scrollable:
//
//   dynamic_cast<const BarlessRoute*>(ve::ModalRoute::of(context)) != nullptr
//
// and builds no scrollbar when it is one.
namespace vorna_ui {

class BarlessRoute {
 public:
  virtual ~BarlessRoute() = default;

 protected:
  BarlessRoute() = default;
  BarlessRoute(const BarlessRoute&) = default;
  BarlessRoute& operator=(const BarlessRoute&) = default;
};

}  // namespace vorna_ui
