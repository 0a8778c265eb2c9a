// User text quoted in the windows' messages: what could reverse or break the
// message around it is shown as \uXXXX, everything else as it is.
#include <gtest/gtest.h>

#include <QString>

#include "ShownText.h"

namespace talvira {
namespace {

TEST(ShownTextTest, EscapesControlsLineBreaksAndDirectionCharacters) {
  const struct {
    const char* name;
    QString text;
    const char* shown;
  } cases[] = {
      {"right-to-left override", QStringLiteral("abc\u202Ejson.exe"), "abc\\u202ejson.exe"},
      {"every embedding and override", QStringLiteral("\u202A\u202B\u202C\u202D\u202E"),
       "\\u202a\\u202b\\u202c\\u202d\\u202e"},
      {"every isolate", QStringLiteral("\u2066\u2067\u2068\u2069"), "\\u2066\\u2067\\u2068\\u2069"},
      {"direction marks", QStringLiteral("a\u200Eb\u200Fc\u061C"), "a\\u200eb\\u200fc\\u061c"},
      {"line breaks", QStringLiteral("one\ntwo\r\nthree\u2028four\u2029five\u0085"),
       "one\\u000atwo\\u000d\\u000athree\\u2028four\\u2029five\\u0085"},
      {"NUL, tab and DEL", QString::fromUtf8("a\0b\tc\x7F", 6), "a\\u0000b\\u0009c\\u007f"},
      // Shown as typed: letters of any script, a backslash, quotes, symbols.
      {"Cyrillic and a folder", QStringLiteral("/tmp/опыт 1/эксперимент.json"),
       "/tmp/опыт 1/эксперимент.json"},
      {"backslash and quotes", QStringLiteral("C:\\dir\\\"x\" «y» 'z'"), "C:\\dir\\\"x\" «y» 'z'"},
      {"Hebrew letters and an emoji", QStringLiteral("שלום 😀"), "שלום 😀"},
      {"empty", QString(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownText(c.text).toStdString(), c.shown);
  }
}

}  // namespace
}  // namespace talvira
