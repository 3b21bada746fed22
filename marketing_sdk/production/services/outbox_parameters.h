#pragma once
// The parameters of one outbox row as the text of a JSON object, names in the order they were
// added and values typed (integers, numbers, texts, true/false). Texts are escaped, with invalid
// UTF-8 replaced by U+FFFD, so the row always reads back as JSON. Reuses its storage: once warm,
// writing a row allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace Orvane::MarketingSDK::Production::Services {

class OutboxParameters {
 public:
  OutboxParameters() { Clear(); }

  // Back to "{}", keeping the storage.
  void Clear();
  OutboxParameters& Text(std::string_view name, std::string_view value);
  OutboxParameters& Integer(std::string_view name, int64_t value);
  // A value that is not finite is written as null.
  OutboxParameters& Number(std::string_view name, double value);
  OutboxParameters& Number(std::string_view name, float value);
  OutboxParameters& Boolean(std::string_view name, bool value);
  // By the value's type: none as null, whole numbers as integers, floats as numbers.
  OutboxParameters& Value(std::string_view name, const engine::Value& value);

  // The JSON object's text.
  const std::string& json() const { return _text; }
  bool empty() const { return _text.size() == 2; }

  // Appends text as a JSON string literal (quoted and escaped).
  static void AppendQuoted(std::string& out, std::string_view text);

 private:
  void Open(std::string_view name);
  void Close() { _text.push_back('}'); }
  template <class F>
  void AppendNumber(std::string_view name, F value);

  std::string _text;
};

}  // namespace Orvane::MarketingSDK::Production::Services
