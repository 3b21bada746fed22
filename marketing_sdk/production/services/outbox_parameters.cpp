/*
 * Builds the JSON text in place: between calls the buffer holds a complete object, and each typed
 * writer takes off the closing brace, appends one name and value, and puts the brace back. Names
 * and texts share AppendQuoted, which checks UTF-8 as it copies. A name added twice is written
 * twice, since nothing looks for duplicates.
 */
#include "marketing_sdk/production/services/outbox_parameters.h"

#include <charconv>
#include <cmath>
#include <variant>

namespace Orvane::MarketingSDK::Production::Services {
namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s) {
  // Reads s[0] unchecked, so s must not be empty; the loop in AppendQuoted ensures it.
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t length = 0;
  // min is the smallest code point that needs the chosen length: C0 AF decodes to 0x2F, below
  // 0x80, and is refused.
  uint32_t min = 0, code = 0;
  if (b0 < 0x80) return 1;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    code = (code << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

void OutboxParameters::Clear() {
  _text.clear();
  // Both braces must be there, as Open removes the last character without looking.
  _text.append("{}");
}

void OutboxParameters::AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 0x80) {
      const size_t n = Utf8SequenceLength(text);
      if (n == 0) {
        out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that starts no sequence
        // Only one byte is skipped, so a cut sequence yields a replacement per byte and the text
        // after it survives: E2 82 41 becomes two U+FFFD and "A".
        text.remove_prefix(1);
      } else {
        out.append(text.substr(0, n));
        text.remove_prefix(n);
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    text.remove_prefix(1);
  }
  out.push_back('"');
}

void OutboxParameters::Open(std::string_view name) {
  _text.pop_back();  // the closing brace
  // A lone "{" means no entry yet, so no comma: "{}" becomes "{", while {"a":1} becomes {"a":1 and
  // then gets one.
  if (_text.size() > 1) _text.push_back(',');
  AppendQuoted(_text, name);
  _text.push_back(':');
}

OutboxParameters& OutboxParameters::Text(std::string_view name, std::string_view value) {
  Open(name);
  AppendQuoted(_text, value);
  Close();
  return *this;
}

OutboxParameters& OutboxParameters::Integer(std::string_view name, int64_t value) {
  Open(name);
  // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  _text.append(buffer, end);
  Close();
  return *this;
}

// The shortest text that reads back as the same number (a float as a float: 0.1f is "0.1").
template <class F>
void OutboxParameters::AppendNumber(std::string_view name, F value) {
  Open(name);
  // JSON has no spelling for NaN or infinity.
  if (std::isfinite(value)) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _text.append(buffer, end);
  } else {
    _text.append("null");
  }
  Close();
}

OutboxParameters& OutboxParameters::Number(std::string_view name, double value) {
  AppendNumber(name, value);
  return *this;
}

OutboxParameters& OutboxParameters::Number(std::string_view name, float value) {
  AppendNumber(name, value);
  return *this;
}

OutboxParameters& OutboxParameters::Boolean(std::string_view name, bool value) {
  Open(name);
  _text.append(value ? "true" : "false");
  Close();
  return *this;
}

OutboxParameters& OutboxParameters::Value(std::string_view name, const engine::Value& value) {
  // Being local to a member function, the visitor may use the private Open, Close and _text.
  struct Visitor {
    OutboxParameters& self;
    std::string_view name;
    void operator()(std::monostate) const {
      self.Open(name);
      self._text.append("null");
      self.Close();
    }
    void operator()(bool v) const { self.Boolean(name, v); }
    void operator()(int32_t v) const { self.Integer(name, v); }
    void operator()(int64_t v) const { self.Integer(name, v); }
    void operator()(float v) const { self.Number(name, v); }
    void operator()(double v) const { self.Number(name, v); }
    void operator()(const std::string& v) const { self.Text(name, v); }
  };
  std::visit(Visitor{*this, name}, value);
  return *this;
}

}  // namespace Orvane::MarketingSDK::Production::Services
