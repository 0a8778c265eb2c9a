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
    <name>talvira::GammaPrompt</name>
    <message>
        <source>Введите коэффициент  GAMMA</source>
        <translation>Enter the coefficient  GAMMA</translation>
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
</TS>
