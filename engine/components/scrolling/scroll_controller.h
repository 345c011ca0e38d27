#pragma once
// Reaches the positions of the scrollables it is given to. A controller may serve several
// scrollables at once; it keeps their positions in the order they were attached, and its
// listeners hear every change of pixels of any of them.
//
// It only refers to positions: each is owned by its scrollable, and one that is destroyed
// drops out of positions() by itself. Detaching an unknown position does nothing; attaching
// one twice keeps the first place. After dispose() it holds nothing and attaches nothing.
// Controllers are shared (std::shared_ptr) between the code that makes them and the
// components that use them.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/components/scrolling/scroll_position.h"

namespace ve {

class ScrollController final : public ChangeNotifier {
 public:
  explicit ScrollController(double initialScrollOffset = 0, std::string debugLabel = {});
  ~ScrollController() override;
  ScrollController(const ScrollController&) = delete;
  ScrollController& operator=(const ScrollController&) = delete;

  // Where positions made for this controller start.
  double initialScrollOffset() const { return initialScrollOffset_; }
  const std::string& debugLabel() const { return debugLabel_; }

  // The positions attached now, in attach order.
  std::vector<std::shared_ptr<ScrollPosition>> positions() const;
  bool hasClients() const { return !positions().empty(); }
  bool contains(const ScrollPosition& position) const;
  // The one position; a programming error unless exactly one is attached.
  ScrollPosition& position() const;
  // The pixels of the one position.
  double offset() const { return position().pixels(); }

  void attach(const std::shared_ptr<ScrollPosition>& position);
  void detach(const ScrollPosition& position);
  // Detaches everything and refuses new positions.
  void dispose();
  bool disposed() const { return disposed_; }

  // On every attached position.
  void jumpTo(double value);
  void animateTo(double value, Duration duration = std::chrono::milliseconds(200), const Curve& curve = curves::standard());

 private:
  struct Attached {
    std::weak_ptr<ScrollPosition> position;
    ListenerId listener = 0;
  };
  void prune() const;

  double initialScrollOffset_;
  std::string debugLabel_;
  mutable std::vector<Attached> attached_;
  bool disposed_ = false;
};

}  // namespace ve
