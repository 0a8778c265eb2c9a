<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ExperimentSummary</name>
    <message>
        <source>объект не задан</source>
        <translation>plant not set</translation>
    </message>
    <message>
        <source>ОБЪЕКТ порядка %1: %2</source>
        <translation>PLANT of order %1: %2</translation>
    </message>
    <message>
        <source>модель не задана</source>
        <translation>model not set</translation>
    </message>
    <message>
        <source>ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов %1</source>
        <translation>IMPULSE RESPONSE: %1 samples</translation>
    </message>
    <message>
        <source>РАЗНОСТНОЕ УРАВНЕНИЕ: левая часть %1, правая часть %2</source>
        <translation>DIFFERENCE EQUATION: left side %1, right side %2</translation>
    </message>
    <message>
        <source>НАЧ.УСЛ. НУЛЕВЫЕ</source>
        <translation>INITIAL VALUES ZERO</translation>
    </message>
    <message>
        <source>НАЧ.УСЛ. ЗАДАННЫЕ, фиксировано %1 из %2</source>
        <translation>INITIAL VALUES GIVEN, %1 of %2 fixed</translation>
    </message>
    <message>
        <source>метод не выбран</source>
        <translation>no method selected</translation>
    </message>
    <message>
        <source>ПОМЕХА %1</source>
        <translation>NOISE %1</translation>
    </message>
    <message>
        <source>изменений объекта: %1</source>
        <translation>plant changes: %1</translation>
    </message>
</context>
<context>
    <name>talvira::AboutWindow</name>
    <message>
        <source>О ПРОГРАММЕ</source>
        <translation>ABOUT</translation>
    </message>
    <message>
        <source>Windows&apos;95-приложение</source>
        <translation>Windows&apos;95 application</translation>
    </message>
    <message>
        <source>Команда Тальвиры, 2026</source>
        <translation>The Talvira team, 2026</translation>
    </message>
    <message>
        <source>Программа предназначена для моделирования поведения системы
 адаптивной идентификации.
Графики программы строятся в реальном времени библиотекой
QCustomPlot, которая рисует их средствами инструментария
Qt 6, на котором построены также окна, меню и диалоги
программы.
Программа позволяет задать:объект управления (3 порядок и ниже),
выбрать один из восьми возможных алгоритмов настройки параметров,
определить начальные значения для параметров(!включая фиксацию
любого числа параметров),ввести задающее и возмущающее воздействие,
запустив цикл настройки получить в наглядной форме результаты 
эксперимента.</source>
        <translation>The program simulates the behaviour of an adaptive
identification system.
The program&apos;s charts are drawn in real time by the
QCustomPlot library with the Qt 6 toolkit, on which
the program&apos;s windows, menus and dialogs are built too.
The program lets you set the plant (of order 3 or lower),
choose one of eight algorithms that adjust the parameters,
set the initial values of the parameters (and fix any
number of them), set the input signal and the noise,
and, after running the adjustment loop, see the results
of the experiment in a clear graphic form.</translation>
    </message>
    <message>
        <source>&quot;Тальвира&quot;</source>
        <translation>&quot;Talvira&quot;</translation>
    </message>
</context>
<context>
    <name>talvira::ExperimentDocument</name>
    <message>
        <source>Эксперимент Тальвиры (*.json)</source>
        <translation>Talvira experiment (*.json)</translation>
    </message>
    <message>
        <source>файл не создается</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>прежний файл не заменяется</source>
        <translation>the old file cannot be replaced</translation>
    </message>
    <message>
        <source>файл не записан</source>
        <translation>the file was not written</translation>
    </message>
    <message>
        <source>Открыть эксперимент</source>
        <translation>Open experiment</translation>
    </message>
    <message>
        <source>Эксперимент не открыт: файл «%1» не читается (%2)</source>
        <translation>Experiment not opened: the file “%1” cannot be read (%2)</translation>
    </message>
    <message>
        <source>несколько методов сравнивает «СРАВНИТЬ МЕТОДЫ…» или talvira-batch; окно открывает эксперимент с одним методом</source>
        <translation>several methods are compared by “COMPARE METHODS…” or talvira-batch; the window opens an experiment with one method</translation>
    </message>
    <message>
        <source>серию по зернам выполняет talvira-batch; окно открывает эксперимент с одним зерном (&quot;seed&quot;)</source>
        <translation>a series of seeds is run by talvira-batch; the window opens an experiment with one seed (&quot;seed&quot;)</translation>
    </message>
    <message>
        <source>Эксперимент не открыт: в файле «%1» %2. Задания остались прежними</source>
        <translation>Experiment not opened: in the file “%1”, %2. The settings are unchanged</translation>
    </message>
    <message>
        <source>Эксперимент не открыт: в файле «%1» ошибка: %2</source>
        <translation>Experiment not opened: error in the file “%1”: %2</translation>
    </message>
    <message>
        <source>эксперимент.json</source>
        <translation>experiment.json</translation>
    </message>
    <message>
        <source>Сохранить эксперимент как</source>
        <translation>Save experiment as</translation>
    </message>
    <message>
        <source>Эксперимент не сохранен в «%1»: %2</source>
        <translation>Experiment not saved to “%1”: %2</translation>
    </message>
    <message>
        <source>объект не задан. Задайте его командой «ОБЪЕКТ»</source>
        <translation>the plant is not set. Set it with the “PLANT” command</translation>
    </message>
    <message>
        <source>объект задан не до конца: его коэффициенты не соответствуют параметрам. Задайте объект командой «ОБЪЕКТ» заново</source>
        <translation>the plant is not completely set: its coefficients do not match its parameters. Set the plant again with the “PLANT” command</translation>
    </message>
    <message>
        <source>%1. Прежний файл не изменен</source>
        <translation>%1. The old file is unchanged</translation>
    </message>
    <message>
        <source>Тальвира</source>
        <translation>Talvira</translation>
    </message>
    <message>
        <source>Эксперимент «%1» изменен. Сохранить изменения?</source>
        <translation>Experiment “%1” has been modified. Save the changes?</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>это каталог, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это именованный канал, а не обычный файл</source>
        <translation>it is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>это устройство, а не обычный файл</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Эксперимент изменен и не сохранен в файл. Сохранить его?</source>
        <translation>The experiment has been changed and not saved to a file. Save it?</translation>
    </message>
</context>
<context>
    <name>talvira::ExperimentErrorText</name>
    <message>
        <source>файл не в формате JSON: %1</source>
        <translation>the text is not JSON: %1</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>файл должен содержать один объект {…}</source>
        <translation>the file must hold one object {…}</translation>
    </message>
    <message>
        <source>поле «plant»: объект не дискретизуется (%1)</source>
        <translation>field “plant”: the plant cannot be discretised (%1)</translation>
    </message>
    <message>
        <source>поле «%1»: %2</source>
        <translation>field “%1”: %2</translation>
    </message>
    <message>
        <source>не задано</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>должно быть числом</source>
        <translation>must be a number</translation>
    </message>
    <message>
        <source>должно быть целым числом</source>
        <translation>must be a whole number</translation>
    </message>
    <message>
        <source>должно быть от %1 до %2, а не %3</source>
        <translation>must be from %1 to %2, not %3</translation>
    </message>
    <message>
        <source>должно быть объектом {…}</source>
        <translation>must be an object {…}</translation>
    </message>
    <message>
        <source>должно быть списком […]</source>
        <translation>must be a list […]</translation>
    </message>
    <message>
        <source>должно содержать значений: %1, а не %2</source>
        <translation>must hold %1 values, not %2</translation>
    </message>
    <message>
        <source>неизвестное поле</source>
        <translation>unknown field</translation>
    </message>
    <message>
        <source>должно быть &quot;white-noise&quot; или &quot;step&quot;</source>
        <translation>must be &quot;white-noise&quot; or &quot;step&quot;</translation>
    </message>
    <message>
        <source>задайте либо samples, либо left_order и right_order</source>
        <translation>give either samples or left_order and right_order</translation>
    </message>
    <message>
        <source>left_order + right_order должно быть не больше %1, а не %2</source>
        <translation>left_order + right_order must be at most %1, not %2</translation>
    </message>
    <message>
        <source>должно быть true или false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>неизвестный метод &quot;%1&quot;; допустимы: %2</source>
        <translation>unknown method &quot;%1&quot;; allowed: %2</translation>
    </message>
    <message>
        <source>не задано, а его требует метод %1</source>
        <translation>missing, and method %1 needs it</translation>
    </message>
    <message>
        <source>объект {…} не закрыт</source>
        <translation>the object {…} is not closed</translation>
    </message>
    <message>
        <source>после имени поля нет двоеточия</source>
        <translation>no colon after a field name</translation>
    </message>
    <message>
        <source>список […] не закрыт</source>
        <translation>the array […] is not closed</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>no comma between values</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>текст обрывается на числе</source>
        <translation>the text ends in a number</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>недопустимая последовательность с \ в строке</source>
        <translation>invalid sequence with \ in a string</translation>
    </message>
    <message>
        <source>строка не в кодировке UTF-8</source>
        <translation>a string is not in UTF-8</translation>
    </message>
    <message>
        <source>строка не закрыта кавычкой</source>
        <translation>a string is not closed with a quote</translation>
    </message>
    <message>
        <source>ожидался объект {…}</source>
        <translation>an object {…} was expected</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>лишний текст после конца данных</source>
        <translation>text after the end of the data</translation>
    </message>
    <message>
        <source>true или false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>список […]</source>
        <translation>a list […]</translation>
    </message>
    <message>
        <source>объект {…}</source>
        <translation>an object {…}</translation>
    </message>
    <message>
        <source>неизвестный метод: %1; допустимы: %2</source>
        <translation>unknown method: %1; allowed: %2</translation>
    </message>
    <message>
        <source>должно быть больше 0 и не больше 1</source>
        <translation>must be above 0 and at most 1</translation>
    </message>
    <message>
        <source>должно быть больше 0</source>
        <translation>must be above 0</translation>
    </message>
    <message>
        <source>не должно быть меньше 0</source>
        <translation>must not be below 0</translation>
    </message>
    <message>
        <source>задайте либо at (скачок), либо from и to (дрейф)</source>
        <translation>give either at (a jump) or from and to (a drift)</translation>
    </message>
    <message>
        <source>должно быть после итерации %1, которой кончается предыдущее изменение</source>
        <translation>must come after iteration %1, where the previous change ends</translation>
    </message>
    <message>
        <source>должно быть больше from</source>
        <translation>must come after from</translation>
    </message>
    <message>
        <source>должно быть не больше %1, последней итерации опыта</source>
        <translation>must be at most %1, the last iteration of the run</translation>
    </message>
    <message>
        <source>задайте gain, time_constants или оба</source>
        <translation>give gain, time_constants or both</translation>
    </message>
    <message>
        <source>объект с этими значениями не дискретизуется (%1)</source>
        <translation>the plant cannot be discretised with these values (%1)</translation>
    </message>
    <message>
        <source>дрейф проходит через объект, который не дискретизуется (2·T + dT = 0)</source>
        <translation>the drift passes through a plant that cannot be discretised (2·T + dT = 0)</translation>
    </message>
</context>
<context>
    <name>talvira::MainWindow</name>
    <message>
        <source>ЕДИНИЧНОЕ СТУПЕНЧАТОЕ</source>
        <translation>UNIT STEP</translation>
    </message>
    <message>
        <source>БЕЛЫЙ ШУМ</source>
        <translation>WHITE NOISE</translation>
    </message>
    <message>
        <source>АДАПТИВНАЯ СИСТЕМА ИДЕНТИФИКАЦИИ С НАСТРАИВАЕМОЙ МОДЕЛЬЮ</source>
        <translation>ADAPTIVE IDENTIFICATION SYSTEM WITH AN ADJUSTABLE MODEL</translation>
    </message>
    <message>
        <source>ОБЪЕКТ</source>
        <translation>PLANT</translation>
    </message>
    <message>
        <source>УРОВЕНЬ ПОМЕХИ</source>
        <translation>NOISE LEVEL</translation>
    </message>
    <message>
        <source>РАЗНОСТНОЕ УРАВНЕНИЕ</source>
        <translation>DIFFERENCE EQUATION</translation>
    </message>
    <message>
        <source>ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ</source>
        <translation>IMPULSE RESPONSE</translation>
    </message>
    <message>
        <source>НУЛЕВЫЕ</source>
        <translation>ZERO</translation>
    </message>
    <message>
        <source>ЗАДАННЫЕ И ФИКСИРОВАННЫЕ</source>
        <translation>GIVEN AND FIXED</translation>
    </message>
    <message>
        <source>СРАВНИТЬ МЕТОДЫ…</source>
        <translation>COMPARE METHODS…</translation>
    </message>
    <message>
        <source>РЕШЕНИЕ</source>
        <translation>RUN</translation>
    </message>
    <message>
        <source>О ПРОГРАММЕ</source>
        <translation>ABOUT</translation>
    </message>
    <message>
        <source>АЛГОРИТМЫ ИДЕНТИФИКАЦИИ</source>
        <translation>IDENTIFICATION ALGORITHMS</translation>
    </message>
    <message>
        <source>ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ</source>
        <translation>USER INTERFACE GUIDE</translation>
    </message>
    <message>
        <source>ВЫХОД</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>ВХ.ВОЗД.</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>ФОРМА ОПИСАНИЯ</source>
        <translation>MODEL FORM</translation>
    </message>
    <message>
        <source>НАЧ.УСЛ.</source>
        <translation>INITIAL VALUES</translation>
    </message>
    <message>
        <source>МЕТОД ОЦЕНКИ</source>
        <translation>ESTIMATION METHOD</translation>
    </message>
    <message>
        <source>СПРАВКА</source>
        <translation>HELP</translation>
    </message>
    <message>
        <source>(изменен)</source>
        <translation>(modified)</translation>
    </message>
    <message>
        <source>ЭКСПЕРИМЕНТ</source>
        <translation>EXPERIMENT</translation>
    </message>
    <message>
        <source>Открыть эксперимент…</source>
        <translation>Open experiment…</translation>
    </message>
    <message>
        <source>Сохранить эксперимент…</source>
        <translation>Save experiment…</translation>
    </message>
    <message>
        <source>Сохранить эксперимент как…</source>
        <translation>Save experiment as…</translation>
    </message>
    <message>
        <source>Недавние эксперименты</source>
        <translation>Recent experiments</translation>
    </message>
    <message>
        <source>Изменения объекта во времени…</source>
        <translation>Plant changes over time…</translation>
    </message>
</context>
<context>
    <name>talvira::NoiseLevelDialog</name>
    <message>
        <source>Введите уровень помехи</source>
        <translation>Enter the noise level</translation>
    </message>
</context>
</TS>
