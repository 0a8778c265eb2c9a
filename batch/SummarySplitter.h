#pragma once

#include <QByteArray>
#include <functional>

namespace talvira {

// Splits the JSON text of a seed sweep's summary, as it comes in pieces, into
// the ranges of its top-level "seeds" array, each handed on as its own text
// when it is complete, and the rest, kept with "seeds": [] in their place. A
// summary of millions of ranges is then never held whole, nor parsed into
// millions of objects at once. Only strings and brackets are followed here:
// whether the pieces are JSON is for the parser of each to say.
class SummarySplitter {
 public:
  explicit SummarySplitter(std::function<void(const QByteArray& range)> range);

  void Feed(const QByteArray& piece);

  // Whether the seeds were found (the key exactly "seeds" in the top-level
  // object, its value an array) and their array was closed.
  bool FoundSeeds() const { return state_ == State::AfterSeeds; }
  // Where the text ended inside the seeds: none of it is in the rest then.
  bool EndedInSeeds() const { return state_ == State::InSeeds; }
  const QByteArray& Rest() const { return rest_; }
  // How many top-level keys "seeds" the text has: one in a summary.
  int SeedsKeys() const { return seedsKeys_; }
  // The offset in the whole text of an offset in the rest.
  qsizetype TextOffset(qsizetype restOffset) const;

 private:
  enum class State { BeforeSeeds, InSeeds, AfterSeeds };
  // Where a top-level key "seeds" stands: after the key, after its colon.
  enum class Key { None, Seeds, Colon };

  void Range();

  std::function<void(const QByteArray&)> range_;
  State state_ = State::BeforeSeeds;
  Key key_ = Key::None;
  int depth_ = 0;       // open objects and arrays outside the seeds' ranges
  int rangeDepth_ = 0;  // open objects and arrays inside a range
  bool rootObject_ = false;
  bool inString_ = false;
  bool escaped_ = false;
  QByteArray string_;  // a top-level key as it is read, while it could be "seeds"
  bool keyCandidate_ = false;
  bool afterComma_ = false;  // a range must follow
  int seedsKeys_ = 0;
  QByteArray rest_;
  QByteArray current_;    // the range being read
  qsizetype cutAt_ = -1;  // where in the rest the ranges were, and how many bytes
  qsizetype cutLength_ = 0;
  qsizetype cutText_ = 0;  // where in the whole text the ranges began
  qsizetype read_ = 0;
};

}  // namespace talvira
