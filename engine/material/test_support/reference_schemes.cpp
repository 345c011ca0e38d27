/*
 * Reads colour schemes from JSON in two steps. Parser turns the text into a tree of Value nodes,
 * then entry, scheme, number and hexColor pick the needed members out of that tree. Failure
 * travels upwards as an empty optional, so a caller gets a complete result or nothing. The lookups
 * accept a null Value, which lets a missing member pass through them without a test at each step.
 */
#include "engine/material/test_support/reference_schemes.h"

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace ve::testing_schemes {
namespace {

// Declared early because Value holds a vector of Member while Member holds a Value.
struct Member;

// Just enough JSON: objects, arrays, strings without escapes beyond \" and \\, numbers.
struct Value {
  enum class Kind { string, number, object, array } kind = Kind::string;
  std::string text;
  double number = 0;
  std::vector<Member> members;
  std::vector<Value> items;

  const Value* member(std::string_view key) const;
};

// A named member of an object. Not a std::pair: a pair holding the type that holds it is
// rejected by some compilers as incomplete.
struct Member {
  std::string key;
  Value value;
};

// Returns the first member with this key, so an earlier duplicate wins. The pointer is into this
// Value and lasts only as long as it does. A Value that is not an object has no members and gives
// null.
const Value* Value::member(std::string_view key) const {
  for (const Member& m : members) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::optional<Value> document() {
    auto v = value();
    skipSpace();
    // Anything but white space after the value fails the whole document, as in "{} x".
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
  }
  // Skips white space even when the character does not match, but consumes the character only on a
  // match.
  bool eat(char c) {
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  std::optional<std::string> string() {
    if (!eat('"')) return std::nullopt;
    std::string out;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      // Drops the backslash and takes the next character as it is, so an escaped quote does not
      // end the string.
      if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) ++pos_;
      out += s_[pos_++];
    }
    // The input ended before the closing quote.
    if (pos_ >= s_.size()) return std::nullopt;
    ++pos_;
    return out;
  }

  // Picks the kind from the first character and calls itself for nested values. On failure pos_
  // stays where parsing stopped, so the parser cannot be used to try again.
  std::optional<Value> value() {
    skipSpace();
    if (pos_ >= s_.size()) return std::nullopt;
    Value v;
    const char c = s_[pos_];
    if (c == '"') {
      auto text = string();
      if (!text) return std::nullopt;
      v.text = *text;
      return v;
    }
    if (c == '{') {
      ++pos_;
      v.kind = Value::Kind::object;
      // The empty object is handled here because the loop demands a key. For the same reason a
      // comma before the closing brace fails.
      if (eat('}')) return v;
      do {
        auto key = string();
        if (!key || !eat(':')) return std::nullopt;
        auto member = value();
        if (!member) return std::nullopt;
        v.members.push_back(Member{*key, std::move(*member)});
      } while (eat(','));
      return eat('}') ? std::optional<Value>(std::move(v)) : std::nullopt;
    }
    if (c == '[') {
      ++pos_;
      v.kind = Value::Kind::array;
      if (eat(']')) return v;
      do {
        auto item = value();
        if (!item) return std::nullopt;
        v.items.push_back(std::move(*item));
      } while (eat(','));
      return eat(']') ? std::optional<Value>(std::move(v)) : std::nullopt;
    }
    // Whatever is left must be a number, so true, false and null fail the document even under a
    // key nobody reads.
    v.kind = Value::Kind::number;
    const char* begin = s_.data() + pos_;
    const auto [end, error] = std::from_chars(begin, s_.data() + s_.size(), v.number);
    if (error != std::errc() || end == begin) return std::nullopt;
    pos_ += size_t(end - begin);
    return v;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

std::optional<Color> hexColor(const Value* v) {
  // Ten characters are "0x" and eight hex digits, alpha first.
  if (!v || v->kind != Value::Kind::string || v->text.size() != 10 || v->text.compare(0, 2, "0x") != 0) {
    return std::nullopt;
  }
  uint32_t argb = 0;
  const auto [end, error] = std::from_chars(v->text.data() + 2, v->text.data() + 10, argb, 16);
  // from_chars stops quietly at the first character that is not a hex digit, so the end is checked
  // too: "0xFF00zz11" would otherwise read as 0xFF00.
  if (error != std::errc() || end != v->text.data() + 10) return std::nullopt;
  return Color(argb);
}

std::optional<double> number(const Value* v, std::string_view key) {
  const Value* m = v ? v->member(key) : nullptr;
  if (!m || m->kind != Value::Kind::number) return std::nullopt;
  return m->number;
}

std::optional<ColorScheme> scheme(const Value* v, Brightness brightness) {
  if (!v || v->kind != Value::Kind::object) return std::nullopt;
  ColorScheme s;
  s.brightness = brightness;
  // Relies on the roles being numbered from 0 without gaps. One missing or malformed role rejects
  // the scheme.
  for (size_t i = 0; i < kColorRoleCount; ++i) {
    const auto role = ColorRole(i);
    auto c = hexColor(v->member(colorRoleName(role)));
    if (!c) return std::nullopt;
    s[role] = *c;
  }
  return s;
}

std::optional<ReferenceScheme> entry(const Value& v) {
  auto seed = hexColor(v.member("seed"));
  const Value* hct = v.member("seedHct");
  auto hue = number(hct, "hue"), chroma = number(hct, "chroma"), tone = number(hct, "tone");
  auto light = scheme(v.member("light"), Brightness::light);
  auto dark = scheme(v.member("dark"), Brightness::dark);
  if (!seed || !hue || !chroma || !tone || !light || !dark) return std::nullopt;
  // Only contrastLevel may be absent; it then reads as 0.0.
  return ReferenceScheme{*seed, number(&v, "contrastLevel").value_or(0.0), *hue, *chroma, *tone, *light, *dark};
}

}  // namespace

std::optional<std::vector<ReferenceScheme>> parseSchemeFile(std::string_view json) {
  auto doc = Parser(json).document();
  // list points into doc, so doc has to stay alive through the loop below.
  const Value* list = doc ? doc->member("schemes") : nullptr;
  if (!list || list->kind != Value::Kind::array) return std::nullopt;
  std::vector<ReferenceScheme> out;
  for (const Value& item : list->items) {
    auto e = entry(item);
    // One bad entry discards those already read, while an empty array gives an empty vector.
    if (!e) return std::nullopt;
    out.push_back(*e);
  }
  return out;
}

std::optional<ReferenceScheme> parseSchemeEntry(std::string_view json) {
  auto doc = Parser(json).document();
  return doc ? entry(*doc) : std::nullopt;
}

std::optional<std::string> readFile(const std::string& path) {
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ve::testing_schemes
