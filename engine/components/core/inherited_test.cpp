// Inherited data rebuilds exactly the elements that read it.
#include "engine/components/core/inherited.h"

#include <gtest/gtest.h>

#include "engine/base/observable_value.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/core/media_data.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/stateless.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace inherited_test {

class Accent : public InheritedComponent {
 public:
  Accent(int value, ComponentRef child) : InheritedComponent(std::move(child)), value(value) {}
  const int value;
  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const Accent&>(old).value != value;
  }
};

// Counts its builds; reads the accent when `reads` is set.
class Leaf : public StatelessComponent {
 public:
  Leaf(bool reads, int* builds, int* seen = nullptr) : reads(reads), builds(builds), seen(seen) {}
  const bool reads;
  int* const builds;
  int* const seen;
  ComponentRef build(BuildContext& context) const override {
    ++*builds;
    if (reads) {
      const Accent* accent = context.dependOn<Accent>();
      if (seen) *seen = accent ? accent->value : -1;
    }
    return make<SizedBox>(1.0, 1.0);
  }
};

// Holds the accent value; its child subtree is built once and kept, as an app's body is.
class AccentHolder : public StatefulComponent {
 public:
  explicit AccentHolder(ComponentRef child) : child(std::move(child)) {}
  const ComponentRef child;
  std::shared_ptr<StateBase> createState() const override;
};
class AccentHolderState : public State<AccentHolder> {
 public:
  int value = 1;

 protected:
  ComponentRef build(BuildContext&) override { return make<Accent>(value, component().child); }
};
std::shared_ptr<StateBase> AccentHolder::createState() const { return std::make_shared<AccentHolderState>(); }

TEST(InheritedData, RebuildsOnlyItsDependents) {
  int readerBuilds = 0, otherBuilds = 0, seen = 0;
  ComponentTester t;
  t.pumpComponent(make<AccentHolder>(make<Column>(std::vector<ComponentRef>{
      make<Leaf>(true, &readerBuilds, &seen), make<Leaf>(false, &otherBuilds)})));
  EXPECT_EQ(seen, 1);
  auto* holder = static_cast<AccentHolderState*>(t.findOne(find::byType<AccentHolder>())->stateBase());

  // A change the provider reports rebuilds the reader only.
  holder->setState([&] { holder->value = 7; });
  t.pump();
  EXPECT_EQ(seen, 7);
  EXPECT_EQ(readerBuilds, 2);
  EXPECT_EQ(otherBuilds, 1);
  // Built: the holder, the provider, the reader and the box the reader made; nothing else.
  EXPECT_EQ(t.lastFrame().builds, 4);

  // The same value again: nothing below the provider rebuilds.
  holder->setState([] {});
  t.pump();
  EXPECT_EQ(readerBuilds, 2);
}

TEST(InheritedData, NearestProviderWinsAndAbsenceIsNull) {
  int builds = 0, seen = 0;
  ComponentTester t;
  t.pumpComponent(make<Accent>(1, make<Accent>(2, make<Leaf>(true, &builds, &seen))));
  EXPECT_EQ(seen, 2);
  t.pumpComponent(make<Leaf>(true, &builds, &seen));
  EXPECT_EQ(seen, -1);
}

// Reads the media data it is given.
class MediaProbe : public StatelessComponent {
 public:
  explicit MediaProbe(MediaData* out) : out(out) {}
  MediaData* const out;
  ComponentRef build(BuildContext& context) const override {
    *out = MediaScope::of(context);
    return make<SizedBox>(1.0, 1.0);
  }
};

TEST(MediaData, ComesFromTheViewAndScopesOverrideIt) {
  MediaData outer, inner;
  ComponentTester t({400, 300}, 2.0);
  auto override24h = [](MediaData d) {
    d.alwaysUse24HourFormat = false;
    return d;
  };
  ViewMetrics m;
  m.physicalSize = {800, 600};
  m.devicePixelRatio = 2.0;
  m.padding = {0, 24, 0, 0};
  m.textScaleFactor = 1.5;
  m.platformBrightness = Brightness::dark;
  m.alwaysUse24HourFormat = true;
  m.disableAnimations = true;
  t.setMetrics(m);
  t.pumpComponent(make<Column>(std::vector<ComponentRef>{
      make<MediaProbe>(&outer),
      make<MediaScope>(override24h(t.binding().mediaData()), make<MediaProbe>(&inner))}));
  EXPECT_EQ(outer.size, Size(400, 300));
  EXPECT_EQ(outer.devicePixelRatio, 2.0);
  EXPECT_EQ(outer.padding, EdgeInsets(0, 24, 0, 0));
  EXPECT_EQ(outer.textScaler.scale(10), 15);
  EXPECT_EQ(outer.platformBrightness, Brightness::dark);
  EXPECT_TRUE(outer.alwaysUse24HourFormat);
  EXPECT_TRUE(outer.disableAnimations);
  EXPECT_FALSE(inner.alwaysUse24HourFormat);
  EXPECT_TRUE(inner.disableAnimations);

  // New metrics reach the readers in the next frame.
  m.physicalSize = {1000, 600};
  t.setMetrics(m);
  EXPECT_EQ(outer.size, Size(500, 300));
}

TEST(ListenableBuilder, RebuildsWhenTheValueChangesAndStopsListeningWhenGone) {
  auto value = std::make_shared<ObservableValue<int>>(1);
  int builds = 0, seen = 0;
  ComponentTester t;
  t.pumpComponent(make<ListenableBuilder>(value, [&](BuildContext&) -> ComponentRef {
    ++builds;
    seen = value->get();
    return make<SizedBox>(1.0, 1.0);
  }));
  value->set(2);
  t.pump();
  EXPECT_EQ(seen, 2);
  value->set(2);  // equal: no notification, no frame
  EXPECT_FALSE(t.loop().frameRequested());
  EXPECT_EQ(builds, 2);

  t.pumpComponent(make<SizedBox>(1.0, 1.0));
  EXPECT_FALSE(value->hasListeners());
}

}  // namespace inherited_test
}  // namespace ve
