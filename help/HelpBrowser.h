#pragma once

#include <QTextBrowser>

namespace talvira {

// The page view of the help: loads the pages' pictures through
// HelpTopics::Resource, so a translated page shows the Russian picture until
// its language has one of its own.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace talvira
