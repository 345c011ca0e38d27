#ifndef VORNA_ENGINE_METHOD_CODEC_H_
#define VORNA_ENGINE_METHOD_CODEC_H_
// A tiny codec for method calls over message channels, shared by the program and native
// plugins (header-only, so a plugin needs nothing from the engine library to use it).
//
// Call:   u32 name length, name bytes, u32 argument count, then per argument u32 length, bytes.
// Result: u8 0, u8 has-value, [u32 length, value bytes]          success
//         u8 1, u32 length, code bytes, u32 length, message bytes  error
// Lengths are little-endian. Decoding checks every length against the bytes that are left and
// rejects trailing bytes: malformed input gives none, never a read past the end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ve {

struct MethodCall {
  std::string method;
  std::vector<std::string> arguments;
  bool operator==(const MethodCall&) const = default;
};

struct MethodResult {
  bool success = true;
  std::optional<std::string> value;  // success only; none for "no value"
  std::string errorCode;             // error only
  std::string errorMessage;          // error only
  bool operator==(const MethodResult&) const = default;

  static MethodResult ok(std::optional<std::string> v = std::nullopt) { return {true, std::move(v), {}, {}}; }
  static MethodResult error(std::string code, std::string message) {
    return {false, std::nullopt, std::move(code), std::move(message)};
  }
};

namespace codec_detail {

inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void putString(std::vector<uint8_t>& out, const std::string& s) {
  putU32(out, uint32_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), left_(data ? size : 0) {}
  bool u8(uint8_t& v) {
    if (left_ < 1) return false;
    v = *data_++;
    --left_;
    return true;
  }
  bool u32(uint32_t& v) {
    if (left_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(data_[i]) << (8 * i);
    data_ += 4;
    left_ -= 4;
    return true;
  }
  bool string(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || n > left_) return false;
    s.assign(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    left_ -= n;
    return true;
  }
  size_t left() const { return left_; }

 private:
  const uint8_t* data_;
  size_t left_;
};

}  // namespace codec_detail

inline std::vector<uint8_t> encodeMethodCall(const MethodCall& call) {
  std::vector<uint8_t> out;
  codec_detail::putString(out, call.method);
  codec_detail::putU32(out, uint32_t(call.arguments.size()));
  for (const std::string& a : call.arguments) codec_detail::putString(out, a);
  return out;
}

inline std::optional<MethodCall> decodeMethodCall(const uint8_t* data, size_t size) {
  codec_detail::Reader r(data, size);
  MethodCall call;
  uint32_t count = 0;
  if (!r.string(call.method) || !r.u32(count)) return std::nullopt;
  // Each argument needs at least its 4-byte length: a count beyond that is a lie.
  if (count > r.left() / 4) return std::nullopt;
  call.arguments.resize(count);
  for (std::string& a : call.arguments)
    if (!r.string(a)) return std::nullopt;
  if (r.left() != 0) return std::nullopt;
  return call;
}
inline std::optional<MethodCall> decodeMethodCall(const std::vector<uint8_t>& bytes) {
  return decodeMethodCall(bytes.data(), bytes.size());
}

inline std::vector<uint8_t> encodeMethodResult(const MethodResult& result) {
  std::vector<uint8_t> out;
  if (result.success) {
    out.push_back(0);
    out.push_back(result.value ? 1 : 0);
    if (result.value) codec_detail::putString(out, *result.value);
  } else {
    out.push_back(1);
    codec_detail::putString(out, result.errorCode);
    codec_detail::putString(out, result.errorMessage);
  }
  return out;
}

inline std::optional<MethodResult> decodeMethodResult(const uint8_t* data, size_t size) {
  codec_detail::Reader r(data, size);
  uint8_t status = 0;
  if (!r.u8(status)) return std::nullopt;
  MethodResult result;
  if (status == 0) {
    uint8_t hasValue = 0;
    if (!r.u8(hasValue) || hasValue > 1) return std::nullopt;
    if (hasValue) {
      std::string v;
      if (!r.string(v)) return std::nullopt;
      result.value = std::move(v);
    }
  } else if (status == 1) {
    result.success = false;
    if (!r.string(result.errorCode) || !r.string(result.errorMessage)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (r.left() != 0) return std::nullopt;
  return result;
}
inline std::optional<MethodResult> decodeMethodResult(const std::vector<uint8_t>& bytes) {
  return decodeMethodResult(bytes.data(), bytes.size());
}

}  // namespace ve

#endif  // VORNA_ENGINE_METHOD_CODEC_H_
