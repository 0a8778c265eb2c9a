// The split of a summary's text into its seed ranges and the rest, whatever
// the pieces the text comes in.
#include "SummarySplitter.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

namespace {

using talvira::SummarySplitter;

// Everything the splitter reports after one text, gathered so each way of cutting the text can be
// compared.
struct Split {
  QByteArrayList ranges;
  QByteArray rest;
  bool found = false;
  bool endedInSeeds = false;
  int seedsKeys = 0;
};

// Feeds the text in chunks of `piece` bytes: with 10 bytes and a piece of 7, the chunks are 7 and
// then 3 bytes. Ranges are collected by the callback as they are handed on, and the other results
// are read only after the last chunk.
Split SplitInPieces(const QByteArray& text, qsizetype piece) {
  Split split;
  SummarySplitter splitter([&](const QByteArray& range) { split.ranges << range; });
  for (qsizetype at = 0; at < text.size(); at += piece) splitter.Feed(text.mid(at, piece));
  split.rest = splitter.Rest();
  split.found = splitter.FoundSeeds();
  split.endedInSeeds = splitter.EndedInSeeds();
  split.seedsKeys = splitter.SeedsKeys();
  return split;
}

struct SplitCase {
  const char* name;
  QByteArray text;
  QByteArrayList ranges;
  QByteArray rest;
  bool found;
};

TEST(SummarySplitter, HandsOnEachRangeAndKeepsTheRestWhateverThePieces) {
  // A range is the text between the brackets and commas, surrounding whitespace included. The rest
  // keeps the array as "[]". A blank array gives no range, but a trailing comma gives an empty
  // one.
  const SplitCase cases[] = {
      {"as written",
       "{\"methods\": [1], \"seeds\": [{\"count\": 2, \"first\": 1},\n {\"count\": 1, \"first\": "
       "9}]}",
       {"{\"count\": 2, \"first\": 1}", "\n {\"count\": 1, \"first\": 9}"},
       "{\"methods\": [1], \"seeds\": []}",
       true},
      // Brackets, commas and a quoted "seeds" inside strings are text.
      {"strings with brackets",
       R"({"experiment": {"seeds": "[,\"]"}, "seeds" : [ {"a": "],}\\"}, [1, [2]] ], "x": 1})",
       {R"( {"a": "],}\\"})", " [1, [2]] "},
       R"({"experiment": {"seeds": "[,\"]"}, "seeds" : [], "x": 1})",
       true},
      {"no ranges", R"({"seeds": [  ]})", {}, R"({"seeds": []})", true},
      {"an empty range after a comma", R"({"seeds": [1,]})", {"1", ""}, R"({"seeds": []})", true},
      {"seeds not an array",
       R"({"seeds": 5, "methods": [[1]]})",
       {},
       R"({"seeds": 5, "methods": [[1]]})",
       false},
      {"seeds as a value", R"({"a": "seeds", "b": [1]})", {}, R"({"a": "seeds", "b": [1]})", false},
      {"an escaped key", R"({"\u0073eeds": [1]})", {}, R"({"\u0073eeds": [1]})", false},
      {"a longer key", R"({"seedsx": [1]})", {}, R"({"seedsx": [1]})", false},
      {"the root an array",
       R"(["seeds", ["seeds": [1]]])",
       {},
       R"(["seeds", ["seeds": [1]]])",
       false},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Pieces of 1, 2 and 7 bytes put chunk boundaries inside keys, strings and escapes. The whole
    // text as one piece is the reference.
    for (qsizetype piece : {qsizetype{1}, qsizetype{2}, qsizetype{7}, c.text.size()}) {
      SCOPED_TRACE(piece);
      const Split split = SplitInPieces(c.text, piece);
      EXPECT_EQ(split.ranges, c.ranges);
      EXPECT_EQ(split.rest, c.rest);
      EXPECT_EQ(split.found, c.found);
      // Every text here is complete, so none may end inside the seeds.
      EXPECT_FALSE(split.endedInSeeds);
    }
  }
}

TEST(SummarySplitter, TellsATextThatEndsInsideTheSeedsAndCountsTheirKeys) {
  // Cut inside the second range and fed 3 bytes at a time. The first, complete range is still
  // handed on, but the seeds are not reported found.
  const Split cut = SplitInPieces(R"({"seeds": [{"first": 1}, {"fir)", 3);
  EXPECT_TRUE(cut.endedInSeeds);
  EXPECT_FALSE(cut.found);
  EXPECT_EQ(cut.ranges, QByteArrayList{R"({"first": 1})"});
  // Both occurrences of the key are counted, even though the text is split at the first.
  EXPECT_EQ(SplitInPieces(R"({"seeds": [1], "seeds": [2]})", 1).seedsKeys, 2);
}

}  // namespace
