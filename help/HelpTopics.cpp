#include "HelpTopics.h"

#include <QFile>
#include <QHash>

namespace talvira {

namespace {

const QString kPagePrefix = QStringLiteral("qrc:/help/pages/");

}  // namespace

const QString HelpTopics::kAlgorithms = QStringLiteral("algorithms.html");
const QString HelpTopics::kInterface = QStringLiteral("interface.html");

const std::vector<HelpTopics::Topic>& HelpTopics::All() {
  static const std::vector<Topic> topics = {
      {QStringLiteral("algorithms.html"), QStringLiteral("Алгоритмы идентификации"), 0},
      {QStringLiteral("plant.html"), QStringLiteral("Объект управления и его дискретизация"), 1},
      {QStringLiteral("model.html"), QStringLiteral("Настраиваемая модель"), 1},
      {QStringLiteral("methods.html"), QStringLiteral("Алгоритмы настройки: общее"), 1},
      {QStringLiteral("rls.html"), QStringLiteral("Рекуррентный метод наименьших квадратов"), 2},
      {QStringLiteral("stochastic.html"), QStringLiteral("Метод стохастической аппроксимации"), 2},
      {QStringLiteral("kaczmarz.html"), QStringLiteral("Метод Качмажа"), 2},
      {QStringLiteral("gradient-quadratic.html"),
       QStringLiteral("Метод градиента, квадратичная функция потерь"), 2},
      {QStringLiteral("gradient-modulus.html"),
       QStringLiteral("Метод градиента, модульная функция потерь"), 2},
      {QStringLiteral("simplified-quadratic.html"),
       QStringLiteral("Упрощённый алгоритм, квадратичная функция потерь"), 2},
      {QStringLiteral("simplified-modulus.html"),
       QStringLiteral("Упрощённый алгоритм, модульная функция потерь"), 2},
      {QStringLiteral("sign.html"), QStringLiteral("Знаковый алгоритм"), 2},
      {QStringLiteral("excitation.html"), QStringLiteral("Помеха и входное воздействие"), 1},
      {QStringLiteral("reading.html"), QStringLiteral("Как читать результаты"), 1},
      {QStringLiteral("interface.html"), QStringLiteral("Описание интерфейса программы"), 0},
      {QStringLiteral("ui-plant-order.html"), QStringLiteral("ОБЪЕКТ: порядок"), 1},
      {QStringLiteral("ui-plant-parameters.html"), QStringLiteral("ОБЪЕКТ: параметры"), 1},
      {QStringLiteral("ui-plant-coefficients.html"), QStringLiteral("ОБЪЕКТ: результат"), 1},
      {QStringLiteral("ui-input-noise.html"), QStringLiteral("ВХ.ВОЗД. и УРОВЕНЬ ПОМЕХИ"), 1},
      {QStringLiteral("ui-model-orders.html"),
       QStringLiteral("ФОРМА ОПИСАНИЯ: разностное уравнение"), 1},
      {QStringLiteral("ui-impulse.html"), QStringLiteral("ФОРМА ОПИСАНИЯ: импульсная функция"), 1},
      {QStringLiteral("ui-initial-values.html"), QStringLiteral("НАЧ.УСЛ."), 1},
      {QStringLiteral("ui-method.html"), QStringLiteral("МЕТОД ОЦЕНКИ"), 1},
      {QStringLiteral("ui-run.html"), QStringLiteral("РЕШЕНИЕ"), 1},
      {QStringLiteral("ui-results.html"), QStringLiteral("Окно результатов"), 1},
      {QStringLiteral("ui-compare.html"), QStringLiteral("СРАВНИТЬ МЕТОДЫ"), 1},
      {QStringLiteral("ui-experiment.html"), QStringLiteral("ЭКСПЕРИМЕНТ: сохранение и повтор"), 1},
      {QStringLiteral("ui-about.html"), QStringLiteral("СПРАВКА и ВЫХОД"), 1},
      {QStringLiteral("ui-messages.html"), QStringLiteral("Сообщения программы"), 1},
      {QStringLiteral("ui-keyboard.html"), QStringLiteral("Работа с клавиатуры"), 1},
      {QStringLiteral("ui-pictures.html"), QStringLiteral("Откуда берутся картинки"), 1},
      {QStringLiteral("ui-batch.html"), QStringLiteral("Длинные эксперименты: talvira-batch"), 1},
      {QStringLiteral("ui-install.html"), QStringLiteral("Установка и командная строка"), 1},
  };
  return topics;
}

QString HelpTopics::Title(const QString& page) {
  for (const Topic& topic : All()) {
    if (topic.page == page) {
      return topic.title;
    }
  }
  return QString();
}

QString HelpTopics::ForWindow(const QString& objectName) {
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
  };
  return pages.value(objectName, kInterface);
}

QUrl HelpTopics::Url(const QString& page) {
  return QUrl(kPagePrefix + page);
}

QString HelpTopics::PageOf(const QUrl& url) {
  const QString text = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toString();
  if (!text.startsWith(kPagePrefix)) {
    return QString();
  }
  return text.mid(kPagePrefix.size());
}

QString HelpTopics::Source(const QString& page) {
  QFile file(QStringLiteral(":/help/pages/") + page);
  if (!file.open(QIODevice::ReadOnly)) {
    return QString();
  }
  return QString::fromUtf8(file.readAll());
}

}  // namespace talvira
