<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>talvira::ImpulseSamplesDialog</name>
    <message>
        <source>Введите число отсчетов ИПФ</source>
        <translation>Number of samples</translation>
    </message>
</context>
<context>
    <name>talvira::InitialValuesDialog</name>
    <message>
        <source>Задайте начальные значения параметров</source>
        <translation>Set the initial parameter values</translation>
    </message>
    <message>
        <source>фиксируемый</source>
        <translation>fixed</translation>
    </message>
</context>
<context>
    <name>talvira::ModelOrdersDialog</name>
    <message>
        <source>Формирование разностного уравнения для настраиваемой модели</source>
        <translation>Difference equation of the adjustable model</translation>
    </message>
    <message>
        <source>Введите порядок левой части:</source>
        <translation>Order of the left side:</translation>
    </message>
    <message>
        <source>Введите порядок правой части:</source>
        <translation>Order of the right side:</translation>
    </message>
    <message>
        <source>Порядок левой и правой части не больше 5:</source>
        <translation>Left and right orders at most 5:</translation>
    </message>
</context>
<context>
    <name>talvira::PlantChangesDialog</name>
    <message>
        <source>Изменения объекта во времени</source>
        <translation>Plant changes over time</translation>
    </message>
    <message>
        <source>Добавить строку</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>Удалить строку</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Итерация k: скачок, новые значения действуют с итерации k. Диапазон k1–k2: дрейф, значения меняются линейно от действующих на k1 до заданных на k2. Пустая ячейка KO или пустые T: не меняются.</source>
        <translation>Iteration k: a jump, the new values hold from iteration k on. Range k1–k2: a drift, the values move linearly from those in force at k1 to the given ones at k2. An empty KO cell or empty T cells: unchanged.</translation>
    </message>
    <message>
        <source>Изменения объекта</source>
        <translation>Plant changes</translation>
    </message>
    <message>
        <source>Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем его изменения во времени</source>
        <translation>The plant is not set. First set the plant with the “PLANT” command, then its changes over time</translation>
    </message>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Строка %1: постоянные времени задаются все или ни одной, а ячейка «%2» пуста</source>
        <translation>Row %1: the time constants are given all or none, and the cell “%2” is empty</translation>
    </message>
    <message>
        <source>Строка %1, «%2»: %3</source>
        <translation>Row %1, “%2”: %3</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Row %1: %2</translation>
    </message>
</context>
<context>
    <name>talvira::PlantCoefficientsDialog</name>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>talvira::PlantOrderDialog</name>
    <message>
        <source>Введите порядок ОУ</source>
        <translation>Enter the plant order</translation>
    </message>
</context>
<context>
    <name>talvira::PlantParametersDialog</name>
    <message>
        <source>Введите параметры объекта</source>
        <translation>Enter the plant parameters</translation>
    </message>
</context>
</TS>
