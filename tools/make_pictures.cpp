// Draws the program's pictures into the given folder (default: the current one):
//   ОУ.BMP  the identification scheme shown in the main window (700 x 500);
//   en/ОУ.BMP  the same scheme with English words, for the English program;
//   11.BMP, 21.BMP, 31.BMP  the plant's transfer function for orders 1, 2, 3,
//           its time constants named as the parameter dialog's rows name them.
// With --icon FOLDER it draws the program's desktop icon instead: talvira.svg,
// talvira-48.png and talvira-128.png.
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>

namespace {

// The families are set as a list, so a machine without the first one falls back to the second.
const QStringList kFamilies = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};

// Every picture font is sized in pixels rather than points, so text keeps its size in the bitmap
// whatever the screen's resolution.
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
  // RGB32 has no alpha. The fill is needed because the pixels of a new QImage are uninitialised.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Writes BMP whatever the name's suffix. On success it prints the path and size to stdout, on
// failure the path to stderr, and it returns whether the file was written, so main can collect one
// exit status.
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
  // The head is a filled triangle whose tip is `to`. Its two back corners lie kLength = 11 pixels
  // back along directions kSpread = 0.38 radians either side of the line's angle from atan2. For a
  // line going right (angle 0) they fall at about to − (10.2, ±4.1).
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
  // save and restore keep the pen-coloured brush from filling later rectangles and circles.
  p.save();
  p.setBrush(p.pen().color());
  p.drawPath(head);
  p.restore();
}

// Draws consecutive segments, keeping a pointer to the previous element of the initializer list,
// which lives until the call returns. One point or none draws nothing.
void Polyline(QPainter& p, std::initializer_list<QPointF> points) {
  const QPointF* previous = nullptr;
  for (const QPointF& point : points) {
    if (previous != nullptr) p.drawLine(*previous, point);
    previous = &point;
  }
}

// A "\n" in the text gives two centred lines, as the model's name uses.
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
  // A disc of radius 3.5 pixels marks a branch point.
  p.drawEllipse(centre, 3.5, 3.5);
  p.restore();
}

// `at` is the left end of the text's baseline. Italic is the default for signal names such as
// u(k); the + and − signs pass false.
void Label(QPainter& p, QPointF at, const QString& text, int size = 16, bool italic = true) {
  p.save();
  p.setFont(Font(size, false, italic));
  p.drawText(at, text);
  p.restore();
}

// The words on the scheme, in the program's two languages.
struct SchemeTexts {
  // Aggregate initialisation is positional, so kRussianScheme and kEnglishScheme must list their
  // texts in this field order.
  QString title, plant, model, noise, modelOutput, error, estimator, correction, legend;
};

const SchemeTexts kRussianScheme = {
    QStringLiteral("Схема идентификации с настраиваемой моделью"),
    QStringLiteral("Объект"),
    QStringLiteral("Настраиваемая\nмодель"),
    QStringLiteral("помеха ξ(k)"),
    QStringLiteral("yм(k)"),
    QStringLiteral("e = y − yм"),
    QStringLiteral("Алгоритм настройки"),
    QStringLiteral("коррекция θм"),
    QStringLiteral("u — входное воздействие, y — выход объекта с помехой,\n"
                   "yм — выход модели, e — ошибка, θм — параметры модели")};

const SchemeTexts kEnglishScheme = {
    QStringLiteral("Identification with an adjustable model"),
    QStringLiteral("Plant"),
    QStringLiteral("Adjustable\nmodel"),
    QStringLiteral("noise ξ(k)"),
    QStringLiteral("ym(k)"),
    QStringLiteral("e = y − ym"),
    QStringLiteral("Estimation algorithm"),
    QStringLiteral("correction θm"),
    QStringLiteral("u — input signal, y — plant output with noise,\n"
                   "ym — model output, e — error, θm — model parameters")};

// Draws the 700 × 500 scheme at fixed pixel positions. The input and plant output run along y =
// 130, the model's row along y = 290, and the estimator's middle is y = 408 (380 + 56 / 2).
QImage Scheme(const SchemeTexts& texts) {
  QImage image = Canvas(700, 500);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(Qt::black, 2));

  p.setFont(Font(20, true));
  p.drawText(QRectF(0, 8, 700, 30), Qt::AlignCenter, texts.title);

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
  // plant.topLeft() + (0, 40) is (170, 130), the middle of the plant's left side, so the input
  // arrow runs level.
  Arrow(p, QPointF(20, 130), plant.topLeft() + QPointF(0, 40));
  Dot(p, branch);
  // From the branch point (105, 130) down to y = 290, then right to the model's left middle at
  // (170, 290).
  Polyline(p, {branch, QPointF(branch.x(), 290)});
  Arrow(p, QPointF(branch.x(), 290), model.topLeft() + QPointF(0, 40));
  Block(p, plant, texts.plant, plantFill);
  Block(p, model, texts.model, modelFill);

  // Noise on the plant output.
  Arrow(p, QPointF(plant.right(), 130), noiseSum - QPointF(kRadius, 0));
  Arrow(p, QPointF(noiseSum.x(), 72), noiseSum - QPointF(0, kRadius));
  Junction(p, noiseSum, kRadius);
  Label(p, QPointF(noiseSum.x() + 10, 66), texts.noise);

  // Plant output y and model output yм meet at the comparison point.
  Polyline(p, {noiseSum + QPointF(kRadius, 0), QPointF(compare.x(), 130)});
  Arrow(p, QPointF(compare.x(), 130), compare - QPointF(0, kRadius));
  Label(p, QPointF(488, 120), QStringLiteral("y(k)"));
  Polyline(p, {QPointF(model.right(), 290), QPointF(compare.x(), 290)});
  // The model output rises from (590, 290) to the circle's bottom at (590, 224).
  Arrow(p, QPointF(compare.x(), 290), compare + QPointF(0, kRadius));
  Label(p, QPointF(440, 280), texts.modelOutput);
  Junction(p, compare, kRadius);
  // "+" sits beside the upper input (y) and "−" beside the lower one (yм), matching e = y − yм.
  Label(p, compare + QPointF(-28, -14), QStringLiteral("+"), 18, false);
  Label(p, compare + QPointF(-26, 32), QStringLiteral("−"), 20, false);

  // The error drives the estimator, which corrects the model's parameters.
  Polyline(p, {compare + QPointF(kRadius, 0), QPointF(660, compare.y()), QPointF(660, 408)});
  Arrow(p, QPointF(660, 408), QPointF(estimator.right(), 408));
  Label(p, QPointF(612, 200), QStringLiteral("e(k)"));
  Label(p, QPointF(516, 400), texts.error, 15);
  Block(p, estimator, texts.estimator, estimatorFill);
  // The correction arrow goes up from the estimator's top (300, 380) to the model's bottom (300,
  // 330).
  Arrow(p, QPointF(300, estimator.top()), QPointF(300, model.bottom()));
  Label(p, QPointF(308, 362), texts.correction, 15);

  // The estimator also reads the input samples.
  p.save();
  // The dashed pen marks the estimator's reading of u. It continues the branch line from y = 290
  // to 408, then turns right to the estimator's left side (170, 408); restore brings back the
  // 2-pixel solid pen.
  p.setPen(QPen(Qt::black, 1.6, Qt::DashLine));
  Polyline(p, {QPointF(branch.x(), 290), QPointF(branch.x(), 408)});
  Arrow(p, QPointF(branch.x(), 408), QPointF(estimator.left(), 408));
  p.restore();
  // The dot drawn here marks where the input splits between the model and the estimator.
  Dot(p, QPointF(branch.x(), 290));

  p.setFont(Font(14));
  p.drawText(QRectF(10, 452, 680, 44), Qt::AlignHCenter | Qt::AlignTop, texts.legend);
  return image;
}

// --- Transfer functions -----------------------------------------------------------

// W(p) = numerator / denominator, drawn as a fraction at the largest size that fits.
QImage TransferFunction(int width, const QString& numerator, const QString& denominator) {
  // The height is fixed at 49 pixels. Sizes from 16 down to 8 are tried, and the first one is used
  // where the whole line fits within width − 8 and two text lines plus 5 pixels fit the height.
  // For example, 2 · 22 + 5 = 49 still fits, but a line height of 23 does not.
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
    // left centres the whole "W(p) = fraction" line; middle is 24.
    const int left = (width - total) / 2;
    const int middle = kHeight / 2;
    p.drawText(QRect(left, 0, metrics.horizontalAdvance(lead) + 2, kHeight), Qt::AlignVCenter,
               lead);
    const int barLeft = left + metrics.horizontalAdvance(lead) + gap;
    p.drawLine(QPointF(barLeft, middle + 0.5), QPointF(barLeft + fraction, middle + 0.5));
    // The numerator's box ends 2 pixels above the middle and is bottom-aligned; the denominator's
    // box starts 3 pixels below it and is top-aligned. Both are centred over the bar.
    p.drawText(QRect(barLeft, middle - 2 - metrics.height(), fraction, metrics.height()),
               Qt::AlignHCenter | Qt::AlignBottom, numerator);
    p.drawText(QRect(barLeft, middle + 3, fraction, metrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, denominator);
    return image;
  }
  // When no size fits, nothing is drawn, and the white image is returned and still saved.
  std::fprintf(stderr, "make_pictures: %s does not fit\n", qPrintable(numerator));
  return image;
}

// --- The desktop icon -------------------------------------------------------------

// Step response of the plant, a second-order lag with overshoot.
double PlantResponse(double t) {
  // Unit step response with natural frequency 1 and damping 0.42: 1 − e^(−ζt)(cos ωt + ζ/ω · sin
  // ωt) with ω = √(1 − ζ²) ≈ 0.907. It starts at 0 and peaks near t = π/ω ≈ 3.46 at about 1.23
  // before settling to 1.
  constexpr double kDamping = 0.42;
  const double damped = std::sqrt(1 - kDamping * kDamping);
  return 1 - std::exp(-kDamping * t) *
                 (std::cos(damped * t) + kDamping / damped * std::sin(damped * t));
}

// The adjustable model: its gain too small at first, then settling onto the plant.
double ModelResponse(double t) {
  // The factor is 0.4 at t = 0 and about 0.98 at t = 12, the chart's end, so the model curve
  // starts low and meets the plant's.
  return PlantResponse(t) * (1 - 0.6 * std::exp(-0.3 * t));
}

// The icon on a 128 x 128 square: the plant's response and the model's,
// converging on a chart panel. No text, so it reads the same at any size.
void DrawIcon(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // The vertical gradient spans the 128-pixel height, from the lighter blue at the top to the
  // darker one at the bottom.
  QLinearGradient background(0, 0, 0, 128);
  background.setColorAt(0, QColor(0x2f, 0x6f, 0xb3));
  background.setColorAt(1, QColor(0x17, 0x3f, 0x6e));
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);

  const QRectF panel(16, 18, 96, 92);
  p.setBrush(QColor(0xf7, 0xfa, 0xfd));
  p.drawRoundedRect(panel, 8, 8);

  // Axes of the chart.
  const double left = panel.left() + 9;
  const double right = panel.right() - 7;
  const double bottom = panel.bottom() - 12;
  const double top = panel.top() + 10;
  p.setPen(QPen(QColor(0x8a, 0x99, 0xab), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(left, top - 2), QPointF(left, bottom));
  p.drawLine(QPointF(left, bottom), QPointF(right + 2, bottom));

  // 12 time units fill the chart's width. A value of kHighest (1.45) reaches the top, so the 1.23
  // peak plus the 0.05 lift lands at about 0.88 of the height. The lift raises the curves' start
  // off the horizontal axis.
  constexpr double kDuration = 12;
  constexpr double kHighest = 1.45;
  // Each curve is 97 samples joined by straight segments.
  const auto curve = [&](double (*response)(double)) {
    QPainterPath path;
    constexpr int kSteps = 96;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = kDuration * i / kSteps;
      const QPointF point(left + (right - left) * t / kDuration,
                          bottom - (bottom - top) * (response(t) + 0.05) / kHighest);
      if (i == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    return path;
  };
  p.setBrush(Qt::NoBrush);
  // Clipping keeps the 5-pixel strokes and their round caps inside the panel.
  p.setClipRect(panel);
  p.setPen(QPen(QColor(0xe8, 0x7d, 0x1e), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The model is drawn first so that the plant's curve lies on top where the two coincide.
  p.drawPath(curve(ModelResponse));
  p.setPen(QPen(QColor(0x17, 0x3f, 0x6e), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(curve(PlantResponse));
}

bool SaveIcon(const QDir& folder) {
  // mkpath also makes any missing parent folders.
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "make_pictures: cannot make %s\n", qPrintable(folder.path()));
    return false;
  }
  const QString svgPath = folder.filePath(QStringLiteral("talvira.svg"));
  {
    QSvgGenerator svg;
    svg.setFileName(svgPath);
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("Talvira"));
    svg.setDescription(QStringLiteral("The plant's response and the adjustable model's"));
    QPainter p;
    if (!p.begin(&svg)) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(svgPath));
      return false;
    }
    DrawIcon(p);
  }
  std::printf("%s 128x128\n", qPrintable(svgPath));
  bool ok = true;
  for (const int side : {48, 128}) {
    // A transparent premultiplied ARGB canvas leaves the area outside the rounded square, beyond
    // 4..124, see-through.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      // Scaling by side / 128 (0.375 for 48) maps the icon's 128-unit drawing onto each size.
      p.scale(side / 128.0, side / 128.0);
      DrawIcon(p);
    }
    const QString path = folder.filePath(QStringLiteral("talvira-%1.png").arg(side));
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
      ok = false;
      // A failed size is reported, and the other size is still drawn.
      continue;
    }
    std::printf("%s %dx%d\n", qPrintable(path), side, side);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is set, so the tool runs without a display. This must
  // happen before QGuiApplication is made.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  // --icon takes its output folder from the next argument.
  if (argc > 2 && QByteArray(argv[1]) == "--icon") {
    return SaveIcon(QDir(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
  }
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  // ok collects every result. Each call comes before "&& ok", so every picture is still attempted
  // after a failure.
  bool ok = Save(Scheme(kRussianScheme), folder, QStringLiteral("ОУ.BMP"));
  // The English program prefers the copy in en/.
  ok = folder.mkpath(QStringLiteral("en")) && ok;
  ok = Save(Scheme(kEnglishScheme), QDir(folder.filePath(QStringLiteral("en"))),
            QStringLiteral("ОУ.BMP")) &&
       ok;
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
