/*
 * Reads JSON text in two passes, so that a document is built only once its nesting and syntax have
 * passed. Checker goes first as a SAX handler and records the depth and the error that stopped it.
 * JsonText::parse then either turns that record into a message or builds the document, and a
 * Result with an error carries a null document.
 */
#include "platform/engine/JsonText.h"

#include <fmt/format.h>

namespace tv {

namespace {

using json = nlohmann::json;

// A first pass that builds nothing: it measures the nesting and catches every error the
// library can raise while reading (syntax, numbers out of range, bad UTF-8) with its place.
class Checker {
 public:
  explicit Checker(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return enter(); }
  bool key(json::string_t&) { return true; }
  bool end_object() { return leave(); }
  bool start_array(std::size_t) { return enter(); }
  bool end_array() { return leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // The library's position counts from 1 while lineAndColumn takes an index from 0, so position
    // 5 becomes offset 4.
    errorAt_ = position == 0 ? 0 : position - 1;
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (const size_t cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
    // The library's own place is cut because parse puts one in front. A number overflow message
    // lacks this second prefix and keeps its text whole.
    if (const size_t cut = what.find(": "); what.rfind("parse error", 0) == 0 && cut != what.npos)
      what = what.substr(cut + 2);
    error_ = std::move(what);
    return false;
  }

  const std::string& error() const { return error_; }
  size_t errorAt() const { return errorAt_; }
  bool tooDeep() const { return tooDeep_; }

 private:
  // Returning false makes the library stop reading, so with a limit of 160 the 161st level ends
  // the pass.
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::string error_;
  size_t errorAt_ = 0;
};

}  // namespace

std::string JsonText::lineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

JsonText::Result JsonText::parse(std::string_view text, bool allowComments, int maxDepth) {
  Result r;
  Checker check(maxDepth);
  const bool read = json::sax_parse(text, &check, json::input_format_t::json, true, allowComments);
  // Tested before the read result, since stopping for depth also makes sax_parse return false but
  // leaves no error text.
  if (check.tooDeep()) {
    r.error = fmt::format("nested more than {} levels deep", maxDepth);
  } else if (!read) {
    r.error = fmt::format("{}: {}", lineAndColumn(text, check.errorAt()),
                          check.error().empty() ? "not valid JSON" : check.error());
  } else {
    r.doc = json::parse(text, nullptr, false, allowComments);
    if (r.doc.is_discarded()) r.error = "not valid JSON";
  }
  if (!r.ok()) r.doc = json();
  return r;
}

}  // namespace tv
