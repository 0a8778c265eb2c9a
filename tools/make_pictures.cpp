// Draws the program's pictures into the given folder (default: the current one):
//   ОУ.BMP  the identification scheme shown in the main window (700 x 500);
//   11.BMP, 21.BMP, 31.BMP  the plant's transfer function for orders 1, 2, 3,
//           its time constants named as the parameter dialog's rows name them.
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

const QStringList kFamilies = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};

QFont Font(int pixelSize, bool bold = false, bool italic = false) {
  QFont font;
  font.setFamilies(kFamilies);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (!image.save(path, "BMP")) {
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
  return true;
}

// --- The identification scheme ------------------------------------------------

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  constexpr double kLength = 11;
  constexpr double kSpread = 0.38;
  QPainterPath head;
  head.moveTo(to);
  head.lineTo(to -
              QPointF(kLength * std::cos(angle - kSpread), kLength * std::sin(angle - kSpread)));
  head.lineTo(to -
              QPointF(kLength * std::cos(angle + kSpread), kLength * std::sin(angle + kSpread)));
  head.closeSubpath();
  p.save();
  p.setBrush(p.pen().color());
  p.drawPath(head);
  p.restore();
}

void Polyline(QPainter& p, std::initializer_list<QPointF> points) {
  const QPointF* previous = nullptr;
  for (const QPointF& point : points) {
    if (previous != nullptr) p.drawLine(*previous, point);
    previous = &point;
  }
}

void Block(QPainter& p, const QRectF& box, const QString& text, const QColor& fill) {
  p.save();
  p.setBrush(fill);
  p.drawRect(box);
  p.setFont(Font(17, true));
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

void Junction(QPainter& p, QPointF centre, double radius) {
  p.save();
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
  // The cross of a summing point.
  const double d = radius * std::sqrt(0.5);
  p.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
  p.drawLine(centre + QPointF(-d, d), centre + QPointF(d, -d));
  p.restore();
}

void Dot(QPainter& p, QPointF centre) {
  p.save();
  p.setBrush(p.pen().color());
  p.drawEllipse(centre, 3.5, 3.5);
  p.restore();
}

void Label(QPainter& p, QPointF at, const QString& text, int size = 16, bool italic = true) {
  p.save();
  p.setFont(Font(size, false, italic));
  p.drawText(at, text);
  p.restore();
}

QImage Scheme() {
  QImage image = Canvas(700, 500);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(Qt::black, 2));

  p.setFont(Font(20, true));
  p.drawText(QRectF(0, 8, 700, 30), Qt::AlignCenter,
             QStringLiteral("Схема идентификации с настраиваемой моделью"));

  const QColor plantFill(0xdd, 0xea, 0xf7);
  const QColor modelFill(0xe2, 0xf3, 0xdc);
  const QColor estimatorFill(0xfb, 0xec, 0xd5);
  const QRectF plant(170, 90, 190, 80);
  const QRectF model(170, 250, 190, 80);
  const QRectF estimator(170, 380, 330, 56);
  const QPointF branch(105, 130);
  const QPointF noiseSum(430, 130);
  const QPointF compare(590, 210);
  constexpr double kRadius = 14;

  // Input: to the plant and, through the branch point, to the model.
  Label(p, QPointF(28, 118), QStringLiteral("u(k)"));
  Arrow(p, QPointF(20, 130), plant.topLeft() + QPointF(0, 40));
  Dot(p, branch);
  Polyline(p, {branch, QPointF(branch.x(), 290)});
  Arrow(p, QPointF(branch.x(), 290), model.topLeft() + QPointF(0, 40));
  Block(p, plant, QStringLiteral("Объект"), plantFill);
  Block(p, model, QStringLiteral("Настраиваемая\nмодель"), modelFill);

  // Noise on the plant output.
  Arrow(p, QPointF(plant.right(), 130), noiseSum - QPointF(kRadius, 0));
  Arrow(p, QPointF(noiseSum.x(), 72), noiseSum - QPointF(0, kRadius));
  Junction(p, noiseSum, kRadius);
  Label(p, QPointF(noiseSum.x() + 10, 66), QStringLiteral("помеха ξ(k)"));

  // Plant output y and model output yм meet at the comparison point.
  Polyline(p, {noiseSum + QPointF(kRadius, 0), QPointF(compare.x(), 130)});
  Arrow(p, QPointF(compare.x(), 130), compare - QPointF(0, kRadius));
  Label(p, QPointF(488, 120), QStringLiteral("y(k)"));
  Polyline(p, {QPointF(model.right(), 290), QPointF(compare.x(), 290)});
  Arrow(p, QPointF(compare.x(), 290), compare + QPointF(0, kRadius));
  Label(p, QPointF(440, 280), QStringLiteral("yм(k)"));
  Junction(p, compare, kRadius);
  Label(p, compare + QPointF(-28, -14), QStringLiteral("+"), 18, false);
  Label(p, compare + QPointF(-26, 32), QStringLiteral("−"), 20, false);

  // The error drives the estimator, which corrects the model's parameters.
  Polyline(p, {compare + QPointF(kRadius, 0), QPointF(660, compare.y()), QPointF(660, 408)});
  Arrow(p, QPointF(660, 408), QPointF(estimator.right(), 408));
  Label(p, QPointF(612, 200), QStringLiteral("e(k)"));
  Label(p, QPointF(516, 400), QStringLiteral("e = y − yм"), 15);
  Block(p, estimator, QStringLiteral("Алгоритм настройки"), estimatorFill);
  Arrow(p, QPointF(300, estimator.top()), QPointF(300, model.bottom()));
  Label(p, QPointF(308, 362), QStringLiteral("коррекция θм"), 15);

  // The estimator also reads the input samples.
  p.save();
  p.setPen(QPen(Qt::black, 1.6, Qt::DashLine));
  Polyline(p, {QPointF(branch.x(), 290), QPointF(branch.x(), 408)});
  Arrow(p, QPointF(branch.x(), 408), QPointF(estimator.left(), 408));
  p.restore();
  Dot(p, QPointF(branch.x(), 290));

  p.setFont(Font(14));
  p.drawText(QRectF(10, 452, 680, 44), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("u — входное воздействие, y — выход объекта с помехой,\n"
                            "yм — выход модели, e — ошибка, θм — параметры модели"));
  return image;
}

// --- Transfer functions -----------------------------------------------------------

// W(p) = numerator / denominator, drawn as a fraction at the largest size that fits.
QImage TransferFunction(int width, const QString& numerator, const QString& denominator) {
  constexpr int kHeight = 49;
  QImage image = Canvas(width, kHeight);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QString lead = QStringLiteral("W(p) =");
  for (int size = 16; size >= 8; --size) {
    const QFont font = Font(size);
    const QFontMetrics metrics(font);
    const int gap = 6;
    const int fraction =
        std::max(metrics.horizontalAdvance(numerator), metrics.horizontalAdvance(denominator));
    const int total = metrics.horizontalAdvance(lead) + gap + fraction;
    if (total > width - 8 || 2 * metrics.height() + 5 > kHeight) continue;
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1.2));
    const int left = (width - total) / 2;
    const int middle = kHeight / 2;
    p.drawText(QRect(left, 0, metrics.horizontalAdvance(lead) + 2, kHeight), Qt::AlignVCenter,
               lead);
    const int barLeft = left + metrics.horizontalAdvance(lead) + gap;
    p.drawLine(QPointF(barLeft, middle + 0.5), QPointF(barLeft + fraction, middle + 0.5));
    p.drawText(QRect(barLeft, middle - 2 - metrics.height(), fraction, metrics.height()),
               Qt::AlignHCenter | Qt::AlignBottom, numerator);
    p.drawText(QRect(barLeft, middle + 3, fraction, metrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, denominator);
    return image;
  }
  std::fprintf(stderr, "make_pictures: %s does not fit\n", qPrintable(numerator));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  bool ok = Save(Scheme(), folder, QStringLiteral("ОУ.BMP"));
  ok = Save(TransferFunction(200, QStringLiteral("KO·(T2·p + 1)"), QStringLiteral("T1·p + 1")),
            folder, QStringLiteral("11.BMP")) &&
       ok;
  ok = Save(TransferFunction(281, QStringLiteral("KO·(T3·p + 1)(T4·p + 1)"),
                             QStringLiteral("(T1·p + 1)(T2·p + 1)")),
            folder, QStringLiteral("21.BMP")) &&
       ok;
  ok = Save(TransferFunction(281, QStringLiteral("KO·(T4p + 1)(T5p + 1)(T6p + 1)"),
                             QStringLiteral("(T1p + 1)(T2p + 1)(T3p + 1)")),
            folder, QStringLiteral("31.BMP")) &&
       ok;
  return ok ? 0 : 1;
}
