<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>talvira::AlphaPrompt</name>
    <message>
        <source>Введите коэффициент АЛЬФА</source>
        <translation>Enter the coefficient ALPHA</translation>
    </message>
</context>
<context>
    <name>talvira::ChartClipboard</name>
    <message>
        <source>Тальвира</source>
        <translation>Talvira</translation>
    </message>
</context>
<context>
    <name>talvira::ChartPrinter</name>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>There is no default printer currently selected</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Operation not supported on selected printer</translation>
    </message>
    <message>
        <source>Не удалось начать печать на принтере «%1».</source>
        <translation>Could not start printing on the printer “%1”.</translation>
    </message>
</context>
<context>
    <name>talvira::ChartViewBar</name>
    <message>
        <source>Весь процесс</source>
        <translation>Whole run</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Показать все итерации</source>
        <translation>Show all iterations</translation>
    </message>
    <message>
        <source>Первые 1000 итераций, как при открытии</source>
        <translation>The first 1000 iterations, as on opening</translation>
    </message>
    <message>
        <source>Последние 1000 итераций</source>
        <translation>The last 1000 iterations</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Записать все итерации прогона в файл CSV (k, u, y, ym, abs_error, θ1..θM)</source>
        <translation>Write every iteration of the run to a CSV file (k, u, y, ym, abs_error, θ1..θM)</translation>
    </message>
    <message>
        <source>Масштаб по концу процесса</source>
        <translation>Scale to the end of the run</translation>
    </message>
    <message>
        <source>Шкала значений по последним 90 % итераций: видно, как оценка подходит к параметру объекта</source>
        <translation>Value scale from the last 90 % of the iterations: shows how the estimate approaches the plant parameter</translation>
    </message>
    <message>
        <source>Шкала ошибки:</source>
        <translation>Error scale:</translation>
    </message>
    <message>
        <source>общая с выходами</source>
        <translation>shared with the outputs</translation>
    </message>
    <message>
        <source>своя, справа</source>
        <translation>own, on the right</translation>
    </message>
    <message>
        <source>своя, логарифмическая</source>
        <translation>own, logarithmic</translation>
    </message>
    <message>
        <source>Колесо мыши — масштаб, перетаскивание правой кнопкой — сдвиг, левой — увеличение рамки, двойной щелчок — вид при открытии</source>
        <translation>Mouse wheel — zoom, right-button drag — pan, left-button drag — zoom to a frame, double click — opening view</translation>
    </message>
</context>
<context>
    <name>talvira::CompareDialog</name>
    <message>
        <source>Сравнение методов оценки</source>
        <translation>Comparison of estimation methods</translation>
    </message>
    <message>
        <source>АЛЬФА:</source>
        <translation>ALPHA:</translation>
    </message>
    <message>
        <source>Количество наблюдений:</source>
        <translation>Number of observations:</translation>
    </message>
    <message>
        <source>Зерно генератора (одно для всех методов):</source>
        <translation>Random seed (the same for all methods):</translation>
    </message>
    <message>
        <source>Новое</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один метод для сравнения</source>
        <translation>Select at least one method to compare</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: зерно генератора должно быть целым числом от 0 до 4294967295</source>
        <translation>'%1': the random seed must be an integer from 0 to 4294967295</translation>
    </message>
</context>
<context>
    <name>talvira::ComparisonChart</name>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
</context>
<context>
    <name>talvira::ComparisonCommand</name>
    <message>
        <source>Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем повторите сравнение.</source>
        <translation>The plant is not set. First set the plant with the “PLANT” command, then repeat the comparison.</translation>
    </message>
    <message>
        <source>Число параметров модели должно быть от 0 до 20. Задайте модель заново.</source>
        <translation>The number of model parameters must be from 0 to 20. Set the model again.</translation>
    </message>
    <message>
        <source>Количество наблюдений не должно превышать 1000000: графики хранят каждую точку</source>
        <translation>The number of observations must not exceed 1000000: the charts keep every point</translation>
    </message>
    <message>
        <source>Сравнение методов: %1 × %2 итераций…</source>
        <translation>Comparing methods: %1 × %2 iterations…</translation>
    </message>
    <message>
        <source>Сравнение методов оценки</source>
        <translation>Comparison of estimation methods</translation>
    </message>
</context>
<context>
    <name>talvira::ComparisonTable</name>
    <message>
        <source>Сравнение параметров</source>
        <translation>Parameter comparison</translation>
    </message>
    <message>
        <source>№параметра</source>
        <translation>Parameter No.</translation>
    </message>
    <message>
        <source>TETAмодели</source>
        <translation>TETAmodel</translation>
    </message>
    <message>
        <source>TETAобъекта</source>
        <translation>TETAplant</translation>
    </message>
    <message>
        <source>дельтаTETA</source>
        <translation>deltaTETA</translation>
    </message>
</context>
<context>
    <name>talvira::GammaPrompt</name>
    <message>
        <source>Введите коэффициент  GAMMA</source>
        <translation>Enter the coefficient  GAMMA</translation>
    </message>
</context>
<context>
    <name>talvira::MethodCaptions</name>
    <message>
        <source>РЕКУР.МНК</source>
        <translation>RECURSIVE LEAST SQUARES</translation>
    </message>
    <message>
        <source>МЕТОД СТОХ.АППРОКС.</source>
        <translation>STOCHASTIC APPROXIMATION</translation>
    </message>
    <message>
        <source>МЕТОД КАЧМАЖА</source>
        <translation>KACZMARZ METHOD</translation>
    </message>
    <message>
        <source>МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)</source>
        <translation>GRADIENT (QUADRATIC LOSS)</translation>
    </message>
    <message>
        <source>МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)</source>
        <translation>GRADIENT (ABSOLUTE LOSS)</translation>
    </message>
    <message>
        <source>УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)</source>
        <translation>SIMPLIFIED (QUADRATIC LOSS)</translation>
    </message>
    <message>
        <source>УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)</source>
        <translation>SIMPLIFIED (ABSOLUTE LOSS)</translation>
    </message>
    <message>
        <source>ЗНАКОВЫЙ АЛГОРИТМ</source>
        <translation>SIGN ALGORITHM</translation>
    </message>
</context>
<context>
    <name>talvira::MethodComparisonWindow</name>
    <message>
        <source>СРАВНЕНИЕ МЕТОДОВ ОЦЕНКИ</source>
        <translation>COMPARISON OF ESTIMATION METHODS</translation>
    </message>
    <message>
        <source>Зерно генератора:</source>
        <translation>Random seed:</translation>
    </message>
    <message>
        <source>Все методы получили один и тот же вход и одну и ту же помеху. Строка таблицы совпадает с «РЕШЕНИЕМ» этим методом при этом зерне.</source>
        <translation>All methods got the same input and the same noise. A row of the table is what “RUN” gives with that method and this seed.</translation>
    </message>
    <message>
        <source>Ошибка выхода по методам</source>
        <translation>Output error by method</translation>
    </message>
    <message>
        <source>|y − yм|</source>
        <translation>|y − ym|</translation>
    </message>
    <message>
        <source>Относительная ошибка параметров</source>
        <translation>Relative parameter error</translation>
    </message>
    <message>
        <source>‖θм − θо‖ / ‖θо‖</source>
        <translation>‖θm − θp‖ / ‖θp‖</translation>
    </message>
    <message>
        <source>Результаты сравнения</source>
        <translation>Comparison results</translation>
    </message>
    <message>
        <source>Копировать таблицу</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Повторить выбранный метод в «РЕШЕНИИ»…</source>
        <translation>Repeat the selected method in “RUN”…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Логарифмическая шкала</source>
        <translation>Logarithmic scale</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>АЛЬФА / GAMMA</source>
        <translation>ALPHA / GAMMA</translation>
    </message>
    <message>
        <source>Квадрат ошибки
на %1 итерации</source>
        <translation>Squared error
at iteration %1</translation>
    </message>
    <message>
        <source>Отн. ошибка параметров
на %1 итерации</source>
        <translation>Rel. parameter error
at iteration %1</translation>
    </message>
    <message>
        <source>Ниже 10 %
с итерации</source>
        <translation>Below 10 %
from iteration</translation>
    </message>
    <message>
        <source>Ниже 1 %
с итерации</source>
        <translation>Below 1 %
from iteration</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>%1 (итерация %2)</source>
        <translation>%1 (iteration %2)</translation>
    </message>
</context>
<context>
    <name>talvira::ObservationsPrompt</name>
    <message>
        <source>Введите количество наблюдений</source>
        <translation>Enter the number of observations</translation>
    </message>
</context>
<context>
    <name>talvira::ResultChart</name>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>итерации вне вида, всего %1</source>
        <translation>iterations out of view, %1 in all</translation>
    </message>
    <message>
        <source>итерации %1–%2 из %3</source>
        <translation>iterations %1–%2 of %3</translation>
    </message>
</context>
<context>
    <name>talvira::ResultsWindow</name>
    <message>
        <source>РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ</source>
        <translation>SIMULATION  RESULTS</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Графики переходных процессов</source>
        <translation>Transient responses</translation>
    </message>
    <message>
        <source>График переходных процессов</source>
        <translation>Transient response</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Plant</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Значение ошибки</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Квадрат ошибки на последней итерации</source>
        <translation>Squared error at the last iteration</translation>
    </message>
    <message>
        <source>Печать графиков</source>
        <translation>Print charts</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Сравнение параметров</source>
        <translation>Parameter comparison</translation>
    </message>
    <message>
        <source>TETAобъекта</source>
        <translation>TETAplant</translation>
    </message>
    <message>
        <source>TETAмодели</source>
        <translation>TETAmodel</translation>
    </message>
    <message>
        <source>Копировать таблицу: текст с табуляциями и HTML</source>
        <translation>Copy the table: tab-separated text and HTML</translation>
    </message>
    <message>
        <source>Относительная ошибка оценки параметров ‖θмодели − θобъекта‖ / ‖θобъекта‖</source>
        <translation>Relative error of the parameter estimates ‖θmodel − θplant‖ / ‖θplant‖</translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Относительная ошибка параметров</source>
        <translation>Relative parameter error</translation>
    </message>
    <message>
        <source>‖θмодели − θобъекта‖ / ‖θобъекта‖</source>
        <translation>‖θmodel − θplant‖ / ‖θplant‖</translation>
    </message>
    <message>
        <source>отн. ошибка</source>
        <translation>rel. error</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Значения параметров на %1 итерации:</source>
        <translation>Parameter values at iteration %1:</translation>
    </message>
    <message>
        <source>Значение ошибки на %1 итерации:</source>
        <translation>Error at iteration %1:</translation>
    </message>
    <message>
        <source>Нет прогона для записи в CSV</source>
        <translation>No run to write to CSV</translation>
    </message>
    <message>
        <source>Сохранить CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Повторить с тем же зерном</source>
        <translation>Repeat with the same seed</translation>
    </message>
    <message>
        <source>Зерно генератора: %1</source>
        <translation>Random seed: %1</translation>
    </message>
</context>
<context>
    <name>talvira::RunCommand</name>
    <message>
        <source>Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем повторите «РЕШЕНИЕ».</source>
        <translation>The plant is not set. First set the plant with the “PLANT” command, then repeat “RUN”.</translation>
    </message>
    <message>
        <source>Коэффициенты объекта не вычислены для порядка %1. Задайте объект заново командой «ОБЪЕКТ», затем повторите «РЕШЕНИЕ».</source>
        <translation>The plant coefficients are not computed for order %1. Set the plant again with the “PLANT” command, then repeat “RUN”.</translation>
    </message>
    <message>
        <source>Число параметров модели должно быть от 0 до 20. Задайте модель заново.</source>
        <translation>The number of model parameters must be from 0 to 20. Set the model again.</translation>
    </message>
    <message>
        <source>Количество наблюдений не должно превышать 1000000: графики хранят каждую точку</source>
        <translation>The number of observations must not exceed 1000000: the charts keep every point</translation>
    </message>
</context>
<context>
    <name>talvira::RunCsvFile</name>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file “%1”: %2</translation>
    </message>
</context>
</TS>
