<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
        <translation>&apos;%1&apos;: the random seed must be an integer from 0 to 4294967295</translation>
    </message>
    <message>
        <source>след P ≤</source>
        <translation>trace P ≤</translation>
    </message>
    <message>
        <source>Пусто: след P не ограничен</source>
        <translation>Empty: trace P is not limited</translation>
    </message>
    <message>
        <source>Дисперсия случайного блуждания параметров, q ≥ 0</source>
        <translation>Variance of the parameters' random walk, q ≥ 0</translation>
    </message>
    <message>
        <source>Дисперсия помехи на выходе, r &gt; 0</source>
        <translation>Variance of the output noise, r &gt; 0</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: коэффициент забывания λ должен быть больше 0 и не больше 1</source>
        <translation>&apos;%1&apos;: the forgetting factor λ must be above 0 and at most 1</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: предел следа P должен быть больше 0; пустое поле — без предела</source>
        <translation>&apos;%1&apos;: the limit of trace P must be above 0; an empty field means no limit</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: дисперсия дрейфа q должна быть не меньше 0</source>
        <translation>&apos;%1&apos;: the drift variance q must be at least 0</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: дисперсия помехи r должна быть больше 0</source>
        <translation>&apos;%1&apos;: the noise variance r must be above 0</translation>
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
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>%1, лучшее значение</source>
        <translation>%1, best value</translation>
    </message>
    <message>
        <source>Лучшее значение столбца</source>
        <translation>The best value of the column</translation>
    </message>
    <message>
        <source>Средний квадрат ошибки
на последних 10 % итераций</source>
        <translation>Mean squared error
over the last 10 % of iterations</translation>
    </message>
    <message>
        <source>расходится</source>
        <translation>diverges</translation>
    </message>
    <message>
        <source>параметры не сдвинулись: коэффициент равен 0</source>
        <translation>the parameters did not move: the coefficient is 0</translation>
    </message>
    <message>
        <source>параметры не сдвинулись</source>
        <translation>the parameters did not move</translation>
    </message>
    <message>
        <source>Средняя отн. ошибка
параметров за прогон</source>
        <translation>Mean rel. parameter
error over the run</translation>
    </message>
</context>
</TS>
