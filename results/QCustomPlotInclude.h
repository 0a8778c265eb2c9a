#pragma once

// qcustomplot.h is written with Qt's keyword macros, which this project
// switches off (QT_NO_KEYWORDS); they are lent to it for its declarations only.
#ifndef signals
#define TALVIRA_LENT_SIGNALS
#define signals Q_SIGNALS
#endif
#ifndef foreach
#define TALVIRA_LENT_FOREACH
#define foreach Q_FOREACH
#endif

#include <qcustomplot.h>

#ifdef TALVIRA_LENT_SIGNALS
#undef signals
#undef TALVIRA_LENT_SIGNALS
#endif
#ifdef TALVIRA_LENT_FOREACH
#undef foreach
#undef TALVIRA_LENT_FOREACH
#endif
