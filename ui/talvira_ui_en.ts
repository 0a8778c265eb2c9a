<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>EngineText</name>
    <message>
        <source>Порядок левой и правой части не может быть меньше 0</source>
        <translation>The orders of the left and right sides cannot be less than 0</translation>
    </message>
    <message>
        <source>Сумма порядков левой и правой части не может быть больше %1</source>
        <translation>The sum of the orders of the left and right sides cannot be greater than %1</translation>
    </message>
    <message>
        <source>Число отсчетов ИПФ не может быть меньше 0</source>
        <translation>The number of impulse response samples cannot be less than 0</translation>
    </message>
    <message>
        <source>Число отсчетов ИПФ не может быть больше %1</source>
        <translation>The number of impulse response samples cannot be greater than %1</translation>
    </message>
    <message>
        <source>ВведитеTETA%1:</source>
        <translation>EnterTETA%1:</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>Plant order %1 is outside 1..3</source>
        <translation>Plant order %1 is outside 1..3</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Bitmap image is not valid</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Тальвира</source>
        <translation>Talvira</translation>
    </message>
</context>
<context>
    <name>QSaveFile</name>
    <message>
        <source>Filename refers to a directory</source>
        <translation>Filename refers to a directory</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>Existing file %1 is not writable</translation>
    </message>
</context>
<context>
    <name>talvira::AtomicFile</name>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
</context>
<context>
    <name>talvira::CoefficientNames</name>
    <message>
        <source>%1 = %2, коэффициент при %3</source>
        <translation>%1 = %2, the coefficient of %3</translation>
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
    <message>
        <source>РЕКУР.МНК С ЗАБЫВАНИЕМ</source>
        <translation>RECURSIVE LEAST SQUARES WITH FORGETTING</translation>
    </message>
    <message>
        <source>ФИЛЬТР КАЛМАНА</source>
        <translation>KALMAN FILTER</translation>
    </message>
</context>
<context>
    <name>talvira::PlantChangeText</name>
    <message>
        <source>итерация %1 меньше 0</source>
        <translation>iteration %1 is less than 0</translation>
    </message>
    <message>
        <source>изменение начинается на итерации %1, а предыдущее заканчивается на итерации %2: изменения идут по порядку и не накладываются</source>
        <translation>the change begins at iteration %1 and the previous one ends at iteration %2: changes come in order and do not overlap</translation>
    </message>
    <message>
        <source>в диапазоне %1–%2 последняя итерация должна быть больше первой</source>
        <translation>in the range %1–%2 the last iteration must be greater than the first</translation>
    </message>
    <message>
        <source>итерация %1 после последней итерации прогона (%2)</source>
        <translation>iteration %1 is after the run's last iteration (%2)</translation>
    </message>
    <message>
        <source>не заданы ни KO, ни постоянные времени</source>
        <translation>neither KO nor the time constants are given</translation>
    </message>
    <message>
        <source>с этими значениями объект не дискретизируется, как и в диалоге объекта: %1</source>
        <translation>the plant cannot be discretised with these values, as in the plant dialog: %1</translation>
    </message>
    <message>
        <source>по пути дрейфа 2·T%1 + dT проходит через 0, и объект не дискретизируется</source>
        <translation>on the way of the drift 2·T%1 + dT passes through 0, and the plant cannot be discretised</translation>
    </message>
</context>
</TS>
