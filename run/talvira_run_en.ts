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
    <name>talvira::DriftVariancePrompt</name>
    <message>
        <source>Введите дисперсию дрейфа параметров q</source>
        <translation>Enter the parameter drift variance q</translation>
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
    <name>talvira::LambdaPrompt</name>
    <message>
        <source>Введите коэффициент забывания ЛЯМБДА</source>
        <translation>Enter the forgetting factor LAMBDA</translation>
    </message>
</context>
<context>
    <name>talvira::NoiseVariancePrompt</name>
    <message>
        <source>Введите дисперсию помехи r</source>
        <translation>Enter the noise variance r</translation>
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
    <message>
        <source>Коэффициент забывания ЛЯМБДА должен быть больше 0 и не больше 1</source>
        <translation>The forgetting factor LAMBDA must be greater than 0 and not greater than 1</translation>
    </message>
    <message>
        <source>Предел следа P должен быть больше 0; пустое поле: без предела</source>
        <translation>The trace limit of P must be greater than 0; an empty field: no limit</translation>
    </message>
    <message>
        <source>Дисперсия дрейфа q не может быть меньше 0</source>
        <translation>The drift variance q cannot be less than 0</translation>
    </message>
    <message>
        <source>Дисперсия помехи r должна быть больше 0</source>
        <translation>The noise variance r must be greater than 0</translation>
    </message>
    <message>
        <source>Изменение объекта %1 (итерация %2): %3. Исправьте его командой «Изменения объекта во времени…» или задайте другое количество наблюдений</source>
        <translation>Plant change %1 (iteration %2): %3. Correct it with the “Plant changes over time…” command or give another number of observations</translation>
    </message>
</context>
<context>
    <name>talvira::TraceLimitPrompt</name>
    <message>
        <source>Введите предел следа P (пусто: без предела)</source>
        <translation>Enter the trace limit of P (empty: none)</translation>
    </message>
</context>
</TS>
