#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

namespace talvira {

// Asks for the width and height in pixels of a chart saved as PNG.
class PictureSizeDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMinimum = 16;
  static constexpr int kMaximum = 10000;

  PictureSizeDialog(QSize size, QWidget* parent);

  QSize Size() const;
  QSpinBox* WidthField() const { return width_; }
  QSpinBox* HeightField() const { return height_; }

 private:
  QSpinBox* width_;
  QSpinBox* height_;
};

}  // namespace talvira
