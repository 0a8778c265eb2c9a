<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>talvira::ChartClipboard</name>
    <message>
        <source>Тальвира</source>
        <translation>Talvira</translation>
    </message>
</context>
<context>
    <name>talvira::ChartPage</name>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Сохранить график в файл: PNG, SVG или PDF</source>
        <translation>Save the chart to a file: PNG, SVG or PDF</translation>
    </message>
</context>
<context>
    <name>talvira::ChartPictureSaver</name>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Рисунок не сохранен в «%1»: %2</source>
        <translation>Picture not saved to “%1”: %2</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок графика можно сохранить в файл PNG, SVG или PDF и напечатать позже.</source>
        <translation>You can save the chart to a PNG, SVG or PDF file and print it later.</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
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
    <message>
        <source>коэффициент</source>
        <translation>coefficient</translation>
    </message>
</context>
<context>
    <name>talvira::PictureSizeDialog</name>
    <message>
        <source>Размер рисунка PNG</source>
        <translation>PNG picture size</translation>
    </message>
    <message>
        <source>Размер рисунка в пикселях. График займет его целиком, насколько позволяют его пропорции.</source>
        <translation>Picture size in pixels. The chart fills it as far as its proportions allow.</translation>
    </message>
    <message>
        <source>&amp;Ширина:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Высота:</source>
        <translation>&amp;Height:</translation>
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
    <name>talvira::RunCsvFile</name>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file “%1”: %2</translation>
    </message>
</context>
</TS>
