/*
 * Resolves each resource the help view requests against the shown page, then maps it through
 * HelpTopics::Resource before loading it the default way.
 */
#include "HelpBrowser.h"

#include "HelpTopics.h"

namespace talvira {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Relative names are resolved against the current page's URL, so HelpTopics::Resource always
  // receives an absolute one.
  const QUrl absolute = name.isRelative() ? source().resolved(name) : name;
  return QTextBrowser::loadResource(type, HelpTopics::Resource(absolute));
}

}  // namespace talvira
