/*
 * Holds the help's table of contents and maps pages, windows and URLs onto the help's Qt
 * resources. Russian pages sit under /help/pages/ and another language's pages under
 * /help/<language>/pages/. PageFolder falls back to the Russian folder page by page when the
 * translated file is absent, and Resource does the same for images. Url, Source and PageOf share
 * that path layout, so a page opened through Url is recognised again by PageOf. Titles are
 * translated with tr on every call to All.
 */
#include "HelpTopics.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "Language.h"

namespace talvira {

namespace {

// The Russian pages and pictures are the help's own; another language has its
// pages in a folder of its own, and pictures where they differ.
const QString kHelpFolder = QStringLiteral("/help/");

// Russian pages sit directly in kHelpFolder, and any other language code becomes a subfolder, so
// "en" gives "/help/en/".
QString LanguageFolder() {
  const QString language = Language::Current();
  return language == Language::kRussian ? kHelpFolder : kHelpFolder + language + QLatin1Char('/');
}

// The leading ':' makes a Qt resource path such as ":/help/en/pages/plant.html"; Url turns it into
// a URL by prefixing "qrc".
QString PagePath(const QString& folder, const QString& page) {
  return QLatin1Char(':') + folder + QStringLiteral("pages/") + page;
}

// The page in the current language, or the Russian one if it has none yet.
QString PageFolder(const QString& page) {
  const QString folder = LanguageFolder();
  // Only the file part before '#' is checked for existence: "ui-run.html#gamma" checks
  // "ui-run.html".
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  // The choice is made per page, so a partly translated help mixes translated pages with Russian
  // ones.
  return QFile::exists(PagePath(folder, file)) ? folder : kHelpFolder;
}

}  // namespace

const QString HelpTopics::kAlgorithms = QStringLiteral("algorithms.html");
const QString HelpTopics::kInterface = QStringLiteral("interface.html");

std::vector<HelpTopics::Topic> HelpTopics::All() {
  struct Entry {
    const char* page;
    const char* title;
    int depth;
  };
  // The table is static, so it is built once. Its order is reading order, and each depth is at
  // most one more than the previous entry's, which buildContents relies on to nest an entry under
  // the last shallower one. The macro only marks the titles for extraction; they are translated
  // below.
  static const Entry entries[] = {
      {"algorithms.html", QT_TRANSLATE_NOOP("HelpTopics", "Алгоритмы идентификации"), 0},
      {"plant.html", QT_TRANSLATE_NOOP("HelpTopics", "Объект управления и его дискретизация"), 1},
      {"model.html", QT_TRANSLATE_NOOP("HelpTopics", "Настраиваемая модель"), 1},
      {"methods.html", QT_TRANSLATE_NOOP("HelpTopics", "Алгоритмы настройки: общее"), 1},
      {"rls.html", QT_TRANSLATE_NOOP("HelpTopics", "Рекуррентный метод наименьших квадратов"), 2},
      {"stochastic.html", QT_TRANSLATE_NOOP("HelpTopics", "Метод стохастической аппроксимации"), 2},
      {"kaczmarz.html", QT_TRANSLATE_NOOP("HelpTopics", "Метод Качмажа"), 2},
      {"gradient-quadratic.html",
       QT_TRANSLATE_NOOP("HelpTopics", "Метод градиента, квадратичная функция потерь"), 2},
      {"gradient-modulus.html",
       QT_TRANSLATE_NOOP("HelpTopics", "Метод градиента, модульная функция потерь"), 2},
      {"simplified-quadratic.html",
       QT_TRANSLATE_NOOP("HelpTopics", "Упрощённый алгоритм, квадратичная функция потерь"), 2},
      {"simplified-modulus.html",
       QT_TRANSLATE_NOOP("HelpTopics", "Упрощённый алгоритм, модульная функция потерь"), 2},
      {"sign.html", QT_TRANSLATE_NOOP("HelpTopics", "Знаковый алгоритм"), 2},
      {"rls-forgetting.html", QT_TRANSLATE_NOOP("HelpTopics", "Рекуррентный МНК с забыванием"), 2},
      {"kalman.html", QT_TRANSLATE_NOOP("HelpTopics", "Фильтр Калмана"), 2},
      {"excitation.html", QT_TRANSLATE_NOOP("HelpTopics", "Помеха и входное воздействие"), 1},
      {"reading.html", QT_TRANSLATE_NOOP("HelpTopics", "Как читать результаты"), 1},
      {"tracking.html", QT_TRANSLATE_NOOP("HelpTopics", "Объект, который меняется: слежение"), 1},
      {"interface.html", QT_TRANSLATE_NOOP("HelpTopics", "Описание интерфейса программы"), 0},
      {"ui-plant-order.html", QT_TRANSLATE_NOOP("HelpTopics", "ОБЪЕКТ: порядок"), 1},
      {"ui-plant-parameters.html", QT_TRANSLATE_NOOP("HelpTopics", "ОБЪЕКТ: параметры"), 1},
      {"ui-plant-coefficients.html", QT_TRANSLATE_NOOP("HelpTopics", "ОБЪЕКТ: результат"), 1},
      {"ui-input-noise.html", QT_TRANSLATE_NOOP("HelpTopics", "ВХ.ВОЗД. и УРОВЕНЬ ПОМЕХИ"), 1},
      {"ui-model-orders.html",
       QT_TRANSLATE_NOOP("HelpTopics", "ФОРМА ОПИСАНИЯ: разностное уравнение"), 1},
      {"ui-impulse.html", QT_TRANSLATE_NOOP("HelpTopics", "ФОРМА ОПИСАНИЯ: импульсная функция"), 1},
      {"ui-initial-values.html", QT_TRANSLATE_NOOP("HelpTopics", "НАЧ.УСЛ."), 1},
      {"ui-method.html", QT_TRANSLATE_NOOP("HelpTopics", "МЕТОД ОЦЕНКИ"), 1},
      {"ui-run.html", QT_TRANSLATE_NOOP("HelpTopics", "РЕШЕНИЕ"), 1},
      {"ui-results.html", QT_TRANSLATE_NOOP("HelpTopics", "Окно результатов"), 1},
      {"ui-compare.html", QT_TRANSLATE_NOOP("HelpTopics", "СРАВНИТЬ МЕТОДЫ"), 1},
      {"ui-experiment.html", QT_TRANSLATE_NOOP("HelpTopics", "ЭКСПЕРИМЕНТ: сохранение и повтор"),
       1},
      {"ui-about.html", QT_TRANSLATE_NOOP("HelpTopics", "СПРАВКА и ВЫХОД"), 1},
      {"ui-messages.html", QT_TRANSLATE_NOOP("HelpTopics", "Сообщения программы"), 1},
      {"ui-keyboard.html", QT_TRANSLATE_NOOP("HelpTopics", "Работа с клавиатуры"), 1},
      {"ui-pictures.html", QT_TRANSLATE_NOOP("HelpTopics", "Откуда берутся картинки"), 1},
      {"ui-batch.html", QT_TRANSLATE_NOOP("HelpTopics", "Длинные эксперименты: talvira-batch"), 1},
      {"ui-install.html", QT_TRANSLATE_NOOP("HelpTopics", "Установка и командная строка"), 1},
  };
  std::vector<Topic> topics;
  for (const Entry& entry : entries) {
    // tr looks each title up in the HelpTopics context the markers registered it under, so the
    // titles follow whichever translator is installed at the time of the call.
    topics.push_back({QString::fromLatin1(entry.page), tr(entry.title), entry.depth});
  }
  return topics;
}

// Each call rebuilds and translates the whole list, then compares names exactly, so a page given
// with an anchor finds no title.
QString HelpTopics::Title(const QString& page) {
  for (const Topic& topic : All()) {
    if (topic.page == page) {
      return topic.title;
    }
  }
  return QString();
}

QString HelpTopics::ForWindow(const QString& objectName) {
  // Keys are the object names of the program's windows and prompts; several prompts share one
  // anchored page.
  static const QHash<QString, QString> pages = {
      {QStringLiteral("Form1"), QStringLiteral("interface.html")},
      {QStringLiteral("Form2"), QStringLiteral("ui-plant-order.html")},
      {QStringLiteral("Form3"), QStringLiteral("ui-plant-parameters.html")},
      {QStringLiteral("Form4"), QStringLiteral("ui-input-noise.html#noise")},
      {QStringLiteral("Form5"), QStringLiteral("ui-about.html")},
      {QStringLiteral("Form7"), QStringLiteral("ui-plant-coefficients.html")},
      {QStringLiteral("Form8"), QStringLiteral("ui-model-orders.html")},
      {QStringLiteral("Form9"), QStringLiteral("ui-initial-values.html#given")},
      {QStringLiteral("Form10"), QStringLiteral("ui-run.html#observations")},
      {QStringLiteral("Form11"), QStringLiteral("ui-results.html")},
      {QStringLiteral("Form12"), QStringLiteral("ui-run.html#gamma")},
      {QStringLiteral("Form13"), QStringLiteral("ui-impulse.html")},
      {QStringLiteral("Form14"), QStringLiteral("ui-run.html#alpha")},
      {QStringLiteral("ErrorBox"), QStringLiteral("ui-messages.html")},
      {QStringLiteral("CompareDialog"), QStringLiteral("ui-compare.html#dialog")},
      {QStringLiteral("MethodComparisonWindow"), QStringLiteral("ui-compare.html#window")},
      {QStringLiteral("PlantChangesDialog"), QStringLiteral("tracking.html#dialog")},
      {QStringLiteral("LambdaPrompt"), QStringLiteral("rls-forgetting.html#prompts")},
      {QStringLiteral("TraceLimitPrompt"), QStringLiteral("rls-forgetting.html#prompts")},
      {QStringLiteral("DriftVariancePrompt"), QStringLiteral("kalman.html#prompts")},
      {QStringLiteral("NoiseVariancePrompt"), QStringLiteral("kalman.html#prompts")},
  };
  // Any unlisted name, the empty one included, opens the interface overview.
  return pages.value(objectName, kInterface);
}

QUrl HelpTopics::Url(const QString& page) {
  // The anchor travels inside the string, and QUrl parses "#gamma" as the fragment of
  // "qrc:/help/pages/ui-run.html#gamma".
  return QUrl(QStringLiteral("qrc") + PagePath(PageFolder(page), page));
}

QString HelpTopics::PageOf(const QUrl& url) {
  // Only qrc URLs can be help pages; any other scheme yields an empty name.
  if (url.scheme() != QLatin1String("qrc")) {
    return QString();
  }
  // The pattern accepts the Russian layout and a two-letter language folder. url.path() excludes
  // the fragment, so the capture is the bare file name.
  static const QRegularExpression path(QStringLiteral("^/help/(?:[a-z]{2}/)?pages/([^/]+)$"));
  const QRegularExpressionMatch match = path.match(url.path());
  return match.hasMatch() ? match.captured(1) : QString();
}

QString HelpTopics::Source(const QString& page) {
  // The folder is chosen the same way as in Url, so the text that is indexed is the text that is
  // shown.
  QFile file(PagePath(PageFolder(page), page));
  // A missing or unreadable file yields an empty string, which indexes as no words at all.
  if (!file.open(QIODevice::ReadOnly)) {
    return QString();
  }
  return QString::fromUtf8(file.readAll());
}

QUrl HelpTopics::Resource(const QUrl& url) {
  static const QRegularExpression image(QStringLiteral("^/help/[a-z]{2}/images/([^/]+)$"));
  const QRegularExpressionMatch match = image.match(url.path());
  // The URL is returned unchanged if it is not qrc, is not a language-folder image, or the
  // language has that image. Russian image paths carry no language folder, so they never match.
  if (url.scheme() != QLatin1String("qrc") || !match.hasMatch() ||
      QFile::exists(QLatin1Char(':') + url.path())) {
    return url;
  }
  QUrl russian = url;
  // Only the path is replaced and the scheme is kept, so /help/en/images/x.png becomes
  // /help/images/x.png.
  russian.setPath(kHelpFolder + QStringLiteral("images/") + match.captured(1));
  return russian;
}

}  // namespace talvira
