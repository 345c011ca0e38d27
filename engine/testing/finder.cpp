/*
 * Searches an element tree by running a finder's predicate on the elements in depth-first order,
 * parent before children. The factories only pair a description for failure messages with a
 * predicate that captures its arguments by value, so a finder can outlive them. Nothing is looked
 * up until evaluate() is given a root.
 */
#include "engine/testing/finder.h"

#include "engine/components/basic/text.h"
#include "engine/rendering/render_offstage.h"

namespace ve {

namespace {
bool isOffstage(const Element& e) {
  if (e.component().isExactly<Text>()) return false;
  // A render object element whose own render object is an offstage box.
  auto* self = const_cast<Element&>(e).asRenderObjectElement();
  if (!self) return false;
  auto* box = dynamic_cast<RenderOffstage*>(e.renderObject());
  return box && box->offstage();
}

void walk(Element& e, const Finder& f, std::vector<Element*>& out) {
  if (f.matches(e)) out.push_back(&e);
  // Tested after the match above, so the offstage element itself can still be found; only what
  // lies below it is skipped.
  if (f.skipOffstage && isOffstage(e)) return;
  e.visitChildren([&](Element& child) { walk(child, f, out); });
}
}  // namespace

std::vector<Element*> Finder::evaluate(Element& root) const {
  std::vector<Element*> out;
  walk(root, *this, out);
  return out;
}

namespace find {

Finder text(std::string text) {
  return {"text \"" + text + "\"", [text](const Element& e) {
            return e.component().isExactly<Text>() && e.componentAs<Text>().text == text;
          }};
}

Finder textContaining(std::string part) {
  return {"text containing \"" + part + "\"", [part](const Element& e) {
            return e.component().isExactly<Text>() && e.componentAs<Text>().text.find(part) != std::string::npos;
          }};
}

Finder byKey(Key key) {
  return {"key", [key](const Element& e) { return e.component().key() == key; }};
}

Finder byPredicate(std::string description, std::function<bool(const Element&)> predicate) {
  return {std::move(description), std::move(predicate)};
}

Finder descendant(Finder ancestor, Finder finder) {
  std::string description = finder.description + " under " + ancestor.description;
  return {std::move(description), [ancestor, finder](const Element& e) {
            if (!finder.matches(e)) return false;
            // Starts at the parent, so an element matching both finders isn't its own ancestor.
            // Only the two predicates are used here: the inner finders' skipOffstage has no
            // effect, and the returned finder has the default.
            for (const Element* a = e.parent(); a; a = a->parent())
              if (ancestor.matches(*a)) return true;
            return false;
          }};
}

}  // namespace find
}  // namespace ve
