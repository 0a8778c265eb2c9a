#pragma once

#include <QString>

namespace talvira {

// User text (a file name, what was typed into a field) as a message quotes it:
// control characters, line breaks and the characters that change the direction
// of the text after them are shown as \uXXXX, as talvira-batch echoes control
// characters, so that they can neither reverse nor break the message around them.
QString ShownText(const QString& text);

}  // namespace talvira
