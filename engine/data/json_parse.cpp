/*
 * Parses JSON text through nlohmann's event interface, so that deep nesting is refused while the
 * text is being read and not after a deep tree exists. ParseJson feeds the events to a DomBuilder,
 * which grows the tree and ends the parse by returning false. A finished tree is moved to the
 * caller. After a failure, what the builder recorded is turned into a byte offset, then into a
 * line and a column, and the library's message is cut down to its fixed wording.
 */
#include "engine/data/json_parse.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document from the parser's events; refuses a container opened below maxDepth.
class DomBuilder {
 public:
  // A negative maxDepth becomes 0 before the cast, which would otherwise make it a huge limit.
  // With 0, every container is refused and only a plain value can be read.
  DomBuilder(json& root, int maxDepth) : _root(root), _maxDepth(static_cast<size_t>(std::max(maxDepth, 0))) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(json::number_integer_t v) { return Add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
  bool string(json::string_t& v) { return Add(std::move(v)); }
  bool binary(json::binary_t& v) { return Add(json::binary(std::move(v))); }
  bool start_object(size_t) { return Open(json::value_t::object); }
  bool start_array(size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // operator[] creates the member at once, as null, and Place overwrites it when the value's event
  // arrives. Keys of a nested object move _slot on, but by then Open has already put that object
  // in its place.
  bool key(json::string_t& k) {
    _slot = &(*_stack.back())[k];  // a repeated key: the last one wins
    return true;
  }
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
    _errorByte = position;
    _errorId = e.id;
    _errorText = e.what();
    return false;
  }

  bool tooDeep() const { return _tooDeep; }
  size_t errorByte() const { return _errorByte; }
  int errorId() const { return _errorId; }
  const std::string& errorText() const { return _errorText; }

 private:
  // Puts a value where the parse now stands (the root, the end of the open array or the member
  // last named) and returns its address there, which Open needs.
  template <class V>
  json* Place(V&& v) {
    if (_stack.empty()) {
      _root = json(std::forward<V>(v));
      return &_root;
    }
    json& parent = *_stack.back();
    if (parent.is_array()) {
      parent.emplace_back(std::forward<V>(v));
      return &parent.back();
    }
    *_slot = json(std::forward<V>(v));
    return _slot;
  }
  template <class V>
  bool Add(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(json::value_t type) {
    // The stack's size is the depth already open. With maxDepth 2, the brackets of [[1]] find
    // sizes 0 and 1 and pass; a third one inside them would find 2 and be refused.
    if (_stack.size() >= _maxDepth) {
      _tooDeep = true;
      return false;
    }
    // A json made from a value_t is an empty value of that type, so this adds an empty container
    // and makes it the parent of what follows.
    _stack.push_back(Place(type));
    return true;
  }
  bool Close() {
    _stack.pop_back();
    return true;
  }

  json& _root;
  size_t _maxDepth;
  // Open containers, outermost first. The pointers stay valid because only the innermost container
  // gains elements: an array cannot reallocate while one of its children is open.
  std::vector<json*> _stack;
  json* _slot = nullptr;
  // Tells the two failures apart: when Open returns false the parser stops without calling
  // parse_error, so the error fields below stay unset.
  bool _tooDeep = false;
  size_t _errorByte = 0;
  int _errorId = 0;
  std::string _errorText;
};

// Line and column (both from 1) of the byte at offset.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset) {
  // An error at the end of the input may lie past the last byte, so the offset is limited to the
  // text's size.
  offset = std::min(offset, text.size());
  const auto head = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
  const size_t lastBreak = head.rfind('\n');
  return {line, lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak};
}

// The offset of the bracket that opens a container below maxDepth (strings skipped).
size_t TooDeepOffset(std::string_view text, size_t maxDepth) {
  // The builder's events for containers carry no position, so the brackets are counted again from
  // the start. With maxDepth 1, the text [1, [2]] gives 4, the offset of the second bracket.
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character too, so that \" does not end the string and the brackets
      // after it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      depth = depth == 0 ? 0 : depth - 1;
    }
  }
  return text.size();
}

// The parser's message keeps its fixed wording; the characters it last read are cut out.
std::string SafeReason(const DomBuilder& b) {
  // nlohmann reports a number that overflows, such as 1e999, under this id, and its message quotes
  // the number, so the whole message is replaced.
  if (b.errorId() == 406) return "number out of range";
  const std::string& what = b.errorText();
  std::string reason = what;
  // Drops the library's prefix, which ends at the first colon and holds its own position; the
  // caller reports line and column separately.
  if (const size_t colon = what.find(": ");
      what.rfind("[json.exception.parse_error", 0) == 0 && colon != std::string::npos)
    reason = what.substr(colon + 2);
  const size_t lastRead = reason.find("; last read: ");
  if (lastRead == std::string::npos) return reason;
  // What follows the characters read is "; expected <token>", from a fixed list of names.
  static constexpr std::array<std::string_view, 16> kTokens = {"<uninitialized>",
                                                               "true literal",
                                                               "false literal",
                                                               "null literal",
                                                               "string literal",
                                                               "number literal",
                                                               "'['",
                                                               "'{'",
                                                               "']'",
                                                               "'}'",
                                                               "':'",
                                                               "','",
                                                               "<parse error>",
                                                               "end of input",
                                                               "'[', '{', or a literal",
                                                               "unknown token"};
  std::string expected;
  for (const std::string_view token : kTokens) {
    const std::string tail = "; expected " + std::string(token);
    // Compared with the end of the message only, since the characters read may contain "; expected
    // " themselves. The size test keeps the match behind the start of the cut. If no token
    // matches, the reason simply ends at the cut.
    if (reason.size() > lastRead + tail.size() && reason.ends_with(tail)) expected = tail;
  }
  return reason.substr(0, lastRead) + expected;
}

}  // namespace

std::optional<JsonParseError> ParseJson(std::string_view text, json& out, int maxDepth) {
  out = nullptr;
  // The tree grows in a local, so a parse that stops halfway leaves the caller with null and not
  // with a partial document.
  json doc;
  DomBuilder builder(doc, maxDepth);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception&) {
    // The parser reports through parse_error; anything else is a reason without position.
    return JsonParseError{1, 1, "unreadable JSON"};
  }
  if (ok) {
    out = std::move(doc);
    return std::nullopt;
  }
  JsonParseError error;
  size_t offset = 0;
  // Has to be asked first: a refused container leaves errorByte at 0 and the error text empty.
  if (builder.tooDeep()) {
    offset = TooDeepOffset(text, static_cast<size_t>(std::max(maxDepth, 0)));
    error.reason = "nested deeper than " + std::to_string(maxDepth) + " levels";
  } else {
    // The parser's position counts from 1 and points at the character that broke the parse.
    offset = builder.errorByte() == 0 ? 0 : builder.errorByte() - 1;
    error.reason = SafeReason(builder);
  }
  std::tie(error.line, error.column) = LineAndColumn(text, offset);
  return error;
}

}  // namespace engine
