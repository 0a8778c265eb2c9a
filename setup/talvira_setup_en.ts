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
