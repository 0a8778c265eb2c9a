/*
 * Feed scans the text byte by byte as a state machine whose state lasts across calls, so a piece
 * may end anywhere, even inside a string. Outside the seeds each byte goes to the rest while
 * strings, depth and a top-level "seeds" key with its colon are tracked. Inside the seeds array
 * bytes gather into the current range, which Range hands on at each top-level comma and at the
 * closing bracket.
 */
#include "SummarySplitter.h"

#include <utility>

namespace talvira {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

SummarySplitter::SummarySplitter(std::function<void(const QByteArray& range)> range)
    : range_(std::move(range)) {}

qsizetype SummarySplitter::TextOffset(qsizetype restOffset) const {
  // Offsets past the cut are moved forward by the bytes cut out.
  return cutAt_ >= 0 && restOffset > cutAt_ ? restOffset + cutLength_ : restOffset;
}

void SummarySplitter::Range() {
  range_(current_);
  current_.clear();
}

void SummarySplitter::Feed(const QByteArray& piece) {
  for (const char c : piece) {
    ++read_;
    if (state_ == State::InSeeds) {
      // Strings are copied as they are, so commas and brackets inside them split nothing.
      if (inString_) {
        current_.append(c);
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else if (c == '"') {
          inString_ = false;
        }
        continue;
      }
      if (rangeDepth_ == 0 && c == ',') {
        Range();
        afterComma_ = true;
        continue;
      }
      if (rangeDepth_ == 0 && (c == ']' || c == '}')) {
        // "[]" holds no range; "[1,]" an empty one, which its parser refuses.
        if (afterComma_ || !current_.trimmed().isEmpty()) Range();
        state_ = State::AfterSeeds;
        // For {"seeds":[1:2,3:4]} the '[' is byte 10 (cutText_ = 10) and this ']' byte 18, so
        // cutLength_ = 18 - 1 - 10 = 7, the length of "1:2,3:4".
        cutLength_ = read_ - 1 - cutText_;
        rest_.append(c);
        continue;
      }
      if (c == '"') inString_ = true;
      if (c == '[' || c == '{') ++rangeDepth_;
      if (c == ']' || c == '}') --rangeDepth_;
      current_.append(c);
      continue;
    }

    rest_.append(c);
    if (inString_) {
      if (escaped_) {
        escaped_ = false;
        keyCandidate_ = false;  // an escaped key is not written as ToJson writes "seeds"
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
        key_ = keyCandidate_ && string_ == "seeds" ? Key::Seeds : Key::None;
        if (key_ == Key::Seeds) ++seedsKeys_;
      } else if (keyCandidate_) {
        string_.append(c);
        // A string longer than five bytes cannot be "seeds", so copying stops.
        keyCandidate_ = string_.size() <= 5;
      }
      continue;
    }
    if (IsSpace(c)) continue;
    if (c == '"') {
      inString_ = true;
      keyCandidate_ = rootObject_ && depth_ == 1;
      string_.clear();
      key_ = Key::None;
    } else if (c == ':') {
      key_ = key_ == Key::Seeds ? Key::Colon : Key::None;
    } else if (c == '[' && key_ == Key::Colon && depth_ == 1 && state_ == State::BeforeSeeds) {
      state_ = State::InSeeds;
      key_ = Key::None;
      cutAt_ = rest_.size();
      cutText_ = read_;
      rangeDepth_ = 0;
      afterComma_ = false;
    } else if (c == '[' || c == '{') {
      // The root is an object only when its first non-space byte is '{'; otherwise no string
      // counts as "seeds".
      if (depth_ == 0 && rest_.trimmed() == "{") rootObject_ = true;
      ++depth_;
      key_ = Key::None;
    } else {
      if (c == ']' || c == '}') --depth_;
      key_ = Key::None;
    }
  }
}

}  // namespace talvira
